// KelMapSimpNumToNum: a number between two numeric members whose ranges are
// fixed (by the members' field properties, the classes' property lists or
// the types), scaled from one range into the other or clipped into the
// destination's, as its translation type says.
#pragma once

#include <enumt.hpp>
#include <kelnum.hpp>
#include <mapel.hpp>

// The translation type as the property sheet shows it.
enum KelTransformType : int {
    kelScaleTransform = 0,
    kelClipTransform = 1,
};
KEL_DECLARE_ENUM_T(KelTransformType)

class KelMapSimpNumToNum : public KelMapElement {
public:
    KelMapSimpNumToNum();
    KelMapSimpNumToNum(const KelMapSimpNumToNum& other);
    ~KelMapSimpNumToNum() override;
    KelMapSimpNumToNum& operator=(const KelMapSimpNumToNum& other);

    KEL_GET_SDO(KelMapSimpNumToNum)
    KEL_SET_EQUALTO(KelMapSimpNumToNum)

    using KelMapElement::getCandidateList;
    using KelMapElement::setProperties;
    using KelMapElement::validate;
    KelTable& getProperties(bool sheet) override;
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    bool validate(KelTypeElement* element) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // The bounds anew, then the base's transfer.
    void initProbeValues() override;
    // "Min Value" and "Max Value" of each table set that side's bound.
    void setPropertyTable(KelTable* left, KelTable* right) override;

    // A field's own "Min Value" and "Max Value" (defaults the type's), else
    // the type's range where no property list set the bound.
    void getRange(double& min, double& max, KelTypeElement* element, bool minSet, bool maxSet);

    KelNum<int> fTransformType;
    bool fLeftMinSet { false };
    bool fLeftMaxSet { false };
    bool fRightMinSet { false };
    bool fRightMaxSet { false };
    double fLeftMax { 0.0 };
    double fLeftMin { 0.0 };
    double fRightMax { 0.0 };
    double fRightMin { 0.0 };
};
