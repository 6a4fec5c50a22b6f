// KelShell, the view at the top of every tree of views: the window that a
// dialog, a frame or a docked bar shows. A one-shot container whose child,
// the main view, is the dialog's content; the shell keeps what belongs to
// the window: border and caption, modality, what closing means, the
// callbacks of the dialog request, the editor of the edited object, the
// menu bar, the status bar, the docking manager, the accelerators, the
// default button, the remembered focus and the stored window placement.
// It never makes a window itself: the frame classes, which derive from a
// class-library window and the shell, make it in doMapping and give every
// window message to handleEvent first.
#pragma once

#include <dialog.hpp>
#include <icon.hpp>
#include <iterate.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <oneshot.hpp>
#include <seq.hpp>
#include <signal.hpp>
#include <statusbar.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/window.hpp>

#include <vector>

class CPoint;
class CRect;
class KelControlBarView;
class KelDockViewManager;
class KelEditor;
class KelIcon;
class KelMenuBar;
class KelRegistryTable;
class KelStatusBar;
class KelClient;
struct TOOLINFO;

// What performViewAction does to the view it finds.
enum KelViewAction : int {
    kelViewActionSelect = 0,
    kelViewActionEnable = 1,
    kelViewActionShow = 2,
    kelViewActionFind = 3,
};

class KelShell : public KelOneShot {
public:
    using DoneCallback = void (*)(void* data, KelObject* object, KelDialogReason reason);
    using ValidateCallback = bool (*)(void* data, KelDialog* dialog, KelObject* object, KelDialogReason reason);

    KelShell();
    // The settings; the menu bar is duplicated, and the status bar, the
    // editor, the default buttons and the focus view start empty.
    KelShell(const KelShell& other);
    // The same under one change notice, and the artifact window too.
    KelShell& operator=(const KelShell& other);
    // Confirms or cancels (by the pending close message) a shell that was
    // never closed, and quits the application when it was to on closing.
    ~KelShell() override;

    KEL_GET_SDO(KelShell)
    KEL_SET_EQUALTO(KelShell)

    // --- exposed fields
    KelNum<bool> topLevel { false };
    KelNum<bool> numLock { false };
    KelNum<bool> capsLock { false };
    KelNum<bool> scrollLock { false };
    KelNum<bool> insertMode { false };
    KelNum<bool> readOnlyMode { false };
    KelString fLocalBriefHelp;
    static KelString briefHelp;

    // --- own virtual operations, in slot order
    virtual void showToolbar(KelControlBarView* bar, bool show, bool delay);
    virtual void enableDocking(unsigned long sides) { (void)sides; }
    virtual void barState(bool load) { (void)load; }
    virtual void setUpStatusBarControl();
    virtual void computeLayout(bool force);
    virtual void mapPopupParent(const KelRef<KelShell>& parent);
    virtual void getDockClientRect(CRect& rect);
    virtual void getDockRectDimensions(KelPoint& size);
    virtual void getDockEmbeddedRect(KelRect& rect, bool sizesOnly);
    virtual void bringToTop(bool activate);
    virtual void setTitle(const KelAtom& title);
    // The view's title, given to the window too.
    void setTitle(const KelString& title) override;
    // Active: the shell the user works in, its accelerators the current
    // input list. Inactive: the focus view is remembered.
    virtual void windowActivated(bool active);
    // The shell holds its bar: one handed over may be let go at once. The
    // menus layer holds the count (the layers below read the bar plainly).
    virtual KelRef<KelMenuBar> getMenu();
    // Unmaps the bar held before.
    virtual void setMenu(KelRef<KelMenuBar> bar);
    virtual void setUpStatusBar();
    virtual KelAtom getMenuName() { return fMenuName; }
    virtual void setModality(KelModality modality);
    // The edited class name, "::" and the interactor name.
    virtual KelString getWindowName();
    virtual bool canSaveWindowPos();
    virtual void setupModal(KelModality modality);
    virtual void shutDownModal(KelModality modality);
    // Empty: the frame classes make their window in it.
    virtual void doMapping(const KelRef<KelShell>& parentShell, const KelRef<KelContainer>& container,
                           KelTypedSeq* editors, KelTypedSeq* environment);
    virtual void cancel();
    virtual void apply();
    virtual void confirm();
    virtual void recomputeWindowStyles();
    virtual void adjustWindowRect(unsigned long& style, unsigned long& exStyle);
    virtual bool adjustBorderSizes();

