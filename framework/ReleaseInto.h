#pragma once
// Replaces a held COM reference: the new object (or NULL) gains a reference, then the one
// held before loses its own.

template <class T>
void ReleaseInto(T*& p, T* pNew = nullptr)
{
    if (pNew)
        pNew->AddRef();
    if (p)
        p->Release();
    p = pNew;
}
