// Controllers and the controller views that place their native windows in
// the view tree. A controller owns and drives one window: the root answers
// the defaults and makes no window; KelMFCController makes a window object
// of a named class-library class and its window under a registered window
// class; KelOcxController hosts an ActiveX control named by class id or
// program id. A controller does the run-time rearranging of its view as a
// view does by default.
//
// A controller view reads its controller's class, the class-library window
// class and the registered window class from its description; mapping
// makes the window and subclasses it and every window below it, so that
// the view sees their messages first and hands notifications back to the
// child windows they concern. KelJavaControllerView holds a Java object
// whose surrogate window stands in the Java control's place.
#pragma once

#include <color.hpp>
#include <ddrop.hpp>
#include <inputinfo.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <javaobj.hpp>

#include <platform/afx_geometry.hpp>
#include <platform/unknown.hpp>

class CWnd;
class KelControllerView;
class KelCursor;
class KelStyle;
class KelTable;

class KelController : public KelObject {
public:
    KelController() = default;
    // The object part only: the view, the window class name and any window
    // stay the new controller's own.
    KelController(const KelController& other) : KelObject(other) { }
    KelController& operator=(const KelController& other);
    ~KelController() override;

    KEL_GET_SDO(KelController)
    KEL_SET_EQUALTO(KelController)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // --- the controller's virtual operations, in the order of its table
    // The view is not counted: it owns the controller.
    virtual void setView(KelControllerView* view);
    virtual KelControllerView* getView();
    // Nothing here.
    virtual void getProperties(KelTable& table, bool editing);
    virtual void setProperties(KelTable& properties, KelTable& local, bool editing);
    virtual bool getSizeIsCharBased();
    virtual long getDefMinWidth();
    virtual long getDefMaxWidth();
    virtual long getDefMinHeight();
    virtual long getDefMaxHeight();
    // The interactor name of the view; empty without one.
    virtual KelString getPrettyName();
    // The text is not copied: the view keeps the atom it belongs to.
    virtual void setWindowClassName(const char* name);
    virtual const char* getWindowClassName();
    // Null: the root makes no window object.
    virtual CWnd* createCwnd(const KelAtom& className);
    // 0: no window made.
    virtual int createWindow(CWnd& parent, CRect& rect, CWnd& window);
    // The view's style; null without a view.
    virtual KelStyle* getStyle();
    virtual KelDragState getDragDropState(const KelMouseInfo& info);
    virtual void dragMouseEvent(const KelMouseInfo& info);
    virtual bool initiateDragCommand(const KelMouseInfo& info);
    virtual void terminateDragCommand(KelDragDropData& data);
    virtual bool initiateKeyCommand(const KelKeyInfo& key);
    // Beeps and answers false unless the rearrange initiator has exactly
    // one selected child.
    virtual bool initiateStretchCommand(const KelMouseInfo& info, KelRectPos position);
    virtual void getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                    bool multiple);
    virtual void getDragDropData(KelDragDropData& data);
    virtual void removeDragDropData(KelDragDropData& data);
    virtual bool isDragSource(KelDragDropData& data);
    // The dragged view's data type is the view's, or derives from it.
    virtual bool mightAcceptDrop(KelDragDropData& data);
    virtual bool acceptDrop(KelDragDropData& data);
    virtual bool undoDrop(KelDragDropData& data);
    // Both indexes -1; the view's parent object, also answered.
    virtual KelObject* getParentObjectAndIndexesFromPoint(const KelPoint& point, long& row, long& column,
                                                          KelObject*& object);
    virtual void drawDropHint(KelDragDropData& data, bool atCurrentPoint);
    // The root has no window object: null, and setting is ignored.
    virtual CWnd* getCWnd();
    virtual void setCWnd(CWnd* window);

protected:
    // The view's; 0 without a view.
    virtual unsigned long getWindowStyle();
    virtual unsigned long getWindowStyleEx();

private:
    KelControllerView* fView { nullptr };
    const char* fWindowClassName { nullptr };
};

class KelMFCController : public KelController {
public:
    KelMFCController() = default;
    KelMFCController(const KelMFCController& other) : KelController(other) { }
    KelMFCController& operator=(const KelMFCController& other);
    // Deletes the window object, and with it its window.
    ~KelMFCController() override;

    KEL_GET_SDO(KelMFCController)
    KEL_SET_EQUALTO(KelMFCController)

    void getProperties(KelTable& table, bool editing) override;
    void setProperties(KelTable& properties, KelTable& local, bool editing) override;
    // An object of the class-library window class of that name, found
    // among the views library's classes and then those of every extension
    // library; a plain CWnd for a name that names no such class, a class
    // that is no window class or one that cannot be made by name. The
    // controller owns it.
    CWnd* createCwnd(const KelAtom& className) override;
    // The window of `window` under the window class name, named " ", with
    // the view's address as its identifier; the class library's answer.
    int createWindow(CWnd& parent, CRect& rect, CWnd& window) override;
    CWnd* getCWnd() override { return fWindow; }
    // Takes ownership; a different window object it held goes.
    void setCWnd(CWnd* window) override;

protected:
    using KelController::getWindowStyle;
    using KelController::getWindowStyleEx;
    // --- the MFC controller's own virtual operation
    virtual const char* getWindowName();

private:
    CWnd* fWindow { nullptr };
};

class KelOcxController : public KelMFCController {
public:
    KelOcxController() = default;
    KelOcxController(const KelOcxController& other) : KelMFCController(other) { }
    KelOcxController& operator=(const KelOcxController& other);
    ~KelOcxController() override;

    KEL_GET_SDO(KelOcxController)
    KEL_SET_EQUALTO(KelOcxController)

    // The control the window class name names by class id or program id,
    // hosted in `window`; 0, nothing tried, when the name gives no class id.
    int createWindow(CWnd& parent, CRect& rect, CWnd& window) override;

    // --- the ActiveX controller's own virtual operations
    // The class id of the window class name (class-id or program-id form).
    virtual long getClassID(GUID& id);
    // Adds the bits to the window's extended style.
    virtual void initWindowStyleEx(unsigned long bits);
};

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
    // The four sizes, with the defaults for those the table lacks; an
    // edited sheet's through the size property object its listing made.
    void readSizes(KelTable& properties, bool editing);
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
