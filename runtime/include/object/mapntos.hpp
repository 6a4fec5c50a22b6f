// KelMapNumToStr: a numeric member shown as text, and text read back as a
// number, kept within the numeric side's range and stored in its kind; when
// keeping it in range changed the number, the text shows the kept value.
#pragma once

#include <mapel.hpp>

class KelMapNumToStr : public KelMapElement {
public:
    KelMapNumToStr() = default;
    KelMapNumToStr(const KelMapNumToStr& other) = default;
    ~KelMapNumToStr() override;
    KelMapNumToStr& operator=(const KelMapNumToStr& other);

    KEL_GET_SDO(KelMapNumToStr)
    KEL_SET_EQUALTO(KelMapNumToStr)

    using KelMapElement::getCandidateList;
    using KelMapElement::validate;
    // Numeric, or a string (a function's one parameter's type).
    bool validate(KelTypeElement* element) override;
    // One side a string, the other numeric, and the pair mappable.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    void initProbeValues() override;
    // The numeric side's table gives "Min Value" and "Max Value".
    void setPropertyTable(KelTable* left, KelTable* right) override;

    void getRange(double& min, double& max, KelTypeElement* element);

    double fMax { 0.0 };
    double fMin { 0.0 };
    bool fMinSet { false };
    bool fMaxSet { false };

private:
    // The left side when it is numeric, else the right.
    KelTypeElement* numericSide();
};
