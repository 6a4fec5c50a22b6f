// KelMLI ("MDI Client Area"): the view that stands for the client area of a
// multi-document frame. It owns the native MDI client window, shows one MDI
// child window for every element of the array bound to it, keeps the
// array's selection and the active child in step, and offers the window
// commands (cascade, tile, arrange icons). The MDI frame finds it among its
// content when it makes its client area; the children are shells of type
// "KelMDIChildView" whose container parent is the list.
#pragma once

#include <containe.hpp>
#include <kelref.hpp>
#include <shell.hpp>
#include <strtype.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

#include <platform/afx_wnd.hpp>

class KelBaseArray;
class KelDataObject;
class KelDialog;
class KelMDIClientWnd;
class KelObject;

// What the list asks of the documents and of the multi-document framework,
// which lie above it: slots their layer fills as the library loads. The
// defaults answer as a program without documents whose framework is not a
// multi-document one.
struct KelMDIDocumentLinks {
    // Whether the object is a document ("KelDoc" or derived).
    bool (*isDocument)(KelObject* object) { nullptr };
    // The document's view for a new window, and that window's title.
    KelAtom (*defaultView)(KelObject* document) { nullptr };
    KelString (*nextTitle)(KelObject* document) { nullptr };
    void (*addDialog)(KelObject* document, KelDialog* dialog) { nullptr };
    void (*dialogClosed)(KelObject* document, KelDialog* dialog) { nullptr };
    // The main framework's childMDIViewClosing: false when the main
    // framework is no multi-document framework (`answered` is then not
    // touched), else true with its answer in `mayClose`.
    bool (*childMDIViewClosing)(KelObject* object, bool& mayClose) { nullptr };
};
KelMDIDocumentLinks& kelMDIDocumentLinks();

// The close check every MDI child of the list gets: true while the builder
// simulates; else the multi-document framework's childMDIViewClosing, after
// which a closing document hears dialogClosed. Under a framework that is
// not multi-document the child may close.
bool kelValidateMDIChildClose(void* data, KelDialog* dialog, KelObject* object, KelDialogReason reason);

class KelMLI : public KelContainer, public KelBridge {
public:
    KelMLI();
    // The container and bridge parts, the array, the scroll bars, both
    // busy flags and the default-size flag; the window list name, the
    // child being made and the edges start anew.
    KelMLI(const KelMLI& other);
    KelMLI& operator=(const KelMLI& other);
    // Closes every child without telling the array.
    ~KelMLI() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelMLI)
    KEL_GET_SDO(KelMLI)
    KEL_SET_EQUALTO(KelMLI)

    // --- the view's operations it overrides
    using KelContainer::getProperties;
    KelTable& getProperties(bool forSheet) override;
    bool isEmbeddedView(bool) override { return true; }
    KelBridge* getBridge() override { return this; }
    using KelContainer::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool reapply) override;
    KelString getPrettyName() override;
    // The bounds and the window's place, whatever the other arguments say.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    // The child holding the view is redrawn; the list lays out no child.
    void requestNewBounds(KelView* view, bool fromParent) override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override;
    // The native window paints itself.
    void draw(KelRect) override { }
    using KelContainer::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* editors, KelTypedSeq* environment) override;
    using KelContainer::unmapParent;
    void unmapParent() override;
    KelView* getViewFromPoint(KelPoint& point, bool deep) override { return KelContainer::getViewFromPoint(point, deep); }
    bool canReceiveFocus() override { return false; }
    bool rrMightAcceptDrop(KelDragDropData&) override { return false; }
    using KelContainer::deleteChild;
    // A child that closes by itself takes its element out of the array.
    KelRef<KelView> deleteChild(KelRef<KelView> child) override;
    bool canAcceptChild(KelRef<KelView>, long, long, bool, long) override { return false; }

    // --- its own, in slot order
    virtual void removeAll();
    virtual void select(long index, bool isSelected);
    virtual void cascade();
    virtual void tileHorizontal();
    virtual void tileVertical();
    virtual void arrangeIcons();
    // A child window became active: its element becomes the array's
    // selection.
    virtual void childSelected(KelRef<KelShell>& shell);

    // --- the bridge part
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;
    KelData getData() override;
    void sendToEditor(const KelData& value, bool echo) override { KelBridge::sendToEditor(value, echo); }

    // --- the array's calls
    void invalidate(KelBaseArray& array);
    void insert(long index, KelDataObject& element);
    void remove(long index);

    // --- the children
    KelRef<KelShell> getActiveChild();
    long getChildIndexFromShell(KelRef<KelShell> shell);
    void selectChild(KelRef<KelShell> shell);
    using KelContainer::selectChild;
    KelRef<KelShell> getCurrentCreatedChild() const { return fCurrentCreatedChild; }
    void setCurrentCreatedChild(KelRef<KelShell> shell) { fCurrentCreatedChild = shell; }
    bool useDefaultMDIChildSize() const { return fUseDefaultMDIChildSize; }
    void useDefaultMDIChildSize(bool on) { fUseDefaultMDIChildSize = on; }

    // --- settings the frame reads
    long getScrollBarStyle() const { return long(fScrollBarStyle); }
    const KelAtom& getWindowListName() const { return fWindowListName; }
    bool getClientEdge() const { return fClientEdge; }
    bool getWindowEdge() const { return fWindowEdge; }
    KelBaseArray* getArray() const { return fArray; }
    // The client window (an MDI client, or a plain window under a frame
    // that is no MDI frame); null before mapping.
    HWND getClientWindow() const;

protected:
    KelBaseArray* fArray { nullptr };
    KelScrollBarStyle fScrollBarStyle { KelScrollBarStyle(0) };
    KelRef<KelShell> fCurrentCreatedChild;
    KelAtom fWindowListName;
    bool fRemoving { false };
    bool fUpdatingArray { false };
    bool fClientEdge { true };
    bool fWindowEdge { false };
    bool fUseDefaultMDIChildSize { true };

private:
    void copyList(const KelMLI& other);
    void setEdges();
    KelMDIClientWnd* fClient { nullptr };
};

// The list's window: it takes over the client window the MDI frame made
// (or, in the builder, makes its own) and keeps it on the list's bounds.
class KelMDIClientWnd : public KelView, public CWnd {
public:
    explicit KelMDIClientWnd(KelMLI* list) : fMLI(list) { }

    KEL_IMPLEMENT_NEW_DELETE_PO(KelMDIClientWnd)

    // Only into a metafile, as a plain view of its own colour.
    void draw(KelRect area) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    WNDPROC* GetSuperWndProcAddr() override;

    KelMLI* fMLI;
};
