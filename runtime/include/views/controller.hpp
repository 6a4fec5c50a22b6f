// Controllers: the objects that own and drive one native window hosted in
// a controller view. The root answers the defaults and makes no window;
// KelMFCController makes a window object of a named class-library class
// and its window under a registered window class; KelOcxController hosts
// an ActiveX control named by class id or program id. A controller does
// the run-time rearranging of its view as a view does by default.
#pragma once

#include <color.hpp>
#include <ddrop.hpp>
#include <inputinfo.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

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
