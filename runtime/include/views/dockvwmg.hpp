// KelDockViewManager ("Dockable Window Manager"): turns an array of toolbar
// objects into dockable control bars around the frame that holds it. Like a
// list view it is bound to the array and follows it: an element inserted
// gets its bar, docked or floating where the toolbar object says; an element
// removed takes its bar down. It keeps the toolbar objects' show state in
// step with their bars. At design time it shows a small picture; at run
// time it takes no space and has no window of its own.
#pragma once

#include <kelref.hpp>
#include <usrview.hpp>
#include <viewsglue.hpp>

#include <bitmap.hpp>

class KelBaseArray;
class KelControlBarView;
class KelDataObject;
class KelObject;
class KelToolbarObject;

class KelDockViewManager : public KelUserView {
public:
    KelDockViewManager();
    // The array and both flags.
    KelDockViewManager(const KelDockViewManager& other);
    KelDockViewManager& operator=(const KelDockViewManager& other);
    ~KelDockViewManager() override;

    KEL_GET_SDO(KelDockViewManager)
    KEL_SET_EQUALTO(KelDockViewManager)

    // --- the view's operations
    // No instance properties: an empty table for the sheet.
    KelTable& getProperties(bool forSheet) override;
    using KelUserView::setProperties;
    // Stretchable in neither direction.
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    long getMarginWidth() override { return 0; }
    long getMarginHeight() override { return 0; }
    long getOutlineWidth() override { return 0; }
    long getOutlineHeight() override { return 0; }
    KelString getPrettyName() override;
    // The picture's size while rearranged, else 0.
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    void draw(KelRect area) override;
    using KelUserView::mapParent;
    // Registers with a shell that can dock toolbars and enables docking.
    void mapParent(KelContainer* container, KelTypedSeq* editors, KelTypedSeq* environment) override;
    // Takes every bar down.
    void unmapParent() override;
    bool canReceiveFocus() override { return false; }

    // --- the array notifications
    virtual void invalidate(KelBaseArray& array);
    virtual void insert(long index, KelDataObject& data);
    virtual void set(long index, KelDataObject& data);
    virtual void remove(long index);
    virtual void removeAll();
    virtual void select(long index, bool isSelected);

    // --- the manager's own
    // Becomes active and builds the bars of the whole array.
    void init();
    // The index of the element whose bar is `bar`, or -1.
    long find(KelControlBarView* bar);
    // Takes the bar out of its dock bar and unmaps it; with a negative
    // index the element is found and removed from the array too.
    void remove(KelControlBarView* bar, KelToolbarObject* toolbar, long index);
    // Records the show state and shows or hides the bar in the frame.
    void showToolbar(KelControlBarView* bar, bool show, bool delay);
    // The bar was shown, or closed while floating.
    void controlBarShown(KelControlBarView* bar);
    void hideControlbar(KelControlBarView* bar);
    // Redraws the docked bars at once.
    void updateDockedWindows();
    // The bar of `object`'s view named `viewName` (its default view for
    // nil), built as a child of `container`; null when none was made.
    static KelControlBarView* getMainView(KelContainer* container, KelObject* object, const KelAtom& viewName);
    // The toolbar's bar while it lives; a bar that went (the application's
    // exit closes every shell, the bars among them) is forgotten.
    static KelControlBarView* liveBarOf(KelToolbarObject* toolbar);
    bool isValid() const { return fToolbars && fActive; }
    bool isActive() const { return fActive; }
    KelBaseArray* getToolbars() const;

    // What a control bar takes while its window is made: the toolbar being
    // built, else the defaults.
    static KelString getCurrentDockTitle();
    static unsigned long getCurrentDockBarStyle();
    static unsigned int getCurrentDockID();

    KelRef<KelBaseArray> fToolbars;
    // Set while the manager itself changes a toolbar object or the array.
    bool fBusy { false };
    bool fActive { false };

    static KelRef<KelBitmap> fBitmap;
    // The toolbar whose bar is being built, only while it is built: a bar
    // made at any other time takes the defaults, never a toolbar object
    // that may be gone.
    static KelToolbarObject* fCurrentCreateToolbar;

private:
    KelToolbarObject* toolbarAt(long index);
    // Builds the bar of one toolbar object (the frame can dock).
    void buildBar(KelShell& shell, KelToolbarObject& toolbar);
    void takeDown(long index);
};
