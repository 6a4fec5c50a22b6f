// KelDataElement: a type element that holds a constant value of its own
// (the literals of expressions, the computed values of expression mappers).
// Reading answers the value, writing replaces it; no probe is involved. The
// element owns its value deeply, as a table owns its entries.
#pragma once

#include <keldata.hpp>
#include <typeel.hpp>

class KelDataElement : public KelTypeElement {
public:
    // An untyped value.
    KelDataElement();
    explicit KelDataElement(const KelData& value);
    KelDataElement(const KelDataElement& other);
    // Closes its dialogs and drops its connections first.
    ~KelDataElement() override;
    KelDataElement& operator=(const KelDataElement& other);

    KEL_GET_SDO(KelDataElement)
    KEL_SET_EQUALTO(KelDataElement)

    using KelTypeElement::getProperties;
    using KelTypeElement::setProperties;

    KelElementType getElementType() override;
    bool matchPointer(const KelAtom& className) override;
    // The base table and "Value" (left out when it is the integer 0).
    KelTable* getProperties() override;
    // An absent "Value" restores as the integer 0.
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor) override;
    void getMemberData(KelData& data, KelProbeObject*& source) override;
    void setMemberData(const KelData& data, KelProbeObject* source) override;

    const KelData& getValue() const { return fValue; }

protected:
    void takeValue(const KelData& value);

    KelData fValue;
};
