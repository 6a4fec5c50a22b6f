// KelSkipList, an ordered list of fixed-size items reached by key in
// logarithmic time, and KelGomSkipList, which takes its nodes from a block
// allocator. Node memory comes from the subclass's alloc and free, so one list
// can live on the heap and another inside a KelGom.
#pragma once

#include "gom.hpp"

class KelSkipList {
public:
    // Orders an item against a key: negative, 0 or positive.
    using CompareFunc = int (*)(const void* item, const void* key);
    using VisitFunc = bool (*)(void* item, void* context, long zero);

    static constexpr unsigned char kMaxLevel = 16;

    KelSkipList(unsigned short itemSize, CompareFunc compare);
    virtual ~KelSkipList();

    KelSkipList(const KelSkipList&) = delete;
    KelSkipList& operator=(const KelSkipList&) = delete;

    // The stored item equal to key, or null. Items are not aligned: read
    // their fields with kel_memcpy.
    void* get(void* key);
    // Stores a copy of item in key's place; an item equal to key is overwritten.
    void set(void* key, void* item);
    // Removes the item equal to key; a missing key changes nothing.
    void del(void* key);
    // Visits every item in ascending order with (item, context, 0); the
    // visitor's answer does not stop the walk.
    void traverse(VisitFunc visit, void* context);
    long getLength() { return fCount; }

protected:
    virtual void free(void* allocation) = 0;
    virtual void* alloc(unsigned int nBytes) = 0;
    virtual int compare(void* item, void* key);

private:
    // A node is addressed by its level byte: its L links lie in front of it
    // (level L first, level 1 last), its item right after it.
    unsigned char* search(void* key, unsigned char** update);
    unsigned char randomLevel();

    long fCount { 0 };
    unsigned char fLevel { 0 };
    CompareFunc fCompareFunc { nullptr };
    unsigned long fLevelCounter { 18 };
    unsigned short fItemSize { 0 };
    // The header node: kMaxLevel null links and its level byte, no item.
    unsigned char fHeader[kMaxLevel * 4 + 1] {};
};

class KelGomSkipList : public KelSkipList {
public:
    KelGomSkipList(unsigned int itemSize, CompareFunc compare, unsigned int blockSize);

protected:
    void free(void* allocation) override;
    void* alloc(unsigned int nBytes) override;
    virtual void* alloc(unsigned int nBytes, void* src);
    long memoryUsed() { return fGom.memoryUsed(); }

private:
    KelGom fGom;
};
