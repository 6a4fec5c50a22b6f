// The type manager: the builder's register of the classes it offers, by
// kind: system types (the framework's business objects), primitive types,
// control kinds and decoration kinds, read from the "Type Manager Info"
// section of the builder information, and the extension types that loaded
// libraries register. The customize dialog ticks candidates in the
// manager's own view; save makes the ticked ones the kinds in use and
// stores the section again. KelTypeDescriptor is one candidate type.
#pragma once

#include "window/ctrlbuild.hpp"
#include "glue/bldarrays.hpp"

#include <atomstring.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <typedarray.hpp>

class KelTable;

class KelTypeDescriptor : public KelObject {
public:
    KelTypeDescriptor() = default;
    // A type of the project, not imported.
    explicit KelTypeDescriptor(const KelAtom& typeName) { fTypeName = typeName; }
    KelTypeDescriptor(const KelAtom& typeName, bool imported);
    KelTypeDescriptor(const KelTypeDescriptor& other);
    ~KelTypeDescriptor() override;
    KelTypeDescriptor& operator=(const KelTypeDescriptor& other);

    KEL_GET_SDO(KelTypeDescriptor)
    KEL_SET_EQUALTO(KelTypeDescriptor)

    KelAtomString fTypeName;
    KelNum<bool> fIsImported { false };
};

extern template class KelArray<KelTypeDescriptor>;
extern template class KelArray<KelControlDescriptorBuilder>;

class KelTypeMgr : public KelObject {
public:
    KelTypeMgr() = default;
    // Every list but the extension types, which start empty.
    KelTypeMgr(const KelTypeMgr& other);
    // Breaks the descriptors' references to themselves before the lists go.
    ~KelTypeMgr() override;
    // The object part, the eight lists and the card; the extension types
    // stay as they are.
    KelTypeMgr& operator=(const KelTypeMgr& other);

    KEL_GET_SDO(KelTypeMgr)
    KEL_SET_EQUALTO(KelTypeMgr)

    // Fills the lists from the section, then the extension types, then the
    // candidates.
    void init();
    void initControlList();
    void initDecorationList();
    // Every registered class outside the framework's own modules.
    void initExtensionList();
    // The ticked candidates become the kinds in use, and the section is
    // stored and written with every key init reads.
    void save();
    void editControl() { }

    // The candidates the manager's view offers: every kind in use, ticked,
    // then the registered framework classes not in use (value classes as
    // primitives, the others but views as system types), unticked.
    void gatherCandidates();

    // --- published fields, in this order
    KelArray<KelControlDescriptorBuilder> fAllControls;
    KelArray<KelTypeDescriptor> fAllPrimitives;
    KelArray<KelTypeDescriptor> fAllSystemTypes;
    KelArray<KelControlDescriptorBuilder> fAllDecorations;
    KelArray<KelControlDescriptor> fControls;
    KelArray<KelControlDescriptor> fDecorations;
    KelPrimitiveArray<KelAtomString> fPrimitives;
    KelPrimitiveArray<KelAtomString> fSystemTypes;
    KelPrimitiveArray<KelAtomString> fExtensionTypes;
    // 0 to 3: the card the view shows.
    KelNum<int> fCardNum { 0 };

private:
    void readDescriptors(const KelAtom& key, KelArray<KelControlDescriptor>& into, bool readsUseImageId);
    static void releaseDescriptors(KelObjectDataArray& list);
    void copyLists(const KelTypeMgr& other);
};
