// The simple number mapper: fixed bounds from field properties, class
// property lists or types; scaling or clipping; the stored and sheet forms
// and the class glue with its translation type.
#include <mapsntn.hpp>

#include <fielddesc.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <mapnton.hpp>
#include <memcand.hpp>
#include <objectregister.hpp>
#include <table.hpp>

namespace {

// Carries a number from one side to the other, either clipping it into the target's range or
// scaling it from the source's range to the target's. The bounds are filled by setPropertyTable
// and initProbeValues, and valueChanged uses them as they stand, so they have to be in place
// before values flow. A flag beside each bound goes with it into the range lookup. The transform
// type is stored as an integer but shown on a sheet as an enumeration, and setProperties reads
// both forms.
const KelAtom& translationKey()
{
    static const KelAtom key("Translation Type");
    return key;
}
const KelAtom& transformEnumName()
{
    static const KelAtom name("KelTransformType");
    return name;
}
} // namespace

KelMapSimpNumToNum::KelMapSimpNumToNum() : fTransformType(kelClipTransform)
{
    // Made with the class and read by nothing: kept for tables that name it.
    static const KelAtom clipWithScale("kelClipWScale");
    (void)clipWithScale;
}

KelMapSimpNumToNum::KelMapSimpNumToNum(const KelMapSimpNumToNum& other)
    : KelMapElement(other), fTransformType(other.fTransformType), fLeftMinSet(other.fLeftMinSet),
      fLeftMaxSet(other.fLeftMaxSet), fRightMinSet(other.fRightMinSet), fRightMaxSet(other.fRightMaxSet),
      fLeftMax(other.fLeftMax), fLeftMin(other.fLeftMin), fRightMax(other.fRightMax), fRightMin(other.fRightMin)
{
}

KelMapSimpNumToNum::~KelMapSimpNumToNum()
{
    // Done here rather than left to the base class, so that the fields of this class still exist
    // while connections are cut.
    disconnect(true, true);
}

KelMapSimpNumToNum& KelMapSimpNumToNum::operator=(const KelMapSimpNumToNum& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fTransformType = static_cast<int>(other.fTransformType);
    fLeftMinSet = other.fLeftMinSet;
    fLeftMaxSet = other.fLeftMaxSet;
    fRightMinSet = other.fRightMinSet;
    fRightMaxSet = other.fRightMaxSet;
    fLeftMax = other.fLeftMax;
    fLeftMin = other.fLeftMin;
    fRightMax = other.fRightMax;
    fRightMin = other.fRightMin;
    return *this;
}

// The flags come in by value, so this call can change the two bounds but not the fields that say
// whether a bound was set.
void KelMapSimpNumToNum::getRange(double& min, double& max, KelTypeElement* element, bool minSet, bool maxSet)
{
    kelGetFixedRange(element, min, max, minSet, maxSet);
}

void KelMapSimpNumToNum::initProbeValues()
{
    // Both ranges are refreshed before the base class does its part, so a value that it passes on
    // meets the current bounds.
    getRange(fLeftMin, fLeftMax, fLeftSide, fLeftMinSet, fLeftMaxSet);
    getRange(fRightMin, fRightMax, fRightSide, fRightMinSet, fRightMaxSet);
    KelMapElement::initProbeValues();
}

void KelMapSimpNumToNum::setPropertyTable(KelTable* left, KelTable* right)
{
    // The second argument picks the bound: false asks for the minimum, true for the maximum.
    kelBoundFromList(left, false, fLeftMin, fLeftMinSet);
    kelBoundFromList(left, true, fLeftMax, fLeftMaxSet);
    kelBoundFromList(right, false, fRightMin, fRightMinSet);
    kelBoundFromList(right, true, fRightMax, fRightMaxSet);
    KelMapElement::setPropertyTable(left, right);
}

