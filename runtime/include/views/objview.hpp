// KelObjectView, the one-child container that shows the view of an object.
// Bound like any value view to a member that holds an object, it asks its
// view manager for the view that describes the object's class, makes it its
// only child and starts the child's own editing on the object. Another
// object replaces the child (the old one goes back to the manager's cache);
// a null object empties the view, which then takes its sizes for a null
// object. While views are rearranged it shows the view of the class named
// by its "Data Type", so the designer sees the layout.
#pragma once

#include <geometry.hpp>
#include <oneshot.hpp>
#include <viewman.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <typedarray.hpp>

class KelEditor;

class KelObjectView : public KelOneShot, public KelBridge {
public:
    KelObjectView();
    // The settings, names, flags and sizes, with a view manager of its own;
    // the copied child is its embedded view; no object or editor.
    KelObjectView(const KelObjectView& other);
    // Under a compressor, the same; the embedded view is dropped (not handed
    // back), the object, the editor list and the embedded editor cleared.
    KelObjectView& operator=(const KelObjectView& other);
    ~KelObjectView() override;

    KEL_GET_SDO(KelObjectView)
    KEL_SET_EQUALTO(KelObjectView)

    // --- the one-shot's operations
    KelTable& getProperties(bool forSheet) override;
    bool isEmbeddedView(bool) override { return true; }
    KelBridge* getBridge() override { return this; }
    using KelContainer::state;
    bool state(KelInteractorState which, bool value) override { return KelContainer::state(which, value); }
    using KelView::setProperties;
    void setProperties(KelTable& table, KelTable& parentTable, bool forSheet) override;
    void setTabbingOrder(short order) override;
    bool canBeTabTarget() override;
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        KelOneShot::setBounds(bounds, move, resize, noInvalidate);
    }
    // The container's with an embedded view; else the sizes for a null
    // object, in pixels or (size flag off) in the style's characters.
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    bool canReceiveFocus() override;
    // The object view itself: a selection never reaches the embedded view's
    // children.
    KelRef<KelView> selectChild(long x, long y, long width, long height, KelSeq* found) override;
    KelRef<KelView> selectChild(KelPoint point) override;
    bool handlesOwnChildren() override { return static_cast<KelView*>(fEmbeddedView) != nullptr; }

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* list, KelRef<KelObject>& parent, const KelAtom& parentClass, long index) override;
    // Ends the embedded view's editing and gives the view back.
    void stopEditing() override;
    KelData getData() override { return KelData(0L); }
    // The bound member changed, or editing started.
    void receiveFromEditor(const KelData& value) override;

    // The class's one field; the view never reads it.
    KelPrimitiveArray<KelString> objectViewList;

protected:
    // The design-time view of the "Data Type" class; the names are those in
    // use before.
    virtual void createEmbeddedView(const KelAtom& oldViewName, const KelAtom& oldClassName);

    // The embedded view's editor is stopped and deleted, and the view goes
    // back to the manager.
    void cleanUpOldView();
    void objectViewListSelected(KelNum<long>& selection);

    KelRef<KelView> fEmbeddedView;
    KelSeq* fEditorList { nullptr };

    // Stops the editor a view's bridge holds and lets it go, unless the
    // bridge owns it (it goes with the bridge then).
    static void dropEditorOf(KelView* view);

private:
    void copySettings(const KelObjectView& other);
    void setUp();
    // Stops the embedded view's editor and lets it go.
    void dropEmbeddedEditor();
    void objectViewListChanged(KelProbeObject* changed);
    long nullWidth(long pixelsOrChars);
    long nullHeight(long pixelsOrChars);

    KelObject* fCurrentObject { nullptr };
    KelAtom fViewName;
    KelAtom fEmbeddedClass;
    KelViewManager fViewManager;
    KelEditor* fEmbeddedEditor { nullptr };
    KelAtom fDialogName;
    bool fSizeInPixels { true };
    bool fMakingDesignView { false };
    KelGeometry fNullWidth;
    KelGeometry fNullHeight;
};
