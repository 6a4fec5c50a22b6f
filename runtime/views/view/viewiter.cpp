// The view tree's snapshot in pre-order and the walk up its containers.
#include <viewiter.hpp>

#include <view.hpp>

KelViewIterator::KelViewIterator(KelView* root)
{
    fViews.reserve(4);
    setView(root);
}

void KelViewIterator::setView(KelView* root)
{
    fViews.clear();
    fPosition = 0;
    if (root)
        add(root);
}

void KelViewIterator::add(KelView* view)
{
    fViews.push_back(view);
    const long count = view->numChildren();
    for (long i = 0; i < count; ++i) {
        if (KelView* child = view->childView(i))
            add(child);
    }
}

KelViewIterator::~KelViewIterator() = default;

KelView* KelViewIterator::getCurrent()
{
    if (fPosition < 0 || isDone())
        return nullptr;
    return fViews[static_cast<std::size_t>(fPosition)];
}

void* KelViewIterator::getLowLevelCurrent()
{
    return getCurrent();
}

KelParentViewIterator::~KelParentViewIterator() = default;

void* KelParentViewIterator::getLowLevelCurrent()
{
    return fCurrent;
}

void KelParentViewIterator::next()
{
    if (fCurrent)
        fCurrent = fCurrent->getParentContainer();
}
