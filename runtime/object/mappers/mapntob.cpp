// The comparison mappers: a number or a string to a truth value, and a
// truth value back to one of two numbers; their stored forms and class
// glue.
#include <mapntob.hpp>

#include <objectregister.hpp>
#include <table.hpp>

namespace {

const KelAtom& operatorKey()
{
    static const KelAtom key("Operator");
    return key;
}
const KelAtom& valueKey()
{
    static const KelAtom key("Value");
    return key;
}
const KelAtom& falseKey()
{
    static const KelAtom key("Numeric Value for False");
    return key;
}
const KelAtom& trueKey()
{
    static const KelAtom key("Numeric Value for True");
    return key;
}
const KelAtom& conditionKey()
{
    static const KelAtom key("Condition");
    return key;
}

// The defaults passed here have to agree with those in the methods that write the tables, so that
// a missing entry reads as the default it would have been stored against.
long longEntry(KelTable& table, const KelAtom& key, long defaultValue)
{
    return static_cast<long>(table.getOrDefault(key, KelData(defaultValue)));
}

KelString messageText(int number)
{
    KelString text;
    text.loadKpjString(number);
    return text;
}

} // namespace

// --- KelMapNumToBool

KelMapNumToBool::~KelMapNumToBool()
{
    // Done here and not left to the base class: once the base destructor runs, a virtual call no
    // longer reaches this class.
    disconnect(true, true);
}

KelMapNumToBool& KelMapNumToBool::operator=(const KelMapNumToBool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Self-assignment leaves both the base part and the four settings alone.
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fOperator = other.fOperator;
    fValue = other.fValue;
    fFalseValue = other.fFalseValue;
    fTrueValue = other.fTrueValue;
    return *this;
}

KelTable& KelMapNumToBool::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    // Each setting goes in with its default: 5 for the operator, 0 for the compared value, and 0
    // and 1 for the numbers that stand for false and true.
    table.setOrDefault(operatorKey(), KelData(fOperator), KelData(5L), sheet);
    table.setOrDefault(valueKey(), KelData(fValue), KelData(0L), sheet);
    table.setOrDefault(falseKey(), KelData(fFalseValue), KelData(0L), sheet);
    table.setOrDefault(trueKey(), KelData(fTrueValue), KelData(1L), sheet);
    return table;
}

void KelMapNumToBool::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    // All four settings are replaced, so an entry missing from the table puts its field back to
    // the default and does not keep the earlier value.
    fOperator = longEntry(table, operatorKey(), 5);
    fValue = longEntry(table, valueKey(), 0);
    fFalseValue = longEntry(table, falseKey(), 0);
    fTrueValue = longEntry(table, trueKey(), 1);
}

KelString KelMapNumToBool::getPrintName()
{
    static const KelString name = messageText(1097);
    return name;
}

// Serves both directions. The type of the side the value comes from decides which: a boolean
// source is turned into a number, any other source is compared and gives a truth value.
void KelMapNumToBool::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    if (!to)
        return;
    if (from && kelIsBooleanType(from->getType())) {
        // With fTrueValue 10 and fFalseValue 20, true writes 10 and false writes 20. The operator
        // and fValue play no part in this direction.
        to->setMemberData(KelData(static_cast<bool>(data) ? fTrueValue : fFalseValue), nullptr);
        return;
    }
    // The incoming number is the first operand and fValue the second, which matters for operators
    // that are not symmetric. Both are compared as long; fTrueValue and fFalseValue are not used.
    const bool result = getExpressionValue(KelNum<short>(static_cast<short>(fOperator)),
                                           KelNum<long>(static_cast<long>(data)), KelNum<long>(fValue));
    to->setMemberData(KelData(result), nullptr);
}

// --- KelMapStringToBoolean

KelMapStringToBoolean::~KelMapStringToBoolean()
{
    disconnect(true, true);
}

KelMapStringToBoolean& KelMapStringToBoolean::operator=(const KelMapStringToBoolean& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    fOperator = other.fOperator;
    fValue = other.fValue;
    fCondition = other.fCondition;
    return *this;
}

// Does the writing for getProperties as well. The base class is called even for a null table, but
// the entries of this class need a real one.
void KelMapStringToBoolean::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
    if (!table)
        return;
    table->setOrDefault(operatorKey(), KelData(fOperator), KelData(5L), false);
    table->setOrDefault(valueKey(), KelData(fValue), KelData(0L), false);
    table->setOrDefault(conditionKey(), KelData(fCondition), KelData(0L), false);
}

KelTable& KelMapStringToBoolean::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    // The three entries are written the same way whatever the sheet flag says.
    getTableProperties(&table);
    return table;
}

void KelMapStringToBoolean::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    // As with the number mapper, a missing entry resets its field to the default.
    fOperator = longEntry(table, operatorKey(), 5);
    fValue = longEntry(table, valueKey(), 0);
    fCondition = longEntry(table, conditionKey(), 0);
}

KelString KelMapStringToBoolean::getPrintName()
{
    static const KelString name = messageText(1092);
    return name;
}

// The mapping runs one way, to the truth value: from is not looked at, and a boolean source would
// be read as text like any other.
void KelMapStringToBoolean::valueChanged(KelData& data, KelProbeObject*, KelTypeElement*, KelTypeElement* to)
{
    if (!to)
        return;
    const KelString text(data);
    // fCondition picks the test. Only the length test uses fOperator and fValue; the other two
    // ignore them.
    switch (static_cast<short>(fCondition)) {
    case kelStringNotNull:
        to->setMemberData(KelData(!text.isNull()), nullptr);
        return;
    case kelStringNotEmpty:
        to->setMemberData(KelData(!text.isEmpty()), nullptr);
        return;
    case kelStringLength:
        // The length is the first operand: for the text "abcd" and an fValue of 3, the operator is
        // applied to 4 and 3.
        to->setMemberData(KelData(getExpressionValue(KelNum<short>(static_cast<short>(fOperator)),
                                                     KelNum<long>(static_cast<long>(text.length())),
                                                     KelNum<long>(fValue))),
                          nullptr);
        return;
    default:
        // A condition outside the three known ones writes an empty value, which is not the same as
        // writing false.
        to->setMemberData(KelData(), nullptr);
        return;
    }
}

// ==== class glue: neither publishes members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelMapNumToBool, KelMapElement, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelMapStringToBoolean, KelMapElement, KEL_OBJECT)
