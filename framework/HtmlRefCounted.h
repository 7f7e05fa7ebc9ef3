#pragma once
// The reference count of an HTML engine object: one reference for its maker,
// deleted at the last release.
#include <windows.h>

template <class Interface>
class CHtmlRefCounted : public Interface
{
public:
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }

private:
    ULONG m_nRefs = 1;
};
