// Walks an element and everything below it in document order without
// recursion, so that no depth of a note tree can run out of stack.
#pragma once

#include "model/XMLelement.h"

#include <vector>

// visit(element, depth) is called for pTop (depth 0) and for each element below
// it, a parent before its children; it returns false to skip what lies below
// the element it was given.
template <class Element, class Visit>
void WalkElements(Element* pTop, Visit visit)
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
            stack.pop_back();
            continue;
        }
        Element* pChild = frame.pElement->m_aChildren[frame.nNext++];
        int nDepth = frame.nDepth + 1;
        if (visit(pChild, nDepth))
            stack.push_back(Frame{pChild, 0, nDepth});
    }
}
