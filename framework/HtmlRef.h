#pragma once
// Holds one reference on an HTML engine object (node, list, style, sheet, document).
template <class T>
class CHtmlRef
{
public:
    CHtmlRef() = default;
    // Takes over the reference the caller was given.
    explicit CHtmlRef(T* p) : m_p(p) {}
    CHtmlRef(const CHtmlRef& other) : m_p(other.m_p) { if (m_p) m_p->AddRef(); }
    CHtmlRef& operator=(const CHtmlRef& other)
    {
        if (other.m_p)
            other.m_p->AddRef();
        Reset(other.m_p);
        return *this;
    }
    ~CHtmlRef() { Reset(nullptr); }

    void Reset(T* p)
    {
        if (m_p)
            m_p->Release();
        m_p = p;
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
