// CList: a doubly linked list walked with POSITION values.
#pragma once

#include "framework/InvalidArgException.h"
#include "framework/Object.h"

// Never instantiated: a POSITION is the address of a list node under another type, so that callers
// cannot reach into it.
struct __POSITION {};
typedef __POSITION* POSITION;

// Each element has its own heap node. Insertions all go through Link and removals through Unlink,
// which keep the two ends and the count in step. A POSITION stays valid while other nodes come and
// go, and dies with its own node.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
public:
    // nBlockSize has no effect, since nodes are allocated one at a time.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The four end accessors throw CInvalidArgException on an empty list, through Head and Tail.
    TYPE& GetHead() { return Head()->data; }
    const TYPE& GetHead() const { return Head()->data; }
    TYPE& GetTail() { return Tail()->data; }
    const TYPE& GetTail() const { return Tail()->data; }

    TYPE RemoveHead()
    {
        Node* pNode = Head();
        // Copied out first, because Unlink deletes the node.
        TYPE value = pNode->data;
        Unlink(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        Node* pNode = Tail();
        TYPE value = pNode->data;
        Unlink(pNode);
        return value;
    }
    // In an empty list m_pHead is null, so Link makes the node both head and tail.
    POSITION AddHead(ARG_TYPE newElement) { return Link(new Node{newElement}, nullptr, m_pHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(new Node{newElement}, m_pTail, nullptr); }
    void RemoveAll()
    {
        // Unlink moves m_pHead on to the next node, which ends the loop.
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        Node* pNode = FromPosition(rPosition);
        // Moved on before the element is returned, so a caller that kept the old position can
        // remove that node and go on walking. After the tail it becomes null; calling again with
        // null throws.
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        Node* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        Node* pNode = FromPosition(rPosition);
        // Becomes null after the head.
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        Node* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    // The position, and any copy of it, is dangling afterwards.
    void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // Null is accepted here and means the head; in InsertAfter it means the tail.
        if (!position)
            return AddHead(newElement);
        Node* pOld = FromPosition(position);
        return Link(new Node{newElement}, pOld->pPrev, pOld);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddTail(newElement);
        Node* pOld = FromPosition(position);
        return Link(new Node{newElement}, pOld, pOld->pNext);
    }

    // Searches after startAfter (from the head when null); null when not found.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Starting one node later lets a caller pass in the last match to get the next. In 5, 7, 5
        // a search for 5 finds the first node, then the third, then null.
        Node* pNode = startAfter ? FromPosition(startAfter)->pNext : m_pHead;
        for (; pNode; pNode = pNode->pNext) {
            if (pNode->data == searchValue)
                return ToPosition(pNode);
        }
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // An index out of range gives null and does not throw.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* pNode = m_pHead;
        // Walks from the head, so the cost grows with nIndex: index 2 takes two steps.
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return ToPosition(pNode);
    }

private:
    struct Node {
        // Must stay the first member, as Node{newElement} initialises it by position.
        TYPE data;
        Node* pPrev = nullptr;
        Node* pNext = nullptr;
    };

    static POSITION ToPosition(Node* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static Node* FromPosition(POSITION position)
    {
        // Turns a null position into an exception instead of a null dereference.
        if (!position)
            AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(position);
    }
    Node* Head() const
    {
        if (!m_pHead)
            AfxThrowInvalidArgException();
        return m_pHead;
    }
    Node* Tail() const
    {
        if (!m_pTail)
            AfxThrowInvalidArgException();
        return m_pTail;
    }
    // A null pPrev makes the node the new head, a null pNext the new tail. Inserting X after A in
    // A, B calls Link(X, A, B): A's pNext and B's pPrev become X and the count goes from 2 to 3.
    POSITION Link(Node* pNode, Node* pPrev, Node* pNext)
    {
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        (pPrev ? pPrev->pNext : m_pHead) = pNode;
        (pNext ? pNext->pPrev : m_pTail) = pNode;
        ++m_nCount;
        return ToPosition(pNode);
    }
    // Joins the two neighbours, or moves the list's ends, before deleting the node. For the only
    // node both neighbours are null, so m_pHead and m_pTail become null.
    void Unlink(Node* pNode)
    {
        (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
        (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
        --m_nCount;
        delete pNode;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
