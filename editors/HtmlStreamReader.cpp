/*
 * Serves a private copy of a string's bytes as a forward-only COM stream. SetString fills it and
 * rewinds, each Read advances the position, and the object deletes itself when its last reference
 * is released.
 */
#include "editors/HtmlStreamReader.h"

void CHtmlEditor::cStreamReader::SetString(const CString& strText)
{
    m_bytes.assign(strText.GetString(), strText.GetString() + strText.GetLength());
    m_nPosition = 0;
}

STDMETHODIMP CHtmlEditor::cStreamReader::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream)
    {
        *ppv = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CHtmlEditor::cStreamReader::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

STDMETHODIMP_(ULONG) CHtmlEditor::cStreamReader::Release()
{
    // The count is kept in a local because the member is gone once the object deletes itself.
    LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

// A wanted count of 0 reads and moves nothing.
STDMETHODIMP CHtmlEditor::cStreamReader::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    if (pcbRead)
        *pcbRead = 0;
    if (!pv)
        return E_POINTER;
    if (cb == 0)
        return S_OK;
    static_cast<char*>(pv)[0] = 0;
    // The end is reported as S_FALSE with a count of 0; a shorter last piece still returns S_OK.
    // With 5 bytes and cb 4, the reads give 4, then 1, then S_FALSE.
    size_t nRemaining = m_bytes.size() - m_nPosition;
    if (nRemaining == 0)
        return S_FALSE;
    ULONG n = nRemaining < cb ? static_cast<ULONG>(nRemaining) : cb;
    memcpy(pv, m_bytes.data() + m_nPosition, n);
    m_nPosition += n;
    if (pcbRead)
        *pcbRead = n;
    return S_OK;
}
