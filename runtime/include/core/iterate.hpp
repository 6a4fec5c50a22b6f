// KelIterator, the one iteration protocol of the framework: a position with
// virtual operations to test, move, count and fetch the current item. Every
// iterator of every library derives from it; KelIteratorIterator chains
// several iterators into one walk.
#pragma once

#include <vector>

class KelIterator {
public:
    KelIterator() = default;
    KelIterator(const KelIterator&) = default;
    KelIterator& operator=(const KelIterator&) = default;

    // Subclasses keep this order and add their own operations after it.
    virtual ~KelIterator();
    virtual bool isDone();
    virtual void reset();
    virtual void resetEnd();
    virtual void next();
    virtual void prev();
    virtual void* getLowLevelCurrent();
    virtual long countItems();
    virtual long currentIndex();
    virtual void setCurrentIndex(long index);
    virtual operator int();
    // True while the step started on an item.
    virtual bool operator++(int);
    // True when the step lands on an item.
    virtual bool operator++();
    virtual bool operator--(int);
    virtual bool operator--();

    void* operator()() { return getLowLevelCurrent(); }

protected:
    long fPosition { 0 };
};

// Walks its member iterators one after another, as one sequence of items.
// The members are not owned; copies share them.
class KelIteratorIterator : public KelIterator {
public:
    KelIteratorIterator() = default;
    KelIteratorIterator(const KelIteratorIterator&) = default;
    KelIteratorIterator& operator=(const KelIteratorIterator&) = default;
    ~KelIteratorIterator() override;

    void addIterator(KelIterator* iterator);
    // Null for an index outside the members.
    KelIterator* getIterator(long index);
    long iteratorCount();
    KelIterator* currentIterator() { return fCurrentIterator; }
    void removeIterator(long index);
    void removeAllIterators();

    long countItems() override;
    void reset() override;
    void resetEnd() override;
    void next() override;
    void prev() override;
    void* getLowLevelCurrent() override;

private:
    // Makes the first member with items at or after `from` current, from its
    // first item; none when there is no such member.
    void enterForward(long from);
    // Makes the last member with items at or before `from` current, at its
    // last item; none when there is no such member.
    void enterBackward(long from);
    void clearCurrent();

    // Stands in for the sequence class (4-byte elements growing by 8) until
    // that exists.
    std::vector<KelIterator*> fIterators;
    long fItemCount { -1 };
    long fCurrentIteratorIndex { -1 };
    KelIterator* fCurrentIterator { nullptr };
};
