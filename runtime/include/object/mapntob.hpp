// Two mappers that make a truth value of a comparison: KelMapNumToBool
// compares a number with a constant (and turns a boolean back into one of
// two numbers), KelMapStringToBoolean tests a string for being there, not
// empty, or of a length that meets a comparison.
#pragma once

#include <mapel.hpp>

class KelMapNumToBool : public KelMapElement {
public:
    KelMapNumToBool() = default;
    KelMapNumToBool(const KelMapNumToBool& other) = default;
    ~KelMapNumToBool() override;
    KelMapNumToBool& operator=(const KelMapNumToBool& other);

    KEL_GET_SDO(KelMapNumToBool)
    KEL_SET_EQUALTO(KelMapNumToBool)

    using KelMapElement::setProperties;
    // The sheet's form has all four keys; the stored one leaves defaults
    // out.
    KelTable& getProperties(bool sheet) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    KelString getPrintName() override;
    // A boolean source gives one of the two numbers, any other the
    // comparison with the value.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;

    long fOperator { 5 };
    long fValue { 0 };
    long fFalseValue { 0 };
    long fTrueValue { 1 };
};

class KelMapStringToBoolean : public KelMapElement {
public:
    // The conditions.
    static constexpr int kelStringNotNull = 0;
    static constexpr int kelStringNotEmpty = 1;
    static constexpr int kelStringLength = 2;

    KelMapStringToBoolean() = default;
    KelMapStringToBoolean(const KelMapStringToBoolean& other) = default;
    ~KelMapStringToBoolean() override;
    KelMapStringToBoolean& operator=(const KelMapStringToBoolean& other);

    KEL_GET_SDO(KelMapStringToBoolean)
    KEL_SET_EQUALTO(KelMapStringToBoolean)

    using KelMapElement::setProperties;
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    KelString getPrintName() override;
    // By the condition; an unknown one writes nil.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;

    long fOperator { 5 };
    long fValue { 0 };
    long fCondition { 0 };
};
