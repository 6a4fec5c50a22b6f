// KelLayoutTool: the builder's tool for arranging the views of a dialog being
// designed. It follows the views library's rearrangement record
// (KelContainer::fRRInfo) through a probe, publishes what the selection is
// (how many views, whether they share a container that places children
// freely) and offers the geometry commands: align, centre, same size, front
// and back, and grouping into a bulletin board or a box. The builder's other
// tools (gallery, palette, style, property sheet, new items) derive from it
// and so follow the same selection.
#pragma once

#include "glue/builderglue.hpp"

#include "classes/classel.hpp"
#include "connections/convdlg.hpp"
#include "connections/dialogel.hpp"
#include "glue/bldenums.hpp"

#include <hookslot.hpp>
#include <kelnum.hpp>
#include <signal.hpp>
#include <tool.hpp>

#include <utility>
#include <vector>

class KelConnectionDescriptor;
class KelContainer;
class KelDialog;
class KelDialogArg;
class KelMetaObject;
class KelObject;
class KelTypedSeq;
class KelView;
class KelViewTracker;

class KelLayoutTool : public KelTool {
public:
    enum Edge : int { kelEdgeLeft = 0, kelEdgeTop = 1, kelEdgeRight = 2, kelEdgeBottom = 3 };
    enum Center : int { kelCenterHorizontal = 0, kelCenterVertical = 1 };
    enum Size : int { kelSizeWidth = 0, kelSizeHeight = 1, kelSizeBoth = 2 };
    enum ZOrder : int { kelZOrderFront = 0, kelZOrderBack = 1 };
    enum BoxType : int { kelBoxHorizontal = 0, kelBoxVertical = 1, kelBoxTitled = 2 };

    // Puts the tool's probes on the rearrangement record and on its own
    // grid and hint fields.
    KelLayoutTool();
    // Puts no probes.
    KelLayoutTool(const KelLayoutTool& other);
    ~KelLayoutTool() override;
    // The tool part, under a compressor, so that its probes fire once.
    KelLayoutTool& operator=(const KelLayoutTool& other);

    KEL_GET_SDO(KelLayoutTool)
    KEL_SET_EQUALTO(KelLayoutTool)

    // --- the commands, called by name; each beeps when it cannot act
    void alignLeft();
    void alignTop();
    void alignBottom();
    void alignRight();
    void group();
    void ungroup();
    void horzGroup();
    void vertGroup();
    void titledGroup();
    void bringToFront();
    void sendToBack();
    void makeSameWidth();
    void makeSameHeight();
    void makeSameSize();
    void centerHorz();
    void centerVert();
    // Runs the dialog being edited natively, around a pseudo object of its
    // class (or a real one when the class is compiled), while the builder's
    // main window is hidden.
    void simulate();
    // Writes the dialog being edited as an applet into the web root,
    // compiles it and shows it in the applet viewer.
    void simulateJavaClient();
    // The close callback of the test dialog: confirming or cancelling shows
    // the builder's main window again, applying does not.
    static void simulateDialogClosed(void* userData, KelObject* object, KelDialogReason reason);
    // True while a simulation runs; the core's simulating hook answers it.
    static bool isSimulating() { return fIsSimulating; }
    static void setSimulating(bool on) { fIsSimulating = on; }

    void align(Edge edge);
    void center(Center direction);
    void makeSame(Size size);
    void sendTo(ZOrder order);
    void boxGroup(BoxType type);

    // --- the probes' callbacks
    void dialogSelectionChanged(KelSignal& signal);
    void showGridChanged(KelNum<bool>& value);
    void layoutHintChanged(KelNum<bool>& value);

    KelNum<bool> fIsBulletinBoard { false };
    KelNum<int> fNumSelected { 0 };
    KelNum<bool> fInSameContainer { false };
    KelNum<bool> fShowGrid { false };
    KelNum<short> fGridWidth;
    KelNum<short> fGridHeight;
    KelNum<int> fCurrentDialogType;
    KelNum<bool> fShowLayoutHints { true };

    // The container in rearrange mode as the record last named it; not
    // owned, valid only between notifications.
    KelContainer* fRRContainer { nullptr };
    // The tables a simulation uses; owned.
    KelTypedSeq* fSimulateList { nullptr };
    // The conversion of a dialog of the other kind while it is tested.
    KelRef<KelConvertDialog> fConvertDialog;

    // Runs the test dialog's modal loop; the tests script it.
    static KelHookSlot<void (*)(KelDialog* dialog)> fModalLoopFunc;
    // Writes, compiles and shows the Java test of a view; the code
    // generators sit above this layer and fill it.
    static KelHookSlot<void (*)(const KelAtom& viewName, KelConnectionDescriptor& descriptor,
                                const KelAtom& shownName)>
        fJavaAppletFunc;

protected:
    // Whether the dialog's top view is among the selected views.
    bool selectHasEmbeddedView();

    void simulateObject(KelObject* object, KelDialogArg& arg);
    bool prepareJavaSimulate(KelAtom& viewName, KelMetaObject* meta, KelConvertDialogType kind);
    void closeJavaSimulate();

private:
    void attachProbes();
    void detachProbes();
    void selectionProbe(KelProbeObject*);
    void showGridProbe(KelProbeObject*);
    void layoutHintProbe(KelProbeObject*);

    long selectedCount() const;
    KelView* selectedView(long index) const;
    KelViewTracker* tracker(long index) const;
    void invalidateTracker(KelViewTracker* tracker);
    // The view whose grid the grid toggle shows: the one selected
    // container, else the common parent of the selection.
    KelContainer* gridTarget() const;
    // The new group view for a dialog of the kind the rearranging shell
    // shows; null (after a beep) when none can be made.
    KelContainer* newGroup(const char* javaClass, bool box);
    void insertGroup(KelContainer* group, bool box);

    bool fProbesAttached { false };
    // The class of the dialog under test, which a conversion reads.
    KelAtom fSimulateClass;
    // The temporary dialog elements of a converted test, with their classes.
    std::vector<std::pair<KelRef<KelClassEl>, KelRef<KelDialogEl>>> fSimulateDialogs;

    // What both tests find out about the dialog being edited; false after
    // the refusal was shown.
    struct SimulateTarget;
    bool prepareSimulate(SimulateTarget& target, bool java);
    // Puts the builder back as it was before a native test, however it
    // ended.
    void endNativeSimulate();

    static bool fIsSimulating;
};