void KelMapSimpNumToNum::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    if (!to)
        return;
    // An empty value is handed on as empty; converting it to a number would make up a value the
    // source does not have.
    if (data.getType() == kelVoidType) {
        to->setMemberData(KelData(), nullptr);
        return;
    }
    // A source that is not the left side is treated as the right one, and the bounds swap roles
    // accordingly.
    const bool fromLeft = from == static_cast<KelTypeElement*>(fLeftSide);
    const double inMin = fromLeft ? fLeftMin : fRightMin;
    const double inMax = fromLeft ? fLeftMax : fRightMax;
    const double outMin = fromLeft ? fRightMin : fLeftMin;
    const double outMax = fromLeft ? fRightMax : fLeftMax;
    const double x = static_cast<double>(data);
    double result = x;
    // Clipping looks at the target's bounds alone: with a target range of 0 to 10, 12 becomes 10,
    // -3 becomes 0 and 7 stays 7. A transform type other than kelScaleTransform ends up here too.
    if (static_cast<int>(fTransformType) != kelScaleTransform) {
        if (x > outMax)
            result = outMax;
        else if (x < outMin)
            result = outMin;
    } else {
        // Linear scaling: from 0..10 to 0..100, 2.5 gives 0 + 2.5 * (100 / 10) = 25. The result is
        // not clipped, so 12 gives 120. A range of zero width on either side yields 0.0, which
        // also keeps the division from having a zero divisor.
        const double in = inMax - inMin;
        const double out = outMax - outMin;
        result = in == 0.0 || out == 0.0 ? 0.0 : outMin + (x - inMin) * (out / in);
    }
    // The arithmetic is done in double; the result is turned into the target member's own numeric
    // kind just before it is stored.
    to->setMemberData(kelNumberOfKind(result, kelNumericKelTypeFromName(to->getMemberType()), false), nullptr);
}

bool KelMapSimpNumToNum::validate(KelTypeElement* element)
{
    return element && element->isNumericType();
}

bool KelMapSimpNumToNum::validate(KelTypeElement* left, KelTypeElement* right)
{
    return left && right && left->isNumericType() && right->isNumericType() && access(left, right);
}

void KelMapSimpNumToNum::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (element)
        list.pushValue(KelData(static_cast<void*>(new KelFieldCandidate(element)), kelVoidPtrType));
}

KelString KelMapSimpNumToNum::getPrintName()
{
    // The text is loaded once, at the first call, and later calls return copies of it.
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1093);
        return text;
    }();
    return name;
}

void KelMapSimpNumToNum::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
    if (table)
        table->setOrDefault(translationKey(), KelData(static_cast<int>(fTransformType)), KelData(1), false);
}

KelTable& KelMapSimpNumToNum::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    if (sheet)
        table.set(translationKey(), KelData(KelEnum(static_cast<_KelAtomRecord*>(transformEnumName()),
                                                    static_cast<int>(fTransformType))));
    else
        getTableProperties(&table);
    return table;
}

void KelMapSimpNumToNum::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    // Without an entry the mapper falls back to clipping, the same state the default constructor
    // gives, so a value set earlier does not survive.
    if (!table.entryExists(translationKey())) {
        fTransformType = static_cast<int>(kelClipTransform);
        return;
    }
    KelData& entry = table.get(translationKey());
    // A sheet delivers the enumeration that getProperties put there, a stored table a plain
    // number; the type of the entry decides, not the sheet flag.
    if (entry.getType() == kelEnumType) {
        KelEnum value;
        table.get(translationKey(), value);
        fTransformType = static_cast<int>(value.value());
    } else {
        fTransformType = static_cast<int>(static_cast<long>(entry));
    }
}

// ==== class glue: the translation type is the one published field

KEL_IMPLEMENT_ENUM_T(KelTransformType, "KelTransformType", KEL_OBJECT)

KEL_FNOFT_H(KelMapSimpNumToNum)
KEL_FNOFT_T(KelMapSimpNumToNum)
KEL_FNOFT_ET(KelMapSimpNumToNum)
KEL_FNOPT_H(KelMapSimpNumToNum, KelMapElement, 0)
KEL_FNOPT_T(KelMapSimpNumToNum)
KEL_FIOFT_H(KelMapSimpNumToNum)
KEL_FIOFT_V(KelMapSimpNumToNum, KelNum<int>, 0)
KEL_FIOFT_T(KelMapSimpNumToNum)
KEL_FIOFT_E(KelMapSimpNumToNum, fTransformType)
KEL_FIOFT_ET(KelMapSimpNumToNum)
KEL_FIOPT_H(KelMapSimpNumToNum, KelMapElement, 1)
KEL_FIOPT_E(KelMapSimpNumToNum, 0, 0)
KEL_FIOPT_T(KelMapSimpNumToNum)
KEL_CTC(KelMapSimpNumToNum, 0, KEL_OBJECT)
KEL_CREATE(KelMapSimpNumToNum)
KEL_GET_MO(KelMapSimpNumToNum)
