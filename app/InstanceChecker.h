#pragma once
// Keeps the program to one instance: the first publishes its main window in a named shared
// block; a later one finds it, brings that window to the front, hands over its file and ends.
#include <windows.h>
#include "framework/Mutex.h"
#include "framework/String.h"

class CInstanceChecker : public CObject
{
public:
    // The block is named after the application's name (the framework's by default).
    explicit CInstanceChecker(const CString& strAppName = CString());
    ~CInstanceChecker() override;

    CString GetMappingName() const;
    CString GetAppName() const;
    BOOL PreviousInstanceRunning();
    // Publishes this instance's main window (or the given one); FALSE when another was first.
    BOOL TrackFirstInstanceRunning();
    BOOL TrackFirstInstanceRunning(HWND hMainWnd);
    // Restores and activates the first instance's window and asks it to open the file, if any.
    HWND ActivatePreviousInstance(const CString& strFileToOpen = CString());

protected:
    CMutex m_instanceDataMutex;
    HANDLE m_hPrevInstance;
    CString m_strAppName;
};

// The block made by TrackFirstInstanceRunning; open for the rest of the run.
extern HANDLE g_hInstanceMapping;

// The program-wide exit step that closes the block.
class CInstanceMappingCloser
{
public:
    CInstanceMappingCloser() = default;
    ~CInstanceMappingCloser();
};

// WM_COPYDATA from a later instance: the path of a file to open.
const ULONG_PTR kOpenFileCopyData = 0x564C4D4F;
// The path carried by such a message; FALSE for any other data.
BOOL GetHandedOverFile(const COPYDATASTRUCT* pCopyData, CString& strPath);
