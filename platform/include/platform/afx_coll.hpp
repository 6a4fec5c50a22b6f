// The class library's collections that the framework uses: CArray, a
// growable contiguous array, CMap, a hash map whose bucket count is fixed
// when it is first used, and CPtrList, a linked list of pointers. Elements are built, released, copied,
// compared and hashed through the helper templates below, which a caller may
// specialise or overload for its own element types, as the class library
// allows.
//
// A call that would reach outside the elements (an index out of range, a
// negative size or count, a null source) is refused: it changes nothing,
// reports itself to the debugger output (twCollectionRefused) and, where it
// must answer an element by reference, throws std::out_of_range. The class
// library only asserted in its debug build and wrote out of bounds in its
// release build.
#pragma once

#include <platform/types.hpp>

#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

struct __POSITION {
};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

// Writes "<operation> refused: index <index>, size <size>" to the debugger
// output.
void twCollectionRefused(const char* operation, long index, long size);

// ---------------------------------------------------------------------------
// Element helpers.

// New elements are value-initialised: numbers and pointers start at 0.
template <class TYPE>
inline void ConstructElements(TYPE* elements, int count)
{
    for (int i = 0; i < count; ++i)
        ::new (static_cast<void*>(elements + i)) TYPE();
}

// Runs wherever an array destroys elements (removal, shrinking, emptying, its
// own destruction), once per element, in element order. Moving elements to
// new storage does not count as destroying them.
template <class TYPE>
inline void DestructElements(TYPE* elements, int count)
{
    for (int i = 0; i < count; ++i)
        elements[i].~TYPE();
}

template <class TYPE>
inline void CopyElements(TYPE* dest, const TYPE* source, int count)
{
    for (int i = 0; i < count; ++i)
        dest[i] = source[i];
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* element1, const ARG_TYPE* element2)
{
    return *element1 == *element2;
}

// Numbers, enumerations and pointers hash by their value shifted right by 4
// bits. Other key types bring their own overload (a class key converting to
// a number or pointer would otherwise hash by an unrelated value).
template <class ARG_KEY>
    requires(std::is_integral_v<std::remove_cvref_t<ARG_KEY>> || std::is_enum_v<std::remove_cvref_t<ARG_KEY>>
             || std::is_pointer_v<std::remove_cvref_t<ARG_KEY>>)
inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<std::remove_cvref_t<ARG_KEY>>)
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<std::uintmax_t>(key) >> 4);
}

// Texts hash by their characters.
UINT HashKey(LPCSTR key);

// ---------------------------------------------------------------------------
// CArray: the elements lie contiguously. When the array must grow, its
// capacity grows by half of itself, or by more where the grow step asks for
// more: the fixed step SetSize was given, or else one eighth of the current
// size, at least 4 and at most 1024 elements; and at least to the size
// needed. The step is the least growth: growing by it alone would copy a
// large array over and over as it fills. Shrinking keeps the storage
// (FreeExtra gives it back); a size of 0 frees it.

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray()
    {
        DestructElements(m_pData, m_nSize);
        release(m_pData, m_nMaxSize);
    }

    int GetSize() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    // A negative grow step keeps the current one; 0 is the proportional rule.
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // Out of range: a value-initialised element.
    TYPE GetAt(int index) const
    {
        if (!inRange(index, "CArray::GetAt"))
            return TYPE();
        return m_pData[index];
    }
    void SetAt(int index, ARG_TYPE element)
    {
        if (inRange(index, "CArray::SetAt"))
            m_pData[index] = element;
    }
    TYPE& ElementAt(int index) { return checkedAt(index, "CArray::ElementAt"); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(int index, ARG_TYPE element);
    // The index of the new element.
    int Add(ARG_TYPE element)
    {
        const int index = m_nSize;
        // With room left nothing moves, so the element may be one of this
        // array's own; a list filled one element at a time mostly has room.
        if (index < m_nMaxSize) {
            ConstructElements(m_pData + index, 1);
            m_nSize = index + 1;
            m_pData[index] = element;
            return index;
        }
        SetAtGrow(index, element);
        return index;
    }
    // The index of the first appended element.
    int Append(const CArray& source);
    void Copy(const CArray& source);

    TYPE operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return checkedAt(index, "CArray::operator[]"); }

    // Past the end, the array first grows to the index.
    void InsertAt(int index, ARG_TYPE element, int count = 1);
    void InsertAt(int startIndex, CArray* source);
    void RemoveAt(int index, int count = 1);

