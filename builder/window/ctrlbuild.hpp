// The descriptor of a control kind as the type manager keeps it: the
// palette's descriptor with the types the control may edit, the picker of
// its picture and whether it came from an imported library.
#pragma once

#include "design/cntrlpal.hpp"
#include "window/respick.hpp"

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <typedarray.hpp>

class KelControlDescriptorBuilder : public KelControlDescriptor {
public:
    KelControlDescriptorBuilder() = default;
    explicit KelControlDescriptorBuilder(const KelAtom& name);
    KelControlDescriptorBuilder(const KelControlDescriptorBuilder& other);
    ~KelControlDescriptorBuilder() override;
    KelControlDescriptorBuilder& operator=(const KelControlDescriptorBuilder& other);

    KEL_GET_SDO(KelControlDescriptorBuilder)
    KEL_SET_EQUALTO(KelControlDescriptorBuilder)

    KelPrimitiveArray<KelAtomString> fTypeChoices;
    KelBitmapPicker fBitmapPicker;
    KelNum<bool> fIsImported;
};
