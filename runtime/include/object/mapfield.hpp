// KelMapFieldToField, the member-to-member mapper: it copies a member's
// value into another member unchanged, in the directions the two members'
// access kinds allow. Of its own it decides which pairs it accepts, which
// field it proposes for the other side, and that a signal on the left is
// never fired by the initial transfer.
#pragma once

#include <mapel.hpp>

class KelMapFieldToField : public KelMapElement {
public:
    KelMapFieldToField() = default;
    KelMapFieldToField(const KelMapFieldToField& other) = default;
    ~KelMapFieldToField() override;
    KelMapFieldToField& operator=(const KelMapFieldToField& other);

    KEL_GET_SDO(KelMapFieldToField)
    KEL_SET_EQUALTO(KelMapFieldToField)

    using KelMapElement::getCandidateList;
    using KelMapElement::validate;
    // False for a function of more than one parameter.
    bool validate(KelTypeElement* element) override;
    // The types fit (equal, a function without a value against a field, or
    // matched either way) and the pair passes access.
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    // At most one field candidate for the other side.
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    // "Member-to-Member".
    KelString getPrintName() override;
    // The base transfer, unless the left side is a signal.
    void initProbeValues() override;
};
