// The parts of the collection templates that are not templates: the report
// of a refused call, the hash of texts and the list of pointers.
#include <platform/afx_coll.hpp>

#include <platform/kernel.hpp>

#include <cstdio>

// Reports refused collection calls to the debugger, hashes text keys, and keeps a doubly linked
// list of untyped pointers. A POSITION is the address of a list node, and null marks the end of a
// walk. The list owns its nodes but not the elements they point to, so removal leaves the elements
// alone.
void twCollectionRefused(const char* operation, long index, long size)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s refused: index %ld, size %ld\n", operation ? operation : "?", index, size);
    OutputDebugString(text);
}

UINT HashKey(LPCSTR key)
{
    UINT hash = 0;
    if (!key)
        return hash;
    // Each step is hash * 33 plus the byte, wrapping in UINT: "ab" gives 97 * 33 + 98 = 3299. The
    // unsigned cast keeps bytes above 127 from being added as negative numbers.
    while (*key)
        hash = (hash << 5) + hash + static_cast<unsigned char>(*key++);
    return hash;
}

void*& CPtrList::GetNext(POSITION& pos)
{
    Node* n = node(pos);
    // The position moves on before the data is returned, so the caller may remove the node just
    // visited and keep walking.
    pos = n->next;
    return n->data;
}

void*& CPtrList::GetPrev(POSITION& pos)
{
    Node* n = node(pos);
    pos = n->prev;
    return n->data;
}

POSITION CPtrList::AddHead(void* element)
{
    Node* n = new Node {};
    n->data = element;
    // Without an old head the new node is also the tail, which is why the conditional below writes
    // to m_pTail instead.
    n->next = m_pHead;
    (m_pHead ? m_pHead->prev : m_pTail) = n;
    m_pHead = n;
    ++m_nCount;
    return n;
}

POSITION CPtrList::AddTail(void* element)
{
    Node* n = new Node {};
    n->data = element;
    n->prev = m_pTail;
    (m_pTail ? m_pTail->next : m_pHead) = n;
    m_pTail = n;
    ++m_nCount;
    return n;
}

void CPtrList::RemoveAt(POSITION pos)
{
    Node* n = node(pos);
    if (!n)
        return;
    (n->prev ? n->prev->next : m_pHead) = n->next;
    (n->next ? n->next->prev : m_pTail) = n->prev;
    delete n;
    --m_nCount;
}

void CPtrList::RemoveAll()
{
    // RemoveAt moves m_pHead to the next node, which is what ends this loop.
    while (m_pHead)
        RemoveAt(m_pHead);
}

POSITION CPtrList::Find(void* element, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing the last hit back finds the next duplicate.
    for (Node* n = startAfter ? node(startAfter)->next : m_pHead; n; n = n->next)
        if (n->data == element)
            return n;
    return nullptr;
}

POSITION CPtrList::FindIndex(int index) const
{
    if (index < 0 || index >= m_nCount)
        return nullptr;
    Node* n = m_pHead;
    while (index-- > 0)
        n = n->next;
    return n;
}