    // --- inherited operations the shell answers
    using KelView::getProperties;
    KelTable& getProperties(bool forSheet) override;
    using KelContainer::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool reapply) override;
    void reorderTabOrder(KelInteractor* view, short order) override;
    KelSeq* getAccTable() override { return &fAccelerators; }
    using KelContainer::state;
    bool state(KelInteractorState which, bool on) override;
    long getBorderThickness() override { return KelContainer::getBorderThickness(); }
    long getMarginWidth() override { return KelContainer::getMarginWidth(); }
    long getMarginHeight() override { return KelContainer::getMarginHeight(); }
    void enableToolTips(bool on) override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* view, bool quiet) override;
    void draw(KelRect area) override;
    void drawNonClient(KelRect area) override;
    using KelContainer::mapParent;
    void mapParent(KelContainer* container, KelTypedSeq* editors, KelTypedSeq* environment) override;
    void unmapParent() override;
    // Itself, or with `top` and a parent, the parent's outermost shell.
    KelShell* getShell(bool top) override;
    KelView* getViewFromPoint(KelPoint& point, bool deepest) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    // A shell nested in a container is selected as one piece.
    KelRef<KelView> selectChild(KelPoint point) override;
    // At the first corner; the rest is not used.
    KelRef<KelView> selectChild(long x1, long y1, long x2, long y2, KelSeq* found) override;
    // The main view is the first child. Views offered beside it are kept
    // as a container keeps them (trees built by hand rely on it), rather
    // than handed into the main view as a one-shot would.
    long insertChild(KelRef<KelView> child, long index) override { return KelContainer::insertChild(child, index); }
    long insertChild(KelRef<KelView> child) override { return KelContainer::insertChild(child); }
    using KelContainer::insertChild;
    bool canAcceptChild(KelRef<KelView> child, long x, long y, bool copy, long count) override
    {
        return KelContainer::canAcceptChild(child, x, y, copy, count);
    }
    void adjustSize(long width, long height) override { KelContainer::adjustSize(width, height); }
    bool canBeTabTarget() override { return KelContainer::canBeTabTarget(); }

    // --- what the layers below ask of the shell too
    // The class of the edited object, else the one its main view's bridge
    // edits, else the one a view entry named; nil without any.
    KelAtom classNameEdited();
    // The generated Java of the shell's dialog is out of date (a Java
    // dialog's only).
    void setJavaDirtyBit();
    bool isMainBuildView() const { return fIsMainBuildView; }
    // The next free tab number goes to the view.
    void setNextTabOrderOn(KelRef<KelView> view);
    // The class library's tool-tip hit test of the shell's views: the view
    // under the point as a tool, its address as the answer; -1 for none.
    int toolHitTest(CPoint point, TOOLINFO* info);
    // The view in the dialog that shows `fieldName` of `object` (with the
    // title, unless nil), its selection, enabled or shown state set to
    // `value`; kelViewActionFind only finds. Empty when none matches.
    KelRef<KelView> performViewAction(KelRef<KelObject> object, KelAtom fieldName, KelAtom title,
                                      KelViewAction action, bool value);
    // The framework's registry table, at "Window Position" and the window
    // name when "Window Position" exists; a table of its own.
    KelRef<KelRegistryTable> getRegistryEntry();
    COleControlContainer* getControlContainer() override;
    void initControlContainer() override;

    // --- the dialog's object and callbacks
    void okView();
    void cancelView();
    void applyView();
    void help();
    KelRef<KelObject>& getClassEdited();
    // The class a started editing names when no editor or main view says.
    void setClassNameEdited(const KelAtom& name) { fClassNameEdited = name; }
    KelEditor* getEditor() const { return fEditor; }
    // The shell owns the editor from here on.
    void setEditor(KelEditor* editor);
    DoneCallback fDoneCallback { nullptr };
    DoneCallback fCloseCallback { nullptr };
    ValidateCallback fValidateCallback { nullptr };
    void* fCallbackData { nullptr };
    long getCallbackReason() const { return fCallbackReason; }
    void setCallbackReason(long reason) { fCallbackReason = reason; }

    // --- closing
    static void closeShell(KelShell*& shell, KelCloseType type);
    static void closeShell(KelRef<KelShell>& shell, KelCloseType type);
    static KelDialog* findDialogWithShell(KelShell* shell);
    static void removeDialogWithShell(KelShell* shell);
    KelCloseType getCloseType() const { return fCloseType; }
    void setCloseType(KelCloseType type) { fCloseType = type; }
    bool getShellIsManuallyClosed() const { return fShellIsManuallyClosed; }
    void setShellIsManuallyClosed(bool on) { fShellIsManuallyClosed = on; }
    bool getCancelKeyCancels() const { return fCancelKeyCancels; }
    void setCancelKeyCancels(bool on) { fCancelKeyCancels = on; }
    bool getCloseAppOnDelete() const { return fCloseAppOnDelete; }
    void setCloseAppOnDelete(bool on) { fCloseAppOnDelete = on; }
    bool closeAppOnDelete() const { return fCloseAppOnDelete; }
    void closeAppOnDelete(bool on) { fCloseAppOnDelete = on; }
    bool isClosing() const { return fClosing; }
    // Inside unmapParent, which takes the shell out of the main views
    // itself as it ends.
    bool isUnmapping() const { return fUnmapping; }
    // No static of the views names the shell any more: the current shell,
    // its accelerators, the focus view, the current and the selected view.
    void forgetScreenState();
    void forgetFocusView() { fFocusView = nullptr; }
    unsigned int getCloseMessage() const { return fCloseMessage; }

    // --- modality
    KelModality getModality() const { return fModality; }
    void setupModal() { setupModal(fModality); }
    void shutDownModal() { shutDownModal(fModality); }
    unsigned char getDisableCount() const { return fDisableCount; }

    // --- the main views: the shells the frame classes registered
    static long numMainViews();
    static KelShell* getMainView(long index);
    static KelShell* getMainView(KelObject* object);
    static long addMainView(KelShell* shell);
    static void removeMainView(long index);
    static void removeMainView(KelShell* shell);
    static long searchMainView(KelShell* shell);

    // --- the owner, the current shell and its accelerators
    KelShell* getOwnerShell() const { return fOwnerShell; }
    void setOwnerShell(KelShell* owner) { fOwnerShell = owner; }
    // The shell the user works in, held while it is; cleared as it closes
    // or unmaps.
    static KelRef<KelShell>& currentMainShellView();
    static KelSeq*& currentInputList();
    static long getTrackPopupMenuID() { return fTrackPopupMenuID; }
    static void setTrackPopupMenuID(long id) { fTrackPopupMenuID = id; }
    // Shells being rearranged show their tab numbers, or stop showing them.
    static void setDisplayTabOrder(bool on);
    static bool displayTabOrder;

    // --- window, styles and state
    void computeWindowStyle(unsigned long& style, unsigned long& exStyle);
    void clipChildren(bool on);
    void stylePropertiesChanged(KelStyle* style);
    // The shell's own handle, not a copy.
    KelRef<KelIcon>& getMinimizedIcon();
    void setMinimizedIcon(KelRef<KelIcon> icon);
    HWND getArtifactWindow() const { return fArtifactWindow; }
    void setArtifactWindow(HWND window) { fArtifactWindow = window; }
    KelDockViewManager* getDockViewManager() const { return fDockViewManager; }
    void setDockViewManager(KelDockViewManager* manager) { fDockViewManager = manager; }
    // "Can Dock Toolbars": the shell's frame takes docked bars.
    bool canDockToolbars() const { return fCanDockToolbars; }
    KelStatusBar* getStatusBar() const;
    KelAtom getStatusBarField() const { return fStatusBarField; }
    // The builder names the menu and the status field of a design shell as
    // its dialog's settings change.
    void setMenuName(const KelAtom& name) { fMenuName = name; }
    void setStatusBarField(const KelAtom& name) { fStatusBarField = name; }
    // The status bar's window goes and the shell lays itself out without it.
    void removeStatusBar();
    long getToolbarType() const { return fToolbarType; }
    long getBorderType() const { return fBorderType; }
    bool useLocalBriefHelp() const { return fUseLocalBriefHelp; }
    void useLocalBriefHelp(bool on) { fUseLocalBriefHelp = on; }
    // The text the status bar's first pane shows for this shell.
    KelString& briefHelpTarget() { return fUseLocalBriefHelp ? fLocalBriefHelp : briefHelp; }
    bool getSaveWindowPos() const { return fSaveWindowPos; }
    void setSaveWindowPos(bool on) { fSaveWindowPos = on; }
    bool getJavaDirtyBit() const { return fJavaDirty; }
    void clearJavaDirtyBit() { fJavaDirty = false; }
    long getFrameWidth() const { return fFrameWidth; }
    long getFrameHeight() const { return fFrameHeight; }

    // --- layout
    void recalcLayout();
    void adjustDimensions();
    void getEmbeddedViewRect(KelPoint& size, KelRect& rect);
    void updateShellWindow(KelRef<KelView>& mainView, KelTypedSeq* list);
    long calculateMinDimension(long limit, long& value);
    long calculateMaxDimension(long limit, long& value);
    void maximize(bool on);
    void minimize(bool on);
    void restore(bool on);
    bool isMaximized() { return fIsMaximized; }
    bool isMinimized() { return fIsMinimized; }
    // The minimised state, announced when the window is minimised and when
    // it is restored or maximised again.
    KelNum<bool>& minimizedFlag() { return fIsMinimized; }
    bool isRestored();
    bool fLayoutEnabled { true };
    bool fMapping { false };

    // --- the window placement under "Window Position"
    WINDOWPLACEMENT& getWindowPlacement(WINDOWPLACEMENT& placement);
    void setWindowPlacement(const WINDOWPLACEMENT& placement);
    bool windowPositionValid();
    static void getWindowPosition(const KelString& name, WINDOWPLACEMENT& placement, KelRegistryTable* table);
    static void setWindowPosition(const KelString& name, WINDOWPLACEMENT& placement, KelRegistryTable* table);
    static bool getRegWindowPlacement(const KelString& name, const KelRef<KelShell>& shell, KelRegistryTable* table,
                                      bool showPlainWhenMinimized, bool showNow);
    static void setRegWindowPlacement(const KelString& name, const KelRef<KelShell>& shell, KelRegistryTable* table);

    // --- the default button that Enter presses: the button the shell
    // names, and the one acting as default now. Plain pointers: the buttons
    // clear them as they leave the shell, and a view that goes is
    // forgotten by every shell.
    KelRef<KelView> getDefaultBtn() const { return KelRef<KelView>(fDefaultBtn); }
    KelRef<KelView> getCurrentDefaultBtn() const { return KelRef<KelView>(fCurrentDefaultBtn); }
    void setDefaultBtn(KelRef<KelView> button);
    // Empty gives the part back to the named default button.
    void setCurrentDefaultBtn(KelRef<KelView> button);
    short getNextTabNumber() const { return fNextTabNumber; }

    // --- signals
    KelSignal fAboutToMove;
    KelSignal fMoved;
    KelSignal fSized;
    KelSignal fDrawn;
    KelSignal fDestroyed;
    KelSignal fAboutToMinimize;
    static KelSignal fGlobalAboutToMove;
    static KelSignal fGlobalMoved;
    static KelSignal fGlobalSized;
    static KelNum<bool> fAppActive;

    // --- painting suppressed while a move or size loop resizes a window
    // with full-window dragging
    static bool fSizedDuringMove;
    static HWND fSizingWindow;
    static long fSkippedPaints;
    static bool fFullWindowDrag;
    static bool fInSizeMove;
    // Whether paints of `window` are to be left out: it is the sizing
    // window or lies inside it, and the loop has resized it.
    static bool paintIsSuppressed(HWND window);

    // Every shell alive, in the order made.
    static const std::vector<KelShell*>& liveShells();
    // The shells alive at the top of their trees, in the order made.
    static std::vector<KelShell*> topShells();
    // No shell keeps a view that goes as its default button or focus view.
    static void forgetView(KelView* view);
    // No shell keeps an unmapped view as its default button; the named one
    // takes the place of a current one that is unmapped.
    static void forgetButton(KelView* view);

