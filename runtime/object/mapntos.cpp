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

namespace {

// The atom is made on the first call, so it does not depend on the order in which static objects
// of different source files are set up.
const KelAtom& minKey()
{
    static const KelAtom key("Min Value");
    return key;
}
const KelAtom& maxKey()
{
    static const KelAtom key("Max Value");
    return key;
}

} // namespace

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
    // The flags must travel with the bounds: without them getRange would replace explicitly set
    // bounds by those of the type.
    fMinSet = other.fMinSet;
    fMaxSet = other.fMaxSet;
    return *this;
}

// The left side wins when both are numeric. Otherwise the right side is returned without a test,
// so the result may be null or not numeric.
KelTypeElement* KelMapNumToStr::numericSide()
{
    KelTypeElement* left = fLeftSide;
    if (left && left->isNumericType())
        return left;
    return fRightSide;
}

// The bounds are both input and output. A named field decides them by its properties, with the
// range of its type as the default. For other elements a bound set through setPropertyTable is
// kept, and one that was not set comes from the type.
void KelMapNumToStr::getRange(double& min, double& max, KelTypeElement* element)
{
    KelData typeMin;
    KelData typeMax;
    kelGetTypeRange(element ? element->getMemberType() : KEL_NIL_ATOM, typeMin, typeMax);
    // This branch writes both bounds without looking at fMinSet and fMaxSet, so the properties of
    // a field win over bounds set earlier.
    if (element && element->getElementType() == kelFieldElementType && element->fName.getAtom() != KEL_NIL_ATOM) {
        KelFieldDescriptor field(element->getParentMO(), element->fName.getAtom());
        min = static_cast<double>(field.getProperty(minKey(), typeMin));
        max = static_cast<double>(field.getProperty(maxKey(), typeMax));
        return;
    }
    if (!fMinSet)
        min = static_cast<double>(typeMin);
    if (!fMaxSet)
        max = static_cast<double>(typeMax);
}

void KelMapNumToStr::initProbeValues()
{
    // The members themselves are passed by reference, which is how a bound that getRange does not
    // touch keeps its value.
    getRange(fMin, fMax, numericSide());
    KelMapElement::initProbeValues();
}

void KelMapNumToStr::setPropertyTable(KelTable* left, KelTable* right)
{
    KelTypeElement* leftSide = fLeftSide;
    // Only the table of the numeric side is read. If the left side is missing or not numeric, the
    // right table is used.
    KelTable* table = leftSide && leftSide->isNumericType() ? left : right;
    // Each bound is taken separately, so a table with only a minimum leaves the maximum and its
    // flag alone.
    if (table && table->entryExists(minKey())) {
        fMin = static_cast<double>(table->get(minKey()));
        fMinSet = true;
    }
    if (table && table->entryExists(maxKey())) {
        fMax = static_cast<double>(table->get(maxKey()));
        fMaxSet = true;
    }
    KelMapElement::setPropertyTable(left, right);
}

void KelMapNumToStr::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    if (!to)
        return;
    // An empty value is passed on as empty, before any conversion could turn it into a number or a
    // text.
    if (data.getType() == kelVoidType) {
        to->setMemberData(KelData(), nullptr);
        return;
    }
    if (from && !from->isNumericType()) {
        // Text towards the number: kept within the bounds, and the text
        // shows the kept number when keeping it changed it.
        const KelType kind = kelNumericKelTypeFromName(to->getMemberType());
        const double x = static_cast<double>(data);
        // With bounds 0 and 100, 150 becomes 100, -5 becomes 0 and 42 stays. A NaN would fail both
        // comparisons and become fMin.
        const double y = x > fMax ? fMax : (x >= fMin ? x : fMin);
        const KelData number = kelNumberOfKind(y, kind, false);
        // The comparison is between the two doubles, so the text is rewritten only when a bound
        // took effect. A change made by kelNumberOfKind alone leaves the text as typed.
        if (y != x)
            from->setMemberData(KelData(KelString(number)), nullptr);
        to->setMemberData(number, nullptr);
        return;
    }
    // Reached when the source is numeric or not given: the value is passed on as text.
    to->setMemberData(KelData(KelString(data)), nullptr);
}

bool KelMapNumToStr::validate(KelTypeElement* element)
{
    if (!element)
        return false;
    KelAtom type = element->getType();
    // A function can be a side only if it takes exactly one argument, and then the type of that
    // argument is judged instead of the element's own.
    if (element->getElementType() == kelFunctionElementType) {
        auto* function = dynamic_cast<KelFunctionElement*>(element);
        KelFunctionDescriptor* descriptor = function ? function->getFunctionDescriptor() : nullptr;
        if (!descriptor || descriptor->getSignature()->length() != 1)
            return false;
        type = function->getArgumentType(0);
    }
    return kelIsNumeric(type) || type == kelNameKelString;
}

// Neither element is read here. The answer comes from validateTypeToNumeric, asked for the string
// type.
bool KelMapNumToStr::validate(KelTypeElement*, KelTypeElement*)
{
    KelAtom string = kelNameKelString;
    return validateTypeToNumeric(string);
}

void KelMapNumToStr::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    // An atom without text gives a null pointer, which is replaced by an empty name.
    KelString name(element->fName.getAtom().str() ? element->fName.getAtom().str() : "");
    const bool numeric = element->isNumericType();
    // The candidate is of the opposite kind and is named after the element: a numeric "Age"
    // suggests a string "AgeString", a text "Zip" suggests a number "ZipNum".
    name += numeric ? "String" : "Num";
    auto* candidate = new KelFieldCandidate(KelAtom(name), numeric ? kelNameKelString : kelNameKelNumInt);
    // The candidate goes into the list as a plain void pointer, so whoever reads the list must
    // know the type and take care of the object.
    list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelMapNumToStr::getPrintName()
{
    // The text is loaded once, on the first call, and later calls return copies of it.
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1095);
        return text;
    }();
    return name;
}

// ==== class glue: no members of its own

KEL_FNOFT_H(KelMapNumToStr)
KEL_FNOFT_T(KelMapNumToStr)
KEL_FNOFT_ET(KelMapNumToStr)
KEL_FNOPT_H(KelMapNumToStr, KelMapElement, 0)
KEL_FNOPT_T(KelMapNumToStr)
KEL_FIOFT_H(KelMapNumToStr)
KEL_FIOFT_T(KelMapNumToStr)
KEL_FIOFT_ET(KelMapNumToStr)
KEL_FIOPT_H(KelMapNumToStr, KelMapElement, 0)
KEL_FIOPT_T(KelMapNumToStr)
KEL_CTC(KelMapNumToStr, 0, KEL_OBJECT)
KEL_CREATE(KelMapNumToStr)
KEL_GET_MO(KelMapNumToStr)
