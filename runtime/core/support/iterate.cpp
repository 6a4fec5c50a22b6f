// The base iteration protocol and the chaining iterator. A chain keeps one
// rule: while its combined position names an item, the current member holds
// that item; before the first item and past the last there is no current
// member. Stepping forward or back across members and restarting keep to it.
#include "iterate.hpp"

#include "keldebug.hpp"

KelIterator::~KelIterator() = default;

bool KelIterator::isDone()
{
    return currentIndex() >= countItems();
}

void KelIterator::reset()
{
    fPosition = 0;
}

void KelIterator::resetEnd()
{
    fPosition = countItems() - 1;
}

void KelIterator::next()
{
    ++fPosition;
}

void KelIterator::prev()
{
    --fPosition;
}

void* KelIterator::getLowLevelCurrent()
{
    return nullptr;
}

long KelIterator::countItems()
{
    return 0;
}

long KelIterator::currentIndex()
{
    return fPosition;
}

void KelIterator::setCurrentIndex(long index)
{
    fPosition = index;
}

KelIterator::operator int()
{
    return !isDone();
}

bool KelIterator::operator++(int)
{
    bool wasDone = isDone();
    next();
    return !wasDone;
}

bool KelIterator::operator++()
{
    next();
    return !isDone();
}

bool KelIterator::operator--(int)
{
    bool wasOnItem = currentIndex() >= 0 && !isDone();
    prev();
    return wasOnItem;
}

bool KelIterator::operator--()
{
    prev();
    return currentIndex() >= 0 && !isDone();
}

KelIteratorIterator::~KelIteratorIterator() = default;

void KelIteratorIterator::addIterator(KelIterator* iterator)
{
    fItemCount = -1;
    fIterators.push_back(iterator);
    if (!fCurrentIterator && iterator->countItems() != 0) {
        fCurrentIterator = iterator;
        fCurrentIteratorIndex = iteratorCount() - 1;
    }
}

KelIterator* KelIteratorIterator::getIterator(long index)
{
    KEL_ASSERT(index >= 0 && index < iteratorCount());
    if (index < 0 || index >= iteratorCount())
        return nullptr;
    return fIterators[index];
}

long KelIteratorIterator::iteratorCount()
{
    return static_cast<long>(fIterators.size());
}

void KelIteratorIterator::removeIterator(long index)
{
    KEL_ASSERT(index >= 0 && index < iteratorCount());
    if (index < 0 || index >= iteratorCount())
        return;
    fItemCount = -1;
    fIterators.erase(fIterators.begin() + index);
    if (fIterators.empty()) {
        clearCurrent();
        return;
    }
    // Keep the current member index naming the current member; when that
    // member itself goes, the walk goes on in the member that followed it.
    if (index < fCurrentIteratorIndex)
        --fCurrentIteratorIndex;
    else if (index == fCurrentIteratorIndex)
        enterForward(index);
}

void KelIteratorIterator::removeAllIterators()
{
    fIterators.clear();
    clearCurrent();
    fItemCount = -1;
}

long KelIteratorIterator::countItems()
{
    if (fItemCount == -1) {
        long total = 0;
        for (KelIterator* member : fIterators)
            total += member->countItems();
        fItemCount = total;
    }
    return fItemCount;
}

void KelIteratorIterator::reset()
{
    fPosition = 0;
    for (KelIterator* member : fIterators)
        member->reset();
    enterForward(0);
}

void KelIteratorIterator::resetEnd()
{
    fPosition = countItems() - 1;
    enterBackward(iteratorCount() - 1);
}

void KelIteratorIterator::next()
{
    ++fPosition;
    if (!fCurrentIterator) {
        // Only a step from before the first item lands on one.
        if (fPosition == 0)
            enterForward(0);
        return;
    }
    fCurrentIterator->next();
    if (fCurrentIterator->isDone())
        enterForward(fCurrentIteratorIndex + 1);
}

void KelIteratorIterator::prev()
{
    --fPosition;
    if (fCurrentIterator && fCurrentIterator->currentIndex() > 0) {
        fCurrentIterator->prev();
        return;
    }
    if (fCurrentIterator) {
        enterBackward(fCurrentIteratorIndex - 1);
        return;
    }
    // Without a current member only a step back from just past the end
    // lands on an item: the last one.
    if (fPosition >= 0 && fPosition == countItems() - 1)
        enterBackward(iteratorCount() - 1);
}

void* KelIteratorIterator::getLowLevelCurrent()
{
    return fCurrentIterator ? fCurrentIterator->getLowLevelCurrent() : nullptr;
}

void KelIteratorIterator::enterForward(long from)
{
    for (long index = from; index < iteratorCount(); ++index) {
        KelIterator* member = fIterators[index];
        if (member->countItems() != 0) {
            member->reset();
            fCurrentIterator = member;
            fCurrentIteratorIndex = index;
            return;
        }
    }
    clearCurrent();
}

void KelIteratorIterator::enterBackward(long from)
{
    for (long index = from; index >= 0; --index) {
        KelIterator* member = fIterators[index];
        if (member->countItems() != 0) {
            member->resetEnd();
            fCurrentIterator = member;
            fCurrentIteratorIndex = index;
            return;
        }
    }
    clearCurrent();
}

void KelIteratorIterator::clearCurrent()
{
    fCurrentIterator = nullptr;
    fCurrentIteratorIndex = -1;
}
