#pragma once
// Command targets and message maps.
//
// A message map is a static table of entries. Each entry names the message
// (or WM_COMMAND / WM_NOTIFY with a code and an id range), a dispatcher that
// knows the handler's signature, and the handler as a generic member pointer.
#include <windows.h>
#include "framework/Object.h"

class CCmdTarget;
class CCmdUI;
typedef void (CCmdTarget::*AFX_PMSG)();

// Calls a handler of one signature: the target, the handler, the message words.
typedef LRESULT (*AFX_DISPATCH)(CCmdTarget* pTarget, AFX_PMSG pfn, UINT nMsg, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;      // WM_xxx, WM_COMMAND or WM_NOTIFY (0 for a registered message)
    UINT nCode;         // command or notification code
    UINT nID;           // first control or command id
    UINT nLastID;       // last id of a range
    AFX_DISPATCH pfnDispatch;  // null ends the table
    AFX_PMSG pfn;
    const UINT* pnRegistered = nullptr;  // registered message: its number lives here
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages reach the control that sent them as this base plus the message.
const UINT WM_REFLECT_BASE = 0xBC00;

// Codes carried in OnCmdMsg's nCode.
const int CN_COMMAND = 0;
const int CN_UPDATE_COMMAND_UI = -1;

struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (CN_COMMAND or a control's notification code), an update
    // (CN_UPDATE_COMMAND_UI, pExtra is the CCmdUI) or a WM_NOTIFY notification
    // (MAKELONG(code, WM_NOTIFY), pExtra is an AFX_NOTIFY) through this object's map.
    // A non-null pHandlerInfo only asks whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // Looks up the first entry for a message in this object's maps, base maps last; with
    // pAfter, the first one that follows that entry. Ranges match any id between nID and nLastID.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMsg, UINT nCode, UINT nID,
                                             const AFX_MSGMAP_ENTRY* pAfter = nullptr) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override; \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, nullptr, nullptr, nullptr } }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// ---- dispatchers of the common signatures ----
namespace afx_dispatch {
LRESULT Void(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);          // void f()
LRESULT BoolId(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);        // BOOL f(UINT id)
LRESULT UpdateUI(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);      // void f(CCmdUI*)
LRESULT CommandRange(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);  // void f(UINT id)
LRESULT UpdateRange(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);   // void f(CCmdUI*) for a range
LRESULT Notify(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);        // void f(NMHDR*, LRESULT*)
LRESULT NotifyRange(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);   // void f(UINT id, NMHDR*, LRESULT*)
LRESULT Message(CCmdTarget*, AFX_PMSG, UINT, WPARAM, LPARAM);       // LRESULT f(WPARAM, LPARAM)
}

typedef void (CCmdTarget::*AFX_PMSG_UPDATE)(CCmdUI*);
typedef void (CCmdTarget::*AFX_PMSG_ID)(UINT);
typedef void (CCmdTarget::*AFX_PMSG_NOTIFY)(NMHDR*, LRESULT*);
typedef void (CCmdTarget::*AFX_PMSG_NOTIFY_RANGE)(UINT, NMHDR*, LRESULT*);
typedef LRESULT (CCmdTarget::*AFX_PMSG_MESSAGE)(WPARAM, LPARAM);
typedef BOOL (CCmdTarget::*AFX_PMSG_BOOL_ID)(UINT);

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, (UINT)CN_COMMAND, (UINT)(id), (UINT)(id), &afx_dispatch::Void, \
      (AFX_PMSG)static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn) },
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, (UINT)CN_COMMAND, (UINT)(id), (UINT)(id), &afx_dispatch::BoolId, \
      (AFX_PMSG)static_cast<AFX_PMSG_BOOL_ID>(static_cast<BOOL (ThisClass::*)(UINT)>(&ThisClass::memberFxn)) },
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, (UINT)CN_COMMAND, (UINT)(id), (UINT)(idLast), &afx_dispatch::CommandRange, \
      (AFX_PMSG)static_cast<AFX_PMSG_ID>(static_cast<void (ThisClass::*)(UINT)>(&ThisClass::memberFxn)) },
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), &afx_dispatch::UpdateUI, \
      (AFX_PMSG)static_cast<AFX_PMSG_UPDATE>(static_cast<void (ThisClass::*)(CCmdUI*)>(&ThisClass::memberFxn)) },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), &afx_dispatch::UpdateRange, \
      (AFX_PMSG)static_cast<AFX_PMSG_UPDATE>(static_cast<void (ThisClass::*)(CCmdUI*)>(&ThisClass::memberFxn)) },
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), &afx_dispatch::Void, \
      (AFX_PMSG)static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn) },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), &afx_dispatch::Notify, \
      (AFX_PMSG)static_cast<AFX_PMSG_NOTIFY>(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), &afx_dispatch::NotifyRange, \
      (AFX_PMSG)static_cast<AFX_PMSG_NOTIFY_RANGE>(static_cast<void (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },
#define ON_MESSAGE(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, &afx_dispatch::Message, \
      (AFX_PMSG)static_cast<AFX_PMSG_MESSAGE>(static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)) },
// The message number of a registered message is read from its variable when the map is searched.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0, 0, 0, 0, &afx_dispatch::Message, \
      (AFX_PMSG)static_cast<AFX_PMSG_MESSAGE>(static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)), \
      &(nMessageVariable) },
