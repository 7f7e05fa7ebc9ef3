#include "model/ModelHooks.h"
#include "app/FileHandle.h"

namespace
{
void NoModifiedFlag() {}
CString NoDocumentPath() { return CString(); }
int FirstIcon() { return 0; }
BOOL OwnIcons() { return FALSE; }
}

void (*CModelHooks::pfnSetModified)() = NoModifiedFlag;
CString (*CModelHooks::pfnGetDocumentPath)() = NoDocumentPath;
int (*CModelHooks::pfnGetDefaultIcon)() = FirstIcon;
BOOL (*CModelHooks::pfnUseStandardTreeIcons)() = OwnIcons;

void CModelHooks::ResetToDefaults()
{
    pfnSetModified = NoModifiedFlag;
    pfnGetDocumentPath = NoDocumentPath;
    pfnGetDefaultIcon = FirstIcon;
    pfnUseStandardTreeIcons = OwnIcons;
}

CString CModelHooks::ReadTextFile(const CString& strPath)
{
    try
    {
        CFileHandle file(strPath);
        file.OpenRead();
        CString strText = file.ReadAllText();
        file.Close();
        return strText;
    }
    catch (const CString&)
    {
        return CString();
    }
}

BOOL CModelHooks::WriteTextFile(const CString& strPath, const CString& strText)
{
    try
    {
        CFileHandle file(strPath);
        file.Create();
        file.WriteText(strText);
        file.Close();
        return TRUE;
    }
    catch (const CString&)
    {
        return FALSE;
    }
}
