// The numeric editor: the range of a member, from its description or its
// type, and the values from the view kept within it.
#include <numeried.hpp>

#include <viewsregister.hpp>

#include <fielddesc.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <paradesc.hpp>
#include <table.hpp>

#include <cmath>
#include <limits>

namespace {

// A descriptor may carry either entry without the other; getNumericRange looks each one up
// separately.
const KelAtom kMinValue("Min Value");
const KelAtom kMaxValue("Max Value");

// The largest float bounds both float and double members.
constexpr double kFloatBound = 3.4028234663852886e+38;

// A row answers to two spellings of a type name. The bounds are functions, so each request builds
// a fresh KelData that carries the row's own type, and nothing is built when the table is
// initialised.
struct TypeBounds {
    const char* names[2];
    KelData (*min)();
    KelData (*max)();
};

// First match wins; any other name gets the short bounds.
const TypeBounds kTypeBounds[] = {
    { { "KelNum<int>", "int" }, [] { return KelData(int(-2147483647 - 1)); }, [] { return KelData(int(2147483647)); } },
    { { "KelNum<unsigned int>", "unsigned int" }, [] { return KelData(0u); }, [] { return KelData(4294967295u); } },
    { { "KelNum<bool>", "bool" }, [] { return KelData(false); }, [] { return KelData(true); } },
    { { "KelBoolean", "bool" }, [] { return KelData(false); }, [] { return KelData(true); } },
    { { "KelNum<unsigned short>", "unsigned short" },
      [] { return KelData(static_cast<unsigned short>(0)); },
      [] { return KelData(static_cast<unsigned short>(65535)); } },
    { { "KelNum<long>", "long" }, [] { return KelData(-2147483647L - 1); }, [] { return KelData(2147483647L); } },
    { { "KelNum<unsigned long>", "unsigned long" }, [] { return KelData(0UL); }, [] { return KelData(4294967295UL); } },
    { { "KelNum<double>", "double" }, [] { return KelData(-kFloatBound); }, [] { return KelData(kFloatBound); } },
    { { "KelNum<float>", "float" },
      [] { return KelData(static_cast<float>(-kFloatBound)); },
      [] { return KelData(static_cast<float>(kFloatBound)); } },
    { { "KelNum<char>", "char" },
      [] { return KelData(static_cast<char>(-128)); },
      [] { return KelData(static_cast<char>(127)); } },
    { { "KelNum<unsigned char>", "unsigned char" },
      [] { return KelData(static_cast<unsigned char>(0)); },
      [] { return KelData(static_cast<unsigned char>(255)); } },
};

// The fallback row for a name that no table row has, giving -32768 to 32767. It stands outside the
// table because the search never has to match it.
const TypeBounds kShortBounds { { "KelNum<short>", "short" },
                                [] { return KelData(static_cast<short>(-32768)); },
                                [] { return KelData(static_cast<short>(32767)); } };

// Returns a reference into tables with static storage, so callers may keep it after the call.
const TypeBounds& boundsOf(const KelAtom& typeName)
{
    for (const TypeBounds& bounds : kTypeBounds) {
        for (const char* name : bounds.names) {
            if (typeName == KelAtom(name))
                return bounds;
        }
    }
    return kShortBounds;
}

// Relies on the integer types lying next to each other in KelType, from kelCharType to
// kelULongType. A non-integer type added between them would be clamped as an integer.
bool isIntegerType(KelType type)
{
    return type >= kelCharType && type <= kelULongType;
}

// The number a value holds, read before it is narrowed to a type, so that
// a value too large for the member is clamped rather than wrapped.
double numberOf(const KelData& value)
{
    if (value.getType() == kelBooleanType)
        return static_cast<bool>(value) ? 1.0 : 0.0;
    const KelData number = value.getType() == kelDoubleType ? value : value.transformToType(kelDoubleType);
    // A value whose conversion does not give a double counts as 0. In a range of 5 to 10
    // clampToRange then turns it into 5.
    if (number.getType() != kelDoubleType)
        return 0.0;
    return static_cast<double>(number);
}

// The casts drop the fraction, so 7.9 becomes 7 for an int. The number must already fit the type,
// because converting a double outside an integer type's range is undefined in C++. That is why
// clampToRange limits the number before it calls this.
KelData valueOfType(double number, KelType type)
{
    switch (type) {
    case kelCharType:
        return KelData(static_cast<char>(number));
    case kelUCharType:
        return KelData(static_cast<unsigned char>(number));
    case kelShortType:
        return KelData(static_cast<short>(number));
    case kelUShortType:
        return KelData(static_cast<unsigned short>(number));
    case kelIntType:
        return KelData(static_cast<int>(number));
    case kelUIntType:
        return KelData(static_cast<unsigned int>(number));
    case kelLongType:
        return KelData(static_cast<long>(number));
    case kelULongType:
        return KelData(static_cast<unsigned long>(number));
    case kelFloatType:
        return KelData(static_cast<float>(number));
    default:
        return KelData(number);
    }
}

} // namespace

