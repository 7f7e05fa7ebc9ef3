#pragma once
// Control containment: a manager makes the sites that hold OLE controls in windows.
// One manager is installed for the module at a time.
#include <windows.h>
#include "framework/OleControlContainer.h"

class COleControlSite;

class COccManager
{
public:
    virtual ~COccManager() = default;
    // A new site (one reference) for a control of the container, null when none could be made.
    virtual COleControlSite* CreateSite(COleControlContainer* pContainer);
};

// The module's manager; null until a window enables containment.
void AfxEnableControlContainer(COccManager* pManager = nullptr);
COccManager* AfxGetOccManager();