protected:
    // Renumbers, then takes the next free number after the highest one.
    void findCurrentTabNumber();
    // Raises the shell's next tab number to the element view's tab number;
    // always true (the walk goes on).
    static bool tabOrderCurrent(void* element, void* shell, long index);

    KelRef<KelStatusBar> fStatusBar;
    // The one pane a bar shows in the builder.
    KelRef<KelObject> fDesignPanes;
    KelDockViewManager* fDockViewManager { nullptr };
    // Not counted: an owner that goes is forgotten (forgetView).
    KelShell* fOwnerShell { nullptr };
    KelAtom fMenuName;
    KelAtom fStatusBarField;
    KelEditor* fEditor { nullptr };
    bool fHasMenu { false };
    bool fCanDockToolbars { false };
    long fFrameWidth { 0 };
    long fFrameHeight { 0 };
    long fMinTrackWidth { 0 };
    long fMinTrackHeight { 0 };
    bool fShownOnce { true };
    unsigned char fDisableCount { 0 };
    // Counted for the shell by the menus layer (setMenu).
    KelMenuBar* fMenuBar { nullptr };
    KelSeq fAccelerators { 4, 4 };
    KelRect fNormalBounds;
    KelView* fDefaultBtn { nullptr };
    KelView* fCurrentDefaultBtn { nullptr };
    KelRef<KelView> fFocusView;
    long fCallbackReason { -1 };
    KelModality fModality { kelModelessModality };
    long fToolbarType { 0 };
    long fBorderType { 2 };
    KelCloseType fCloseType { kelCloseCancel };
    bool fTitleBar { false };
    bool fMinimizeButton { false };
    bool fMaximizeButton { false };
    bool fSystemMenu { false };
    bool fClosing { false };
    // The window was made through the shell's mapping (updateShellWindow):
    // the shell then sizes the window around its main view.
    bool fFramed { false };
    // A close message is posted and not yet handled.
    bool fClosePending { false };
    bool fUnmapping { false };
    bool fIsMainBuildView { false };
    bool fCloseAppOnDelete { false };
    bool fClipChildren { false };
    bool fShellIsManuallyClosed { false };
    bool fCancelKeyCancels { true };
    bool fUseLocalBriefHelp { false };
    bool fClientEdge { true };
    bool fWindowEdge { false };
    bool fSaveWindowPos { false };
    bool fUpdateOnOK { false };
    bool fRefreshOnCancel { false };
    KelNum<bool> fIsMaximized { false };
    KelNum<bool> fIsMinimized { false };
    KelNum<bool> fIsRestored { false };
    unsigned int fCloseMessage;
    KelRef<KelIcon> fMinimizedIcon;
    short fNextTabNumber { 0 };
    HWND fArtifactWindow { nullptr };
    static long fTrackPopupMenuID;

