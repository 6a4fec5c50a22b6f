// The type manager's control descriptors and their class glue.
#include "window/ctrlbuild.hpp"

#include "glue/builderregister.hpp"

// Sets up, copies and assigns the descriptor of a control kind, then registers it with the
// builder's class glue. The glue tables name each published field and the value type it has, so a
// new published field needs an entry in each of those lists and a higher field count.
KelControlDescriptorBuilder::KelControlDescriptorBuilder(const KelAtom& name)
{
    // The name belongs to a base class, so it is assigned in the body; the type choices and the
    // picker start out empty from their own defaults.
    fName = name;
}

KelControlDescriptorBuilder::KelControlDescriptorBuilder(const KelControlDescriptorBuilder& other)
    : KelControlDescriptor(other), fTypeChoices(other.fTypeChoices), fBitmapPicker(other.fBitmapPicker)
{
}

KelControlDescriptorBuilder::~KelControlDescriptorBuilder() = default;

KelControlDescriptorBuilder& KelControlDescriptorBuilder::operator=(const KelControlDescriptorBuilder& other)
{
    // Declared before the self-assignment test so that it lives until the return and spans the
    // base assignment and both member assignments.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Assigning an object to itself skips the copying, but still passes through the compressor.
    if (&other != this) {
        KelControlDescriptor::operator=(other);
        fTypeChoices = other.fTypeChoices;
        fBitmapPicker = other.fBitmapPicker;
    }
    return *this;
}

// ==== class glue

KEL_FNOFT_H(KelControlDescriptorBuilder)
KEL_FNOFT_T(KelControlDescriptorBuilder)
KEL_FNOFT_ET(KelControlDescriptorBuilder)
KEL_FNOPT_H(KelControlDescriptorBuilder, KelControlDescriptor, 0)
KEL_FNOPT_T(KelControlDescriptorBuilder)
KEL_FIOFT_H(KelControlDescriptorBuilder)
KEL_FIOFT_V(KelControlDescriptorBuilder, KelPrimitiveArray<KelAtomString>, 0)
KEL_FIOFT_V(KelControlDescriptorBuilder, KelBitmapPicker, 1)
KEL_FIOFT_V(KelControlDescriptorBuilder, KelNum<bool>, 2)
KEL_FIOFT_T(KelControlDescriptorBuilder)
KEL_FIOFT_E(KelControlDescriptorBuilder, fTypeChoices)
KEL_FIOFT_E(KelControlDescriptorBuilder, fBitmapPicker)
KEL_FIOFT_E(KelControlDescriptorBuilder, fIsImported)
KEL_FIOFT_ET(KelControlDescriptorBuilder)
KEL_FIOPT_H(KelControlDescriptorBuilder, KelControlDescriptor, 3)
KEL_FIOPT_E(KelControlDescriptorBuilder, 0, 0)
KEL_FIOPT_E(KelControlDescriptorBuilder, 1, 0)
KEL_FIOPT_E(KelControlDescriptorBuilder, 2, 0)
KEL_FIOPT_T(KelControlDescriptorBuilder)

KEL_CTC(KelControlDescriptorBuilder, 0, KEL_BUILDER)
KEL_CREATE(KelControlDescriptorBuilder)
KEL_GET_MO(KelControlDescriptorBuilder)
KEL_BUILDER_FORCE_INSTANTIATE(KelControlDescriptorBuilder)
