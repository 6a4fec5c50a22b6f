// Iterators over views: a snapshot of a view tree in depth-first pre-order,
// and the chain of parent containers from a container up to the top.
#pragma once

#include <iterate.hpp>

#include <vector>

class KelContainer;
class KelView;

// The base's position, reset, next and isDone walk the snapshot.
class KelViewIterator : public KelIterator {
public:
    explicit KelViewIterator(KelView* root);
    ~KelViewIterator() override;
    // Takes a new snapshot; later changes of the tree are not seen.
    void setView(KelView* root);

    long countItems() override { return static_cast<long>(fViews.size()); }
    void* getLowLevelCurrent() override;
    KelView* getCurrent();

private:
    void add(KelView* view);

    std::vector<KelView*> fViews;
};

class KelParentViewIterator : public KelIterator {
public:
    explicit KelParentViewIterator(KelContainer* start) : fCurrent(start) { }
    ~KelParentViewIterator() override;
    KelContainer* getCurrent() const { return fCurrent; }
    void* getLowLevelCurrent() override;
    void next() override;
    bool isDone() override { return fCurrent == nullptr; }

private:
    KelContainer* fCurrent;
};
