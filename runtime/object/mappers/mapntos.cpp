// The number-to-string mapper: the numeric side's bounds, text read back as
// a number within them, and the class glue.
#include <mapntos.hpp>

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <kelvaluenames.hpp>
#include <mapnton.hpp>
#include <memcand.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <sigdesc.hpp>
#include <table.hpp>

KelMapNumToStr::~KelMapNumToStr()
{
    disconnect(true, true);
}

KelMapNumToStr& KelMapNumToStr::operator=(const KelMapNumToStr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fMax = other.fMax;
    fMin = other.fMin;
    fMinSet = other.fMinSet;
    fMaxSet = other.fMaxSet;
    return *this;
}

KelTypeElement* KelMapNumToStr::numericSide()
{
    KelTypeElement* left = fLeftSide;
    if (left && left->isNumericType())
        return left;
    return fRightSide;
}

void KelMapNumToStr::getRange(double& min, double& max, KelTypeElement* element)
{
    kelGetFixedRange(element, min, max, fMinSet, fMaxSet);
}

void KelMapNumToStr::initProbeValues()
{
    getRange(fMin, fMax, numericSide());
    KelMapElement::initProbeValues();
}

void KelMapNumToStr::setPropertyTable(KelTable* left, KelTable* right)
{
    KelTypeElement* leftSide = fLeftSide;
    KelTable* table = leftSide && leftSide->isNumericType() ? left : right;
    kelBoundFromList(table, false, fMin, fMinSet);
    kelBoundFromList(table, true, fMax, fMaxSet);
    KelMapElement::setPropertyTable(left, right);
}

void KelMapNumToStr::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    if (!to)
        return;
    if (data.getType() == kelVoidType) {
        to->setMemberData(KelData(), nullptr);
        return;
    }
    if (from && !from->isNumericType()) {
        // Text towards the number: kept within the bounds, and the text
        // shows the kept number when keeping it changed it.
        const KelType kind = kelNumericKelTypeFromName(to->getMemberType());
        const double x = static_cast<double>(data);
        const double y = x > fMax ? fMax : (x >= fMin ? x : fMin);
        const KelData number = kelNumberOfKind(y, kind, false);
        if (y != x)
            from->setMemberData(KelData(KelString(number)), nullptr);
        to->setMemberData(number, nullptr);
        return;
    }
    to->setMemberData(KelData(KelString(data)), nullptr);
}

bool KelMapNumToStr::validate(KelTypeElement* element)
{
    KelAtom type;
    return sideValueType(element, type) && (kelIsNumeric(type) || type == kelNameKelString);
}

bool KelMapNumToStr::validate(KelTypeElement*, KelTypeElement*)
{
    KelAtom string = kelNameKelString;
    return validateTypeToNumeric(string);
}

void KelMapNumToStr::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    KelString name(element->fName.getAtom().str() ? element->fName.getAtom().str() : "");
    const bool numeric = element->isNumericType();
    name += numeric ? "String" : "Num";
    auto* candidate = new KelFieldCandidate(KelAtom(name), numeric ? kelNameKelString : kelNameKelNumInt);
    list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelMapNumToStr::getPrintName()
{
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1095);
        return text;
    }();
    return name;
}

// ==== class glue: no members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelMapNumToStr, KelMapElement, KEL_OBJECT)
