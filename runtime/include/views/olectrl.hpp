// KelOleControl: a hosted ActiveX control as a view with a window of its own.
// The control's meta-object (a class derived from "KelOleControl", named by
// the description's "OLE Type Name") describes it: fields and functions from
// its base indexes on are the control's properties and methods, reached by
// their "OLE memid"; those below are the view's own.
#pragma once

#include <geometry.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <probeobj.hpp>

#include <platform/afx_ole.hpp>

class KelOleControl : public KelView, public KelBridge, public CWnd {
    DECLARE_DYNAMIC(KelOleControl)
public:
    KelOleControl();
    // The view part, both stretch flags and the six sizes; no OLE class.
    KelOleControl(const KelOleControl& other);
    KelOleControl& operator=(const KelOleControl& other);
    ~KelOleControl() override;

    KEL_GET_SDO(KelOleControl)
    KEL_SET_EQUALTO(KelOleControl)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelOleControl)

    // --- the view's operations it overrides, in slot order
    KelProbeObject* getMemberFromIndex(long index) override;
    void setField(long index, const KelData& value) override;
    KelProbeObject* getField(long index, KelData& value) override;
    bool functionInvoke(long index, KelParameterList& list) override;
    long addFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener, unsigned short mask) override;
    bool removeFieldProbe(long field, KelProbeCallback method, KelProbeObject* listener) override;
    void removeFieldProbe(long field, long probeId) override;
    void fireFieldProbe(long field) override;
    using KelView::getProperties;
    KelTable& getProperties(bool forSheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::state;
    bool state(KelInteractorState which, bool value) override { return KelView::state(which, value); }
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        KelView::setBounds(bounds, move, resize, noInvalidate);
    }
    using KelView::setProperties;
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    long minDrawableWidth() override { return fStretchX ? fWidth.fMinimum : getFixedSize(true); }
    long maxDrawableWidth() override { return fStretchX ? fWidth.fMaximum : getFixedSize(true); }
    long desiredDrawableWidth() override { return fStretchX ? fWidth.fDesired : getFixedSize(true); }
    long minDrawableHeight() override { return fStretchY ? fHeight.fMinimum : getFixedSize(false); }
    long maxDrawableHeight() override { return fStretchY ? fHeight.fMaximum : getFixedSize(false); }
    long desiredDrawableHeight() override { return fStretchY ? fHeight.fDesired : getFixedSize(false); }
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* first, KelTypedSeq* second) override;
    using KelView::unmapParent;
    void unmapParent() override;

    // --- new virtual operations
    virtual long getFixedSize(bool horizontal) { return horizontal ? fWidth.fDesired : fHeight.fDesired; }
    long getProbeID(long field) const override;

    // --- the bridge's
    KelInteractor* getInteractor() override { return this; }

    // --- the window's
    // Only the control's event notifications; anything else answers false.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The class name and the title are not used: the control of GetClsid()
    // is made in the parent's control container.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    // Taken only when it describes a "KelOleControl".
    void setMetaObject(KelMetaObject* meta);
    KelMetaObject* getOleClass() const { return fOleClass; }
    // The class id that the OLE class's "OLE GUID" names (zero without one).
    const GUID& GetClsid();
    // The hosted control's dispatch interface; null while there is none.
    IDispatch* getIDispatch();
    // The member's entries; -1 without an OLE class, a property list or the
    // entry.
    long getFieldMemid(long index);
    long getFunctionMemid(long index);
    int getFieldVarType(long index);
    int getFieldBindable(long index);
    // The values that wait for the control window (null before the first).
    KelTable* getPendingValues() const { return fPending; }

    static WNDPROC& func() { return fFunc; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool ownField(long index);
    bool skippedType(long index);
    long entryOf(KelTable* list, long fallback);
    void fireMouse(DISPID id, AFX_EVENT& event, bool& handled);
    void writeFont(long memid, const KelData& value);
    void writePicture(long memid, const KelData& value);
    bool readInterface(long memid, REFIID iid, void** object);
    void readPicture(long memid, KelData& value);

    static WNDPROC fFunc;

    KelTable* fPending { nullptr };
    KelMetaObject* fOleClass { nullptr };
    KelGeometry fWidth { 10, 800, 100 };
    KelGeometry fHeight { 10, 800, 100 };
    bool fStretchX { true };
    bool fStretchY { true };
    KelProbeIDTable fProbes;
    long fProbeCount { 0 };
};