KelNumericEditor& KelNumericEditor::operator=(const KelNumericEditor& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // This body copies no range itself; updateFromTypeDescriptor is what fills fMin and fMax.
    KelEditor::operator=(other);
    return *this;
}

KelNumericEditor::~KelNumericEditor() = default;

// A negative memberIndex names a function by its complement: -1 is function 0 and -4 is function
// 3. Zero and above name a field. With no meta-object, or an index the descriptor finds illegal,
// typeName stays as constructed and boundsOf is asked about that.
void KelNumericEditor::getNumericRange(KelTable* descriptor, KelMetaObject* meta, int memberIndex, KelData& min,
                                       KelData& max)
{
    // Kept from call to call; only pointed at the meta-object and index.
    static KelFieldDescriptor field;
    static KelFunctionDescriptor function;
    KelAtom typeName;
    if (meta && memberIndex < 0) {
        function.setMetaObject(meta);
        function.setIndex(~memberIndex);
        if (function.isLegal())
            typeName = function.getReturnType().getType();
    } else if (meta) {
        field.setMetaObject(meta);
        field.setIndex(memberIndex);
        if (field.isLegal())
            typeName = field.getFieldTypeName();
    }
    const TypeBounds& bounds = boundsOf(typeName);
    // An entry replaces only its own end of the range. An int member described with just a maximum
    // of 100 gets -2147483648 to 100. The entry is taken in whatever type it has, since
    // clampToRange compares through numberOf.
    min = descriptor && descriptor->entryExists(kMinValue) ? descriptor->get(kMinValue) : bounds.min();
    max = descriptor && descriptor->entryExists(kMaxValue) ? descriptor->get(kMaxValue) : bounds.max();
}

void KelNumericEditor::updateFromTypeDescriptor(KelTable* descriptor)
{
    KelEditor::updateFromTypeDescriptor(descriptor);
    // The complement keeps getter 0 apart from field 0: ~0 is -1, and getNumericRange turns it
    // back.
    const int member = fHasGetter ? ~static_cast<int>(fGetterIndex) : static_cast<int>(fieldIndex);
    getNumericRange(descriptor, fMetaObject, member, fMin, fMax);
}

// Returns true when the value had to be changed to fit. With a range of 0 to 255, 300 becomes 255
// and -5 becomes 0, both with true, while 40 stays and gives false.
bool KelNumericEditor::clampToRange(KelData& value, KelType type, const KelData& min, const KelData& max, bool report)
{
    if (type == kelBooleanType) {
        // Booleans ignore min and max. Any number but 0 becomes true, and only numbers other than
        // 0 and 1 count as corrected, so 2 gives true with a correction.
        const double number = numberOf(value);
        value = KelData(number != 0.0);
        return number != 0.0 && number != 1.0;
    }
    if (!isIntegerType(type) && type != kelFloatType && type != kelDoubleType) {
        // A type that is not numeric leaves the value untouched; report decides only whether that
        // asserts.
        if (report)
            KEL_ASSERT_MSG(false, "a numeric type");
        return false;
    }
    double number = numberOf(value);
    bool corrected = false;
    // Both tests, in this order: with a minimum above the maximum every
    // value ends at the minimum. Not a number fails the second.
    if (number > numberOf(max)) {
        number = numberOf(max);
        corrected = true;
    }
    if (!(number >= numberOf(min))) {
        number = numberOf(min);
        corrected = true;
    }
    // A fraction lost here is not reported: 7.9 for an int member is stored as 7 and the result is
    // still false.
    value = valueOfType(number, type);
    return corrected;
}

void KelNumericEditor::letCorrectionThrough()
{
    if (view)
        view->clearSending();
}

void KelNumericEditor::receiveFromInteractor(KelData& value)
{
    const KelType type = getType();
    // Clamping comes before the base class gets the value, so what it receives is already in
    // range. The value is changed in place, in the caller's KelData too.
    if (clampToRange(value, type, fMin, fMax, true))
        letCorrectionThrough();
    KelEditor::receiveFromInteractor(value);
}

KEL_GLUE_WITHOUT_MEMBERS(KelNumericEditor, KelEditor, KEL_VIEWS)