private:
    static TYPE* allocate(int count)
    {
        if (count > INT_MAX / static_cast<int>(sizeof(TYPE)))
            throw std::bad_alloc();
        return std::allocator<TYPE>().allocate(static_cast<std::size_t>(count));
    }
    static void release(TYPE* data, int count)
    {
        if (data)
            std::allocator<TYPE>().deallocate(data, static_cast<std::size_t>(count));
    }
    // Moves an element into raw storage and ends the source's life.
    static void relocate(TYPE* to, TYPE* from)
    {
        if constexpr (std::is_move_constructible_v<TYPE>) {
            ::new (static_cast<void*>(to)) TYPE(std::move(*from));
        } else {
            ::new (static_cast<void*>(to)) TYPE();
            *to = std::move(*from);
        }
        from->~TYPE();
    }

    bool inRange(int index, const char* operation) const
    {
        if (index >= 0 && index < m_nSize)
            return true;
        twCollectionRefused(operation, index, m_nSize);
        return false;
    }
    TYPE& checkedAt(int index, const char* operation)
    {
        if (!inRange(index, operation))
            throw std::out_of_range(operation);
        return m_pData[index];
    }
    // Whether the argument is one of this array's elements, which growing
    // would move away from under it.
    bool holds(const TYPE& element) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(std::addressof(element));
        return m_pData && at >= reinterpret_cast<std::uintptr_t>(m_pData)
               && at < reinterpret_cast<std::uintptr_t>(m_pData + m_nSize);
    }
    // Capacity for `needed` elements by the grow rule; the size stays.
    void reserveFor(int needed);
    void moveStorage(int capacity);

    TYPE* m_pData { nullptr };
    int m_nSize { 0 };
    int m_nMaxSize { 0 };
    int m_nGrowBy { 0 };
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::moveStorage(int capacity)
{
    TYPE* data = capacity > 0 ? allocate(capacity) : nullptr;
    for (int i = 0; i < m_nSize; ++i)
        relocate(data + i, m_pData + i);
    release(m_pData, m_nMaxSize);
    m_pData = data;
    m_nMaxSize = capacity;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::reserveFor(int needed)
{
    if (needed <= m_nMaxSize)
        return;
    int step = m_nGrowBy;
    if (step == 0)
        step = m_nSize / 8 < 4 ? 4 : (m_nSize / 8 > 1024 ? 1024 : m_nSize / 8);
    if (step < m_nMaxSize / 2)
        step = m_nMaxSize / 2;
    // Never past what allocate can give: the size needed alone decides there.
    const long long most = INT_MAX / static_cast<long long>(sizeof(TYPE));
    long long grown = static_cast<long long>(m_nMaxSize) + step;
    if (grown > most)
        grown = most;
    moveStorage(grown > needed ? static_cast<int>(grown) : needed);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int newSize, int growBy)
{
    if (newSize < 0) {
        twCollectionRefused("CArray::SetSize", newSize, m_nSize);
        return;
    }
    if (growBy >= 0)
        m_nGrowBy = growBy;
    if (newSize == 0) {
        DestructElements(m_pData, m_nSize);
        m_nSize = 0;
        moveStorage(0);
        return;
    }
    if (newSize < m_nSize) {
        DestructElements(m_pData + newSize, m_nSize - newSize);
        m_nSize = newSize;
        return;
    }
    reserveFor(newSize);
    ConstructElements(m_pData + m_nSize, newSize - m_nSize);
    m_nSize = newSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        moveStorage(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int index, ARG_TYPE element)
{
    if (index < 0) {
        twCollectionRefused("CArray::SetAtGrow", index, m_nSize);
        return;
    }
    if (index >= m_nSize) {
        if (holds(element)) {
            TYPE copy;
            copy = element;
            SetSize(index + 1);
            m_pData[index] = copy;
            return;
        }
        SetSize(index + 1);
    }
    m_pData[index] = element;
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& source)
{
    const int first = m_nSize;
    const int count = source.m_nSize;
    SetSize(first + count);
    // Read through source after growing: it may be this array.
    CopyElements(m_pData + first, source.m_pData, count);
    return first;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& source)
{
    if (&source == this)
        return;
    SetSize(source.m_nSize);
    CopyElements(m_pData, source.m_pData, source.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int index, ARG_TYPE element, int count)
{
    if (index < 0 || count <= 0 || count > INT_MAX - (index > m_nSize ? index : m_nSize)) {
        twCollectionRefused("CArray::InsertAt", index < 0 ? index : count, m_nSize);
        return;
    }
    if (holds(element)) {
        TYPE copy;
        copy = element;
        InsertAt(index, copy, count);
        return;
    }
    if (index >= m_nSize) {
        SetSize(index + count);
    } else {
        reserveFor(m_nSize + count);
        for (int i = m_nSize - 1; i >= index; --i)
            relocate(m_pData + i + count, m_pData + i);
        ConstructElements(m_pData + index, count);
        m_nSize += count;
    }
    for (int i = 0; i < count; ++i)
        m_pData[index + i] = element;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int startIndex, CArray* source)
{
    if (!source || startIndex < 0) {
        twCollectionRefused("CArray::InsertAt", startIndex, m_nSize);
        return;
    }
    if (source == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(startIndex, &copy);
        return;
    }
    if (source->m_nSize == 0)
        return;
    InsertAt(startIndex, source->m_pData[0], source->m_nSize);
    for (int i = 1; i < source->m_nSize; ++i)
        m_pData[startIndex + i] = source->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index > m_nSize || count > m_nSize - index) {
        twCollectionRefused("CArray::RemoveAt", index < 0 || index > m_nSize ? index : count, m_nSize);
        return;
    }
    DestructElements(m_pData + index, count);
    for (int i = index + count; i < m_nSize; ++i)
        relocate(m_pData + i - count, m_pData + i);
    m_nSize -= count;
}

// ---------------------------------------------------------------------------
// CMap: keys hash into a table of 17 buckets unless InitHashTable chose
// another count before the first entry; the table never grows. The order of
// iteration carries no meaning. An entry returned by GetNextAssoc may be
// removed before the next call.

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    // The block size of the class library's entry allocator; entries are
    // allocated one by one here.
    explicit CMap(int blockSize = 10) { (void)blockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        const Assoc* assoc = find(key);
        if (!assoc)
            return FALSE;
        value = assoc->value;
        return TRUE;
    }
    // Adds the key with a value-initialised value when it is missing.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    // A null position is refused and leaves key and value as they were.
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Only while the map is empty: the entries' buckets depend on the size.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE);

private:
    struct Assoc : __POSITION {
        Assoc* next { nullptr };
        UINT bucket { 0 };
        KEY key {};
        VALUE value {};
    };

    UINT bucketOf(ARG_KEY key) const { return HashKey(key) % m_nHashTableSize; }
    Assoc* find(ARG_KEY key) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (Assoc* assoc = m_pHashTable[bucketOf(key)]; assoc; assoc = assoc->next) {
            if (CompareElements(&assoc->key, &key))
                return assoc;
        }
        return nullptr;
    }
    void allocateTable() { m_pHashTable = new Assoc*[m_nHashTableSize](); }

    Assoc** m_pHashTable { nullptr };
    UINT m_nHashTableSize { 17 };
    int m_nCount { 0 };
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (Assoc* assoc = find(key))
        return assoc->value;
    if (!m_pHashTable)
        allocateTable();
    auto* assoc = new Assoc;
    assoc->key = key;
    assoc->bucket = bucketOf(key);
    assoc->next = m_pHashTable[assoc->bucket];
    m_pHashTable[assoc->bucket] = assoc;
    ++m_nCount;
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    for (Assoc** link = &m_pHashTable[bucketOf(key)]; *link; link = &(*link)->next) {
        Assoc* assoc = *link;
        if (!CompareElements(&assoc->key, &key))
            continue;
        *link = assoc->next;
        delete assoc;
        --m_nCount;
        return TRUE;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT b = 0; b < m_nHashTableSize; ++b) {
            for (Assoc* assoc = m_pHashTable[b]; assoc;) {
                Assoc* next = assoc->next;
                delete assoc;
                assoc = next;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const
{
    if (!position || !m_pHashTable) {
        twCollectionRefused("CMap::GetNextAssoc", 0, m_nCount);
        position = nullptr;
        return;
    }
    const Assoc* assoc = nullptr;
    if (position == BEFORE_START_POSITION) {
        for (UINT b = 0; b < m_nHashTableSize && !assoc; ++b)
            assoc = m_pHashTable[b];
    } else {
        assoc = static_cast<const Assoc*>(position);
    }
    if (!assoc) {
        position = nullptr;
        return;
    }
    const Assoc* next = assoc->next;
    for (UINT b = assoc->bucket + 1; !next && b < m_nHashTableSize; ++b)
        next = m_pHashTable[b];
    position = const_cast<Assoc*>(next);
    key = assoc->key;
    value = assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL allocNow)
{
    if (m_nCount != 0 || hashSize == 0) {
        twCollectionRefused("CMap::InitHashTable", static_cast<long>(hashSize), m_nCount);
        return;
    }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    m_nHashTableSize = hashSize;
    if (allocNow)
        allocateTable();
}

// ---------------------------------------------------------------------------
// CPtrList: a doubly linked list of pointers (the frames keep their bars in
// one). POSITIONs stay valid until their element is removed.
class CPtrList {
public:
    CPtrList() = default;
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;
    ~CPtrList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    POSITION GetHeadPosition() const { return position(m_pHead); }
    POSITION GetTailPosition() const { return position(m_pTail); }
    void*& GetNext(POSITION& pos);
    void*& GetPrev(POSITION& pos);
    void*& GetAt(POSITION pos) { return node(pos)->data; }
    void* GetHead() const { return m_pHead ? m_pHead->data : nullptr; }
    void* GetTail() const { return m_pTail ? m_pTail->data : nullptr; }
    POSITION AddHead(void* element);
    POSITION AddTail(void* element);
    void RemoveAt(POSITION pos);
    void RemoveAll();
    // The element's first position after `startAfter` (or from the head).
    POSITION Find(void* element, POSITION startAfter = nullptr) const;
    POSITION FindIndex(int index) const;

private:
    struct Node : __POSITION {
        Node* next;
        Node* prev;
        void* data;
    };
    static POSITION position(Node* n) { return n; }
    static Node* node(POSITION pos) { return static_cast<Node*>(pos); }
    Node* m_pHead { nullptr };
    Node* m_pTail { nullptr };
    int m_nCount { 0 };
};

using CPtrArray = CArray<void*, void*>;
