#pragma once
// The control-container manager of one browser control: its sites answer the
// document host's questions with the control's handler object.
#include "framework/OccManager.h"

class CHtml_Host_Handlers;

class CDocHostOccManager : public COccManager
{
public:
    ~CDocHostOccManager() override;

    // Holds a reference on the handler object that new sites get (null: none).
    void SetHandlers(CHtml_Host_Handlers* pHandlers);
    CHtml_Host_Handlers* GetHandlers() const { return m_pHandlers; }
    COleControlSite* CreateSite(COleControlContainer* pContainer) override;

private:
    CHtml_Host_Handlers* m_pHandlers = nullptr;
};
