/*
 * Keeps one counted reference on a handler object and passes that handler to each site it creates;
 * existing sites are not updated.
 */
#include "editors/DocHostOccManager.h"
#include <new>
#include "editors/DocHostSite.h"
#include "editors/Html_Host_Handlers.h"

CDocHostOccManager::~CDocHostOccManager()
{
    SetHandlers(nullptr);
}

void CDocHostOccManager::SetHandlers(CHtml_Host_Handlers* pHandlers)
{
    // Adding the new reference before releasing the old one keeps the object alive when the same
    // handler is set again.
    if (pHandlers)
        pHandlers->AddRef();
    if (m_pHandlers)
        m_pHandlers->Release();
    m_pHandlers = pHandlers;
}

COleControlSite* CDocHostOccManager::CreateSite(COleControlContainer* pContainer)
{
    // Yields null when memory runs out, instead of throwing.
    return new (std::nothrow) CDocHostSite(pContainer, m_pHandlers);
}
