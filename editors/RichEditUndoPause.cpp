/*
 * Suspends undo recording through the control's ITextDocument in the constructor and resumes it in
 * the destructor; a null m_pDocument means nothing was suspended, so nothing is resumed.
 */
#include "editors/RichEditUndoPause.h"
#include <richedit.h>
#include <richole.h>
#include <tom.h>

namespace
{
const IID kIidTextDocument = {0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};
}

CRichEditUndoPause::CRichEditUndoPause(HWND hRichEdit)
{
    IRichEditOle* pOle = nullptr;
    if (!::SendMessageA(hRichEdit, EM_GETOLEINTERFACE, 0, (LPARAM)&pOle) || !pOle)
        return;
    if (FAILED(pOle->QueryInterface(kIidTextDocument, (void**)&m_pDocument)))
        m_pDocument = nullptr;
    // The OLE interface only leads to the document, which holds its own reference until the
    // destructor.
    pOle->Release();
    if (m_pDocument)
        m_pDocument->Undo(tomSuspend, nullptr);
}

CRichEditUndoPause::~CRichEditUndoPause()
{
    if (!m_pDocument)
        return;
    m_pDocument->Undo(tomResume, nullptr);
    m_pDocument->Release();
}