private:
    void copySettings(const KelShell& other);
    // The docked bars or the status bar take room around the main view.
    bool hasDockedSpace();
    // The status bar's height and whether it stands at the top.
    void statusBarPlace(long& height, bool& atTop);
    void updateStatusBarPanes();
    // doMapping, and what follows when it made no window.
    void mapInto(const KelRef<KelShell>& parentShell, const KelRef<KelContainer>& container, KelTypedSeq* editors,
                 KelTypedSeq* environment);
    // The check, then the close message posted once.
    void askToClose(long reason, unsigned int message, KelCloseType nativeType);
    void closeWith(long reason, unsigned int closeMessage);
    KelAtom fClassNameEdited;
    bool fJavaDirty { false };
};

// Walks the registered main shells, the most recently registered first.
class KelActiveShellIterator : public KelIterator {
public:
    KelActiveShellIterator() { reset(); }
    ~KelActiveShellIterator() override;

    bool isDone() override { return fPosition < 0; }
    void reset() override { fPosition = countItems() - 1; }
    void next() override { --fPosition; }
    void* getLowLevelCurrent() override { return static_cast<KelShell*>(getCurrent()); }
    long countItems() override { return KelShell::numMainViews(); }
    long currentIndex() override { return fPosition; }
    void setCurrentIndex(long index) override { fPosition = index; }

    // --- its own, in this order
    // Empty when done.
    virtual KelRef<KelShell> getCurrent();
    // Out of the main views; past the new end the walk starts again.
    virtual void removeCurrent();
    // Closed as its own close type says; the walk starts again.
    virtual void closeCurrent();
};

// The shell that owns the standard dialogs, and its window.
KelShell* kelActiveShell();
HWND kelActiveShellWindow();
// The object layer's "current dialog": the dialog of the active shell.
KelDialog* kelCurrentDialog(KelClient* client);
// The type name of the value a function-bound view edits, from the class
// that the nearest embedded view above it shows; nil for a view bound to
// an environment object or when the class or member is missing (the last
// two reported by message).
KelAtom kelGetArgTypeEdited(KelRef<KelView> view, const KelAtom& dataType, const KelAtom& fieldName);
