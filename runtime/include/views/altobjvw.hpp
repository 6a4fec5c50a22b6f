// KelAltObjectView, an object view that switches, on a double click on its
// child (a super-select request, state 6), between its own child and an
// alternate view of the same object named by its "Alternate View"
// property. The alternate view is made on first use for the data type of
// the view's bridge, bound to the object the view's editor edits, and
// reused on every later switch.
#pragma once

#include <objview.hpp>
#include <viewsglue.hpp>

#include <typedarray.hpp>

class KelAltObjectView : public KelObjectView {
public:
    KelAltObjectView();
    // The object view and the field; a copy shows its own child and has no
    // alternate view of its own.
    KelAltObjectView(const KelAltObjectView& other);
    // Under a compressor, for another object only: the same as the copy.
    KelAltObjectView& operator=(const KelAltObjectView& other);
    ~KelAltObjectView() override;

    KEL_GET_SDO(KelAltObjectView)
    KEL_SET_EQUALTO(KelAltObjectView)

    KelTable& getProperties(bool forEditing) override;
    using KelObjectView::setProperties;
    void setProperties(KelTable& table, KelTable& local, bool fromEditing) override;
    // State 6 switches between the two presentations; any other state goes
    // to the container.
    bool childStateChanged(KelInteractorState state, bool value, KelRef<KelView> child,
                           KelRef<KelView> other) override;

    KelData getData() override { return KelData(0L); }
    void receiveFromEditor(const KelData& value) override { KelObjectView::receiveFromEditor(value); }

    // The class's one registered field; no behaviour reads it.
    KelPrimitiveArray<KelString> altObjectViewList;

private:
    void resetAlternate();
    void takeOwnChildOf(const KelAltObjectView& other);
    void toggle();
    void makeAlternate();

    // Counted for the view's whole life: switching back to the own child
    // takes the container's count on it away.
    KelRef<KelInteractor> fAltComponent;
    KelAtom fAltViewName;
    bool fShowingAlt { false };
    bool fAltNameIsDefault { true };
};
