// Controller views: the views that place a controller's native window in
// the view tree. The description names the controller's class, the
// class-library window class and the registered window class; mapping
// makes the window and subclasses it and every window below it, so that
// the view sees their messages first and hands notifications back to the
// child windows they concern. KelJavaControllerView holds a Java object
// whose surrogate window stands in the Java control's place.
#pragma once

#include <controller.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <javaobj.hpp>

class KelControllerView : public KelView, public KelBridge {
public:
    KelControllerView();
    // The fields; the copy gets a controller of its own with the source's
    // controller's properties.
    KelControllerView(const KelControllerView& other);
    KelControllerView& operator=(const KelControllerView& other);
    // The windows' procedures are put back before the controller goes.
    ~KelControllerView() override;

    KEL_GET_SDO(KelControllerView)
    KEL_SET_EQUALTO(KelControllerView)

    // --- the view's operations it replaces
    using KelView::getProperties;
    KelTable& getProperties(bool editing) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& properties, KelTable& local, bool editing) override;
    KelTable* localProperties() override;
    KelString getPrettyName() override;
    long minDrawableWidth() override { return fMinWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long minDrawableHeight() override { return fMinHeight; }
    long maxDrawableHeight() override { return fMaxHeight; }
    long desiredDrawableWidth() override { return fMinWidth; }
    long desiredDrawableHeight() override { return fMinHeight; }
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override;
    bool canPreemptInput() override { return true; }
    // The drag-and-drop operations are the controller's; without one, the
    // view's own.
    KelDragState getDragDropState(const KelMouseInfo& info) override;
    void dragMouseEvent(const KelMouseInfo& info) override;
    bool initiateDragCommand(const KelMouseInfo& info) override;
    void terminateDragCommand(KelDragDropData& data) override;
    bool initiateKeyCommand(KelKeyInfo& info) override;
    bool initiateStretchCommand(const KelMouseInfo& info, KelRectPos position) override;
    void getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                            bool multiple) override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    bool undoDrop(KelDragDropData& data) override;
    KelObject* getParentObjectAndIndexesFromPoint(KelPoint point, long& row, long& column,
                                                  KelObject*& object) override;
    void drawDropHint(KelDragDropData& data, bool atCurrentPoint) override;
    // Reflects the WM_CTLCOLOR... messages only.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;

    // --- the controller view's own virtual operations, in this order
    // The controller's; the root's defaults without one.
    virtual bool getSizeIsCharBased();
    virtual long getDefMinWidth();
    virtual long getDefMaxWidth();
    virtual long getDefMinHeight();
    virtual long getDefMaxHeight();
    // A message of a subclassed window; always true, with the answer in
    // `result`. Inner windows keep their messages unless the view is
    // rearranged.
    virtual bool preHandleEvent(long& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The stored form writes the four sizes with the controller's
    // defaults; the sheet's size property object is not built here.
    virtual void setupSizeProperty(KelTable& table, bool editing);
    // WS_CHILD | WS_VISIBLE, and WS_BORDER with the border on.
    using KelView::getWindowStyle;
    virtual unsigned long getWindowStyle();
    // With the Windows 95 interface: WS_EX_CLIENTEDGE for the client edge,
    // WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME for the window edge; else 0.
    virtual unsigned long getWindowStyleEx();

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    KelObject* getControllerObject() override;

    KelController* getController() const { return fController; }
    bool getClientEdge() const { return fClientEdge; }
    bool getWindowEdge() const { return fWindowEdge; }
    const KelAtom& getControllerClass() const { return fControllerClass; }
    const KelAtom& getMFCClass() const { return fMFCClass; }
    const KelAtom& getWindowClass() const { return fWindowClass; }

    // The subclassed windows' procedure.
    static LRESULT CALLBACK subclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The registered "KEL_ATTACH_CONTROLLER" (lParam: the controller).
    static UINT attachControllerMessage();

protected:
    // The child window the notification concerns handles it as a reflected
    // message: only a window of this process below the view's own window,
    // with a permanent window object.
    bool reflectMsg(long& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void subclassWindows(HWND window);
    void unsubclassWindows(HWND window);
    // Makes the controller the controller class names (a KelMFCController
    // when it names none that is a controller), and its window object;
    // copies the source's properties when one is given.
    void setupController(KelController* source);
    void copyFields(const KelControllerView& other);
    // The four sizes, with the defaults for those the table lacks.
    void readSizes(KelTable& properties);
    // While the sheet edits a view with a window: its border and edges.
    void applyEditedFrame(bool editing);
    // The window is the view's own window or lies below it.
    bool isMapped(HWND window);

    bool fClientEdge { true };
    bool fWindowEdge { false };
    long fMinWidth { 10 };
    long fMaxWidth { 10000 };
    long fMinHeight { 10 };
    long fMaxHeight { 10000 };
    KelAtom fControllerClass;
    KelAtom fMFCClass;
    KelAtom fWindowClass;
    KelRef<KelController> fController;
    // The class name the controller was made for: a name that gave the
    // default controller does not make a new one at every configuration.
    KelAtom fControllerMadeFor;
};

class KelJavaControllerView : public KelControllerView {
public:
    KelJavaControllerView();
    KelJavaControllerView(const KelJavaControllerView& other);
    KelJavaControllerView& operator=(const KelJavaControllerView& other);
    ~KelJavaControllerView() override;

    KEL_GET_SDO(KelJavaControllerView)
    KEL_SET_EQUALTO(KelJavaControllerView)

    using KelView::getProperties;
    KelTable& getProperties(bool editing) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& properties, KelTable& local, bool editing) override;
    // The Java object's pretty name; the interactor name when it has none.
    KelString getPrettyName() override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    bool getSizeIsCharBased() override { return false; }
    long getDefMinWidth() override { return 10; }
    long getDefMaxWidth() override { return 10000; }
    long getDefMinHeight() override { return 10; }
    long getDefMaxHeight() override { return 10000; }

    KelInteractor* getInteractor() override { return this; }
    KelObject* getControllerObject() override;

    KelJavaObject* getJavaObject() const { return fJavaObject; }

protected:
    void setupJavaControl(KelJavaObject* source);

    KelAtom fSurrogateClass;
    KelAtom fJavaClassName;
    KelAtom fJavaPackageName;
    KelRef<KelJavaObject> fJavaObject;
    KelAtom fJavaObjectMadeFor;
    // The Java object's surrogate window object, which the view owns.
    CWnd* fSurrogateWindow { nullptr };
};
