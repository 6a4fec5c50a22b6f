// The style toolbar. KelStyleTool follows the layout editor's selection and
// shows the style the selected views name; choosing a style in its list
// applies it, the font, colour and size controls override one attribute
// for the selected views alone (each gets a style instance of its own), and
// a name typed into the list makes a new style from the selection. For one
// view with overrides, confirming a style asks, through KelReapplyStyle,
// whether to redefine the style from the view or to drop the overrides.
#pragma once

#include "design/layouttl.hpp"

#include <color.hpp>
#include <colorobj.hpp>
#include <font.hpp>
#include <hookslot.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <string.hpp>
#include <signal.hpp>
#include <typedarray.hpp>

class KelContainer;
class KelData;
class KelObjectDataArray;
class KelStyle;
class KelView;

class KelReapplyStyle : public KelObject {
public:
    KelReapplyStyle() = default;
    KelReapplyStyle(const KelReapplyStyle& other);
    ~KelReapplyStyle() override;
    KelReapplyStyle& operator=(const KelReapplyStyle& other);

    KEL_GET_SDO(KelReapplyStyle)
    KEL_SET_EQUALTO(KelReapplyStyle)

    enum Choice : int { kelRedefine = 0, kelReapply = 1 };

    KelString fStyleName;
    KelNum<int> fDefine { 0 };
};

class KelStyleTool : public KelLayoutTool {
public:
    // Probes the rearrangement record and the tool's own fields, and fills
    // the two attribute lists.
    KelStyleTool();
    // Puts no probes.
    KelStyleTool(const KelStyleTool& other);
    ~KelStyleTool() override;
    KelStyleTool& operator=(const KelStyleTool& other);

    KEL_GET_SDO(KelStyleTool)
    KEL_SET_EQUALTO(KelStyleTool)

    // Binds the project style list and probes its selections and
    // insertions.
    void initStyleTool();

    // --- the probes' handlers
    void dialogSelectionChanged(KelSignal& signal);
    void colorListSelected(KelNum<long>& index);
    void numberListSelected(KelNum<long>& index);
    void numberChanged(KelNum<int>& number);
    void fontChanged(KelFontInfo& info);
    void colorChanged(KelColorObject& color);
    void styleListSelected(KelNum<long>& index);
    void styleListSuperSelected(KelNum<long>& index);
    void styleListAdded(KelNum<long>& index);

    // Marks the edited dialog's view connection and the file changed.
    void dirtyViewConnection();

    bool isUpdating() const { return fUpdating; }
    bool mixedStyles() const { return fMixedStyles; }
    KelContainer* selectedContainer() const { return fSelectedContainer; }
    KelObjectDataArray* styleList() const { return fStyleList.operator->(); }

    // The list goes (its project's styles adapter dies): every tool bound
    // to it lets go first, so that no tool reaches a list that is no more.
    static void forgetStyleList(const KelObjectDataArray* list);

    // The "Reapply Style" dialog: its reason (0 OK, 2 Cancel) with the
    // choice in the object. Opens "Reapply Style View" and waits.
    static KelHookSlot<int (*)(KelReapplyStyle& choice)> fReapplyDialogFunc;

    // --- published fields, in this order
    // The project style list the toolbar's combo box shows. Not owned: the
    // list is a member of the project's styles adapter, which tells the
    // tools before it goes.
    KelRef<KelObjectDataArray> fStyleList;
    KelFontInfo fFont;
    KelNum<bool> fShowBorder { false };
    KelNum<bool> fShowBorderHeight { false };
    KelNum<bool> fShowFilled { false };
    KelNum<bool> fShowFilledHeight { false };
    KelNum<bool> fShowMargin { false };
    KelNum<bool> fShowTitle { false };
    KelNum<bool> fShowInternalMargin { false };
    KelNum<bool> fShowSelect { false };
    KelNum<int> fJustification { 0 };
    KelColorObject fColor;
    KelNum<int> fNumber { 0 };
    KelPrimitiveArray<KelString> fColorList;
    KelPrimitiveArray<KelString> fNumberList;
    KelPrimitiveArray<KelString> field1;
    KelPrimitiveArray<KelString> field2;

protected:
    void getFont(KelFontInfo& info);
    KelColor getColor(long index);
    int getNumber(long index);
    void overrideAttribute(const KelAtom& attribute, KelData& value);
    static KelAtom atomFromColorIndex(long index);
    static KelAtom atomFromNumberIndex(long index);

private:
    void attachProbes();
    void detachProbes();
    void detachListProbes();
    long selectedCount() const;
    KelView* selectedView(long index) const;
    // Entry 0 of both attribute lists and the font, without overriding.
    void showDefaults();

    void selectionProbe(KelProbeObject*);
    void numberProbe(KelProbeObject*);
    void fontProbe(KelProbeObject*);
    void colorProbe(KelProbeObject*);
    void colorListProbe(KelProbeObject*);
    void numberListProbe(KelProbeObject*);
    void styleSelectedProbe(KelProbeObject*);
    void styleSuperSelectedProbe(KelProbeObject*);
    void styleAddedProbe(KelProbeObject*);

    bool fStyleJustAdded { false };
    KelContainer* fSelectedContainer { nullptr };
    bool fMixedStyles { false };
    bool fUpdating { false };
    bool fProbesOn { false };
};
