// KelOneShot, the container of at most one child, which it gives its whole
// drawable area: the base of the views that wrap exactly one other view.
// A second view offered to it goes into its child when that child is a
// container, and is refused otherwise.
#pragma once

#include <view.hpp>
#include <viewsglue.hpp>

class KelOneShot : public KelContainer {
public:
    KelOneShot() = default;
    KelOneShot(const KelOneShot& other) = default;
    // Under a compressor. The other's child replaces this one's: a one-shot
    // never holds two.
    KelOneShot& operator=(const KelOneShot& other);
    ~KelOneShot() override;

    KEL_GET_SDO(KelOneShot)
    KEL_SET_EQUALTO(KelOneShot)

    // Tabbing stops inside the child, never on the one-shot itself.
    bool canBeTabTarget() override { return false; }
    // The child gets the drawable bounds; the registry is not asked.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void adjustSize(long width, long height) override { KelView::adjustSize(width, height); }
    // Rearranging with hints, a one-shot in the dialog being edited is
    // outlined in black: solid while it is selected, else dotted.
    void drawNonClient(KelRect area) override;
    // Into an empty one-shot; with a child, into the child when it is a
    // container, else refused (-1).
    long insertChild(KelRef<KelView> child, long index) override;
    long insertChild(KelRef<KelView> child) override;
    using KelContainer::insertChild;
    // Exactly one view, and only while empty.
    bool canAcceptChild(KelRef<KelView>, long, long, bool, long count) override
    {
        return numChildren() == 0 && count == 1;
    }

private:
    // The child a second insertion is handed to: the present child when it
    // is a container.
    KelContainer* forwardTarget() const;
};
