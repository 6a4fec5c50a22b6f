// The control palette: the descriptor of one kind of control the builder can
// place on a dialog (its class, the type it edits, its name, its picture and
// the wizard that makes it), the dialog control, and the palette tool
// that holds lists of descriptors. A descriptor keeps itself alive through
// a reference to itself; whoever holds descriptors releases them by
// clearing it (releaseSelf). One deleted outright still goes once.
#pragma once

#include "design/layouttl.hpp"

#include <atomstring.hpp>
#include <bitmap.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <typedarray.hpp>

class KelControlPaletteTool;

class KelControlDescriptor : public KelObject {
public:
    KelControlDescriptor();
    // Name, type, bitmap, selection, wizard and the plain members; the
    // rest starts afresh and refers to the new descriptor.
    KelControlDescriptor(const KelControlDescriptor& other);
    ~KelControlDescriptor() override;
    KelControlDescriptor& operator=(const KelControlDescriptor& other);

    KEL_GET_SDO(KelControlDescriptor)
    KEL_SET_EQUALTO(KelControlDescriptor)

    // Marks the descriptor selected and tells its palette tool.
    void controlSelected();
    // Lets go of the self-references; the descriptor goes with the last
    // other reference to it (at once when there is none).
    virtual void releaseSelf();

    void setPaletteTool(KelControlPaletteTool* tool) { fPaletteTool = tool; }
    KelControlPaletteTool* getPaletteTool() const { return fPaletteTool; }

    KelAtomString fName;
    KelAtomString fType;
    KelBitmap fBitmap;
    KelRef<KelControlDescriptor> fThis;
    KelNum<bool> fSelected { false };
    KelNum<bool> fIsCollection;
    KelString fPrettyName;
    KelAtomString fImageList;
    KelNum<long> fImageIndex;
    KelNum<int> fControlType;
    KelAtomString fWizard;

    // "Use Image ID": whether the image number is used.
    bool fUseImageId { true };
    KelString fText;

protected:
    void copyShared(const KelControlDescriptor& other);

    // Not counted: the tool outlives the selections it hears of.
    KelControlPaletteTool* fPaletteTool { nullptr };
};

class KelDialogControl : public KelControlDescriptor {
public:
    KelDialogControl();
    KelDialogControl(const KelDialogControl& other);
    ~KelDialogControl() override;
    KelDialogControl& operator=(const KelDialogControl& other);

    KEL_GET_SDO(KelDialogControl)
    KEL_SET_EQUALTO(KelDialogControl)

    void releaseSelf() override;

    KelRef<KelDialogControl> fMe;
    KelPrimitiveArray<KelString> fDialogList;
};

extern template class KelArray<KelControlDescriptor>;

// The palette tool holds the descriptors of the controls offered; its
// operations do nothing in this builder, and it releases its descriptors
// when it goes.
class KelControlPaletteTool : public KelLayoutTool {
public:
    KelControlPaletteTool();
    // The first five fields; the dialog list and the third list start
    // empty.
    KelControlPaletteTool(const KelControlPaletteTool& other);
    ~KelControlPaletteTool() override;
    KelControlPaletteTool& operator=(const KelControlPaletteTool& other);

    KEL_GET_SDO(KelControlPaletteTool)
    KEL_SET_EQUALTO(KelControlPaletteTool)

    void init();
    void dialogSelectionChanged(KelSignal& signal);
    void controlToBeCreated(KelSignal& signal);
    void controlCreated(KelSignal& signal);
    void controlRemoved(KelSignal& signal);
    void controlListSelected(KelNum<long>& index);
    void getControl(KelAtomString& typeName, KelAtomString& connectionName, KelAtomString& arrayTypeName);
    void clearControlList();
    void controlSelected(KelNum<bool> selected, KelControlDescriptor& descriptor);
    void unselectControl();
    void connectTypeChanged();
    void buildControlList(const KelAtom& type);
    void buildTypeList();
    void buildMemberList();
    void probeTypePalette();

    KelNum<int> fConnectMethod { 0 };
    KelArray<KelControlDescriptor> fControlList;
    KelArray<KelControlDescriptor> fPrimitiveList;
    KelString fConnectType;
    KelNum<int> fCurrentControl { -1 };
    KelPrimitiveArray<KelString> fDialogList;

    int fPlainCount { 0 };
    KelArray<KelControlDescriptor> fOtherList;

private:
    static void releaseAll(KelArray<KelControlDescriptor>& list);
};
