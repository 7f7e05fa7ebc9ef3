// Walks an element and everything below it in document order without
// recursion, so that no depth of a note tree can run out of stack.
#pragma once

#include "model/XMLelement.h"

#include <vector>

// visit(element, depth) is called for pTop (depth 0) and for each element below
// it, a parent before its children; it returns false to skip what lies below
// the element it was given. leave(element, depth) is called for each element
// whose visit returned true, after everything below it.
template <class Element, class Visit, class Leave>
void WalkElements(Element* pTop, Visit visit, Leave leave)
{
    struct Frame
    {
        Element* pElement;
        INT_PTR nNext;
        int nDepth;
    };
    if (!pTop || !visit(pTop, 0))
        return;
    std::vector<Frame> stack(1, Frame{pTop, 0, 0});
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.nNext >= frame.pElement->m_aChildren.GetSize())
        {
            Element* pDone = frame.pElement;
            int nDone = frame.nDepth;
            stack.pop_back();
            leave(pDone, nDone);
            continue;
        }
        Element* pChild = frame.pElement->m_aChildren[frame.nNext++];
        int nDepth = frame.nDepth + 1;
        if (visit(pChild, nDepth))
            stack.push_back(Frame{pChild, 0, nDepth});
    }
}

template <class Element, class Visit>
void WalkElements(Element* pTop, Visit visit)
{
    WalkElements(pTop, visit, [](Element*, int) {});
}

// fn(element) for pTop alone, or with bAllLevels for pTop and every note below it
// reached through notes, a parent before its sub-notes.
template <class Element, class Apply>
void ForEachLevel(Element* pTop, BOOL bAllLevels, Apply fn)
{
    if (!bAllLevels)
    {
        fn(pTop);
        return;
    }
    WalkElements(pTop, [&](Element* pElement, int nDepth) {
        if (nDepth > 0 && !pElement->IsNote())
            return false;
        fn(pElement);
        return true;
    });
}

// Walks pTop and everything below it in the order its records are stored:
// visit(element, depth) for each element, a parent before what lies below it,
// returning false to skip that; property(entry, depth) for each property of an
// element visited, among the element's children at its place; leave(element,
// depth) after everything below an element visited.
template <class Visit, class Property, class Leave>
void WalkStoredOrder(const XMLelement* pTop, Visit visit, Property property, Leave leave)
{
    struct Frame
    {
        const XMLelement* pElement;
        int nDepth;
        std::vector<CPropertyList::Entry> entries;
        size_t nNextEntry;
        INT_PTR nNextChild;
    };
    std::vector<Frame> stack;
    auto enter = [&](const XMLelement* pElement, int nDepth) {
        if (!visit(pElement, nDepth))
            return;
        stack.push_back(Frame{pElement, nDepth, {}, 0, 0});
        pElement->m_properties.GetEntries(stack.back().entries);
    };
    enter(pTop, 0);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        const CElementArray& aChildren = frame.pElement->m_aChildren;
        BOOL bChildLeft = frame.nNextChild < aChildren.GetSize();
        if (frame.nNextEntry < frame.entries.size() &&
            (!bChildLeft || frame.entries[frame.nNextEntry].nPosition <= frame.nNextChild))
        {
            property(frame.entries[frame.nNextEntry++], frame.nDepth + 1);
        }
        else if (bChildLeft)
        {
            const XMLelement* pChild = aChildren[frame.nNextChild++];
            enter(pChild, frame.nDepth + 1);
        }
        else
        {
            const XMLelement* pDone = frame.pElement;
            int nDone = frame.nDepth;
            stack.pop_back();
            leave(pDone, nDone);
        }
    }
}
