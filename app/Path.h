// Splits a path into drive, directory, file title, extension and command-line arguments.
#pragma once

#include <windows.h>
#include <time.h>
#include "framework/Framework.h"
#include "framework/Array.h"
#include "framework/StringArray.h"

// Either kind of slash at the end counts as present; bForward only chooses the one to add.
CString AddTrailingSlash(const CString& strText, BOOL bForward = FALSE);
CString RemoveTrailingSlash(const CString& strText);

// Holds one parsed path. Several getters are not const because they fill the folder list, the
// argument list or the label on first use, so even reading one object from two threads needs a
// lock.
class CPath
{
public:
    // One command-line argument: "/name value", "-name value" or a bare value.
    class CArgument
    {
    public:
        // The slash is written before names that were set without a mark of their own.
        CArgument() : m_chPrefix('/') {}
        virtual ~CArgument() {}

        void SetName(const CString& strName);
        CString GetName() const { return m_strName; }
        char GetPrefix() const { return m_chPrefix; }
        void SetValue(const CString& strValue) { m_strValue = strValue; }
        CString GetValue() const { return m_strValue; }
        CString GetString() const;

    private:
        char m_chPrefix;
        CString m_strName;
        CString m_strValue;
    };

    CPath();
    CPath(LPCSTR pszPath, BOOL bIsFolder = FALSE, BOOL bHasArguments = FALSE);
    // Explicit, so that a number is not silently turned into a path.
    explicit CPath(int nKind);
    CPath(const CPath& other) { *this = other; }
    virtual ~CPath() {}

    CPath& operator=(const CPath& other);
    CPath& SetPath(LPCSTR pszPath);

    CString GetDrive() const { return m_strDrive; }
    CString GetFileTitle() const { return m_strFileTitle; }
    CString GetExtName() const { return m_strExtension; }
    CString GetExtension() const;
    CString GetFileName() const { return m_strFileTitle + GetExtension(); }
    CString GetLocation() const { return m_strDrive + m_strDirectory; }
    CString GetPath(BOOL bWithArguments = FALSE, BOOL bAsGiven = FALSE);
    operator LPCSTR();

    // A network path has no drive, and "C:a\b.txt" counts as relative, so neither is local.
    BOOL IsLocalPath() const { return !m_strDrive.IsEmpty() && !m_bRelative; }
    BOOL IsRelativePath() const { return m_bRelative; }
    BOOL HasFileName() const { return !m_strFileTitle.IsEmpty(); }
    int GetDirCount();
    CString GetDir(int nIndex = -1);
    CString GetDriveLabel(BOOL bComputerName = FALSE);
    BOOL LocationExists() const;
    BOOL Exists();

    CString GetAbsolutePath(LPCSTR pszBaseFolder);
    CString GetRelativePath(LPCSTR pszFromFolder);

    BOOL GetFileInfo();
    BOOL GetFileSize(ULONGLONG& nSize);
    BOOL GetFileTime(__time64_t& t, int nWhich);

    void SetArguments(LPCSTR pszArguments);
    void RemoveArgument(int nIndex);
    int GetArgCount();
    CString GetArgument(int nIndex = -1, BOOL bName = FALSE);
    int FindArgument(LPCSTR pszName);
    void SetArgument(LPCSTR pszName, LPCSTR pszValue);

private:
    void Parse(LPCSTR pszPath, BOOL bIsFolder, BOOL bHasArguments);
    // Both fill their list from the stored text and do nothing if it is already filled.
    void SplitDirectory();
    void ParseArguments();
    void AddArgument(const CString& strName, const CString& strValue);

    CString m_strSource;
    CString m_strDrive;
    CString m_strDriveLabel;
    CStringArray m_arrDirs;
    // Backslashes only, and ending in one unless empty; GetLocation and GetPath join the next part
    // without adding any.
    CString m_strDirectory;
    CString m_strFileTitle;
    // Kept without its dot, which GetExtension puts back.
    CString m_strExtension;
    // Empty either when there are no arguments or when the list below has changed and the text
    // must be rebuilt.
    CString m_strArguments;
    CArray<CArgument, const CArgument&> m_arrArguments;
    BOOL m_bRelative;
    BY_HANDLE_FILE_INFORMATION m_fileInfo;
    // Keeps the text alive behind the pointer that operator LPCSTR returns.
    CString m_strPathBuffer;
};
