#pragma once
// The message boxes, file choosers and the shell as the note tools reach them; tests
// put their own in place. ResetToDefaults brings back the real ones.
#include "framework/String.h"

class CWnd;
class CXMLTree;
class XMLelement;

class CNoteToolHooks
{
public:
    // The ask-once question: IDYES or IDNO.
    static int (*pfnAskOnce)(const CString& strText, const CString& strKey, const CString& strCaption);
    // A Yes/No question: IDYES or IDNO.
    static int (*pfnAskQuestion)(const CString& strText);
    static void (*pfnShowInformation)(const CString& strText, CWnd* pOwner);
    // The Open (bOpen) or Save As dialog over "All files", starting with strPath as the
    // file name: TRUE and the chosen full path, FALSE on Cancel.
    static BOOL (*pfnChooseFile)(BOOL bOpen, CString& strPath, CWnd* pOwner);
    // The folder picker with the title, starting at strFolder: TRUE and the chosen folder, FALSE on Cancel.
    static BOOL (*pfnChooseFolder)(CString& strFolder, const CString& strTitle);
    // The shell's "open" of the file: FALSE when the shell could not start it.
    static BOOL (*pfnShellOpen)(const CString& strPath);
    // The icon picker starting at the icon: TRUE and the chosen icon, FALSE on Cancel.
    // It chooses nothing until the program puts the picker in at start-up.
    static BOOL (*pfnPickIcon)(int& nIcon, CWnd* pParent);
    // Whether the note's content may leave the program: kOpen when it has no view password,
    // its folder remembers the password, or the user types it now, asked as selecting the
    // note asks; the folder's shown note, shown locked, is shown again once it opens. kGone
    // when that very note or its folder is no more after the password box (deleted, closed,
    // or made anew by a shared folder's refill): the caller's other notes may be gone too.
    enum class EUnlock { kOpen, kLocked, kGone };
    static EUnlock (*pfnUnlockNote)(CXMLTree& folder, XMLelement* pNote);
    // What stands for the content of a note whose password was not given: the text its view shows.
    static const char* LockedNoteText();

    static void ResetToDefaults();
};
