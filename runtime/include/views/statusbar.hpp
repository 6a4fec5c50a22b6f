// KelStatusBar, the frame's native status bar as a view: one pane per
// indicator of an array of KelStatusIndicator objects. The status object
// that owns the array drives the bar through its reflective functions; at
// idle time the bar refreshes the standard panes itself (the message pane
// and the key indicators) and names, in fCurrentCommandID, every other pane
// it is about to update, so that the status object can supply its text.
#pragma once

#include <kelnum.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_frame.hpp>

class KelBaseArray;
class KelDataObject;
class KelShell;
class KelStatusIndicator;

// What the bar asks of its shell, which stands above the bar's layer: the
// frame layer answers as the library loads (the shell's brief help comes
// through the input links).
struct KelStatusBarLinks {
    bool (*shellIsRearranging)(KelShell* shell);
};
KelStatusBarLinks& kelStatusBarLinks();

class KelStatusBar : public KelView, public CStatusBar {
    DECLARE_DYNAMIC(KelStatusBar)
public:
    KelStatusBar();
    // The view part; the copy has no window, no shell and no array.
    KelStatusBar(const KelStatusBar& other);
    // The view part only, under a compressor on the bar.
    KelStatusBar& operator=(const KelStatusBar& other);
    ~KelStatusBar() override;

    KEL_GET_SDO(KelStatusBar)
    KEL_SET_EQUALTO(KelStatusBar)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelStatusBar)

    // --- reflective: what the status object's array tells the bar. A
    // negative index does nothing; a change of length rebuilds every pane.
    void removeIndicator(long index);
    // The pane keeps its identifier and takes the indicator's style, width
    // and text. Nothing without an array or for another class of object.
    void setIndicator(long index, KelDataObject& indicator);
    void insertIndicator(long index, KelDataObject& indicator);
    // By pane identifier: the pane and the indicator at the same index. An
    // identifier no pane has, or a bar without an array, changes nothing.
    void setStyle(int id, int style);
    void setText(int id, const KelString& text);
    // The pane keeps its identifier and style.
    void setWidth(int id, int width);
    // Remembers the array (not owned) and rebuilds every pane from it.
    void invalidate(KelBaseArray& array);
    void removeAll();
    void setEnabled(int id, bool enabled);

    // --- the panes
    // One pane per element of the array; false when the panes cannot be
    // allocated or a pane refuses its text (the panes made so far stay).
    bool setIndicatorList(KelBaseArray& array);
    // The standard text of a standard identifier (the message pane's is the
    // shell's shared brief help); `text` stays as it is for another one.
    void getDefaultText(int id, KelString& text);
    // 0 (the message pane) and the CAP, NUM, SCRL and KANA indicators.
    bool isDefaultId(int id);
    // A key indicator is enabled while its key's state has the key's bit;
    // the message pane shows the owning shell's own brief help when it uses
    // one, else the shared one.
    void setDefaultValue(int id);
    // At idle time: the standard panes that use their defaults refresh
    // themselves, every other pane is named in fCurrentCommandID; nothing
    // without an array or while the shell is being rearranged.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The pane being updated at idle time: its probes let the status
    // object set that pane.
    KelNum<long> fCurrentCommandID { 0L };
    // The shell that owns the bar; it records itself when it makes the bar.
    KelShell* fShell { nullptr };
    // The array last given to invalidate; the status object owns it.
    KelBaseArray* fIndicators { nullptr };

private:
    // The indicator of element `index`; null without an array, outside
    // it, or for an element of another class.
    static KelStatusIndicator* indicatorAt(KelBaseArray* array, long index);
    // Applies to the pane of `id` and its indicator, when the array has
    // one at the pane's index.
    template <class Apply>
    void withPane(int id, Apply apply);
    void rebuild();
};
