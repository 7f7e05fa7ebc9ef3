/*
 * Holds the pointer to the installed control manager and provides a default one. Enabling again
 * replaces the previous choice.
 */
#include "framework/OccManager.h"
#include <new>
#include "framework/OleControlSite.h"

namespace
{
COccManager g_defaultManager;
COccManager* g_pManager = nullptr;
}

COleControlSite* COccManager::CreateSite(COleControlContainer* pContainer)
{
    // The nothrow form turns a failed allocation into null instead of an exception.
    return new (std::nothrow) COleControlSite(pContainer);
}

void AfxEnableControlContainer(COccManager* pManager)
{
    g_pManager = pManager ? pManager : &g_defaultManager;
}

COccManager* AfxGetOccManager()
{
    return g_pManager;
}
