// The data element: a value of its own, stored under "Value", and its class
// glue.
#include <datael.hpp>

#include <objectregister.hpp>
#include <table.hpp>

#include <utility>

namespace {

const KelAtom& valueKey()
{
    static const KelAtom key("Value");
    return key;
}

} // namespace

KelDataElement::KelDataElement() = default;

KelDataElement::KelDataElement(const KelData& value) : fValue(value.deepCopy())
{
}

KelDataElement::KelDataElement(const KelDataElement& other) : KelTypeElement(other), fValue(other.fValue.deepCopy())
{
}

KelDataElement::~KelDataElement()
{
    disconnect(true, true);
    fValue.deepDelete();
}

void KelDataElement::takeValue(const KelData& value)
{
    // A table or sequence in the value is the element's own, as in a table:
    // the stored form and the value never share one.
    KelData copy = value.deepCopy();
    fValue.deepDelete();
    fValue = std::move(copy);
}

KelDataElement& KelDataElement::operator=(const KelDataElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTypeElement::operator=(other);
    if (&other.fValue != &fValue)
        takeValue(other.fValue);
    return *this;
}

KelElementType KelDataElement::getElementType()
{
    return kelPlainElementType;
}

bool KelDataElement::matchPointer(const KelAtom&)
{
    return false;
}

KelTable* KelDataElement::getProperties()
{
    KelTable* table = KelTypeElement::getProperties();
    KelData stored = fValue.deepCopy();
    if (!table->setOrDefault(valueKey(), stored, KelData(0), false))
        stored.deepDelete();
    return table;
}

void KelDataElement::setProperties(KelTable& table, KelFunctionDescriptor* descriptor)
{
    KelTypeElement::setProperties(table, descriptor);
    takeValue(table.getOrDefault(valueKey(), KelData(0)));
}

void KelDataElement::getMemberData(KelData& data, KelProbeObject*& source)
{
    source = nullptr;
    data = fValue;
}

void KelDataElement::setMemberData(const KelData& data, KelProbeObject*)
{
    takeValue(data);
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelDataElement)
KEL_FNOFT_T(KelDataElement)
KEL_FNOFT_ET(KelDataElement)
KEL_FNOPT_H(KelDataElement, KelTypeElement, 0)
KEL_FNOPT_T(KelDataElement)
KEL_FIOFT_H(KelDataElement)
KEL_FIOFT_T(KelDataElement)
KEL_FIOFT_ET(KelDataElement)
KEL_FIOPT_H(KelDataElement, KelTypeElement, 0)
KEL_FIOPT_T(KelDataElement)

KEL_CTC(KelDataElement, 0, KEL_OBJECT)
KEL_CREATE(KelDataElement)
KEL_GET_MO(KelDataElement)
