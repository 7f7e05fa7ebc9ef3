// The main window's commands that open the note tools' dialogs.
#include "mainwnd/MainFrame.h"
#include "app/MessageBoxes.h"
#include "app/VelmoraApp.h"
#include "editors/TextView.h"
#include "mainwnd/NoteViews.h"
#include "tools/FavoritesDlg.h"
#include "tools/FileManegerDlg.h"
#include "tools/FilePropertiesDlg.h"
#include "tools/SettingsDialog.h"
#include "tools/TemplatesDlg.h"

void CMainFrame::OnFilePropertiesDialog()
{
    CFilePropertiesDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OpenChosenDocument(const CString& strPath)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        DWORD dwError = ::GetLastError();
        CString strText = "\"" + strPath + "\" cannot be opened: ";
        strText += dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ? "the file does not exist."
                                                                                       : "the file cannot be read.";
        ShowWarning(strText, "Warning");
        return;
    }
    ::CloseHandle(hFile);
    StoreActiveViewContent();
    AfxGetApp()->OpenDocumentFile(strPath);
}

void CMainFrame::OnFavorites()
{
    CFavoritesDlg dlg(this);
    BOOL bOpen = dlg.DoModal() == IDOK;
    if (CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp()))
        pApp->SaveFavorites();
    if (bOpen)
        OpenChosenDocument(dlg.m_strChosenPath);
}

void CMainFrame::OnFileManager()
{
    CFileManegerDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        OpenChosenDocument(dlg.m_strChosenPath);
}

void CMainFrame::OnSettings()
{
    if (CTextView* pText = dynamic_cast<CTextView*>(g_pActiveView))
        pText->SetFocus();
    StoreActiveViewContent();
    CSettingsDialog dlg;
    dlg.DoModal();
}

void CMainFrame::OnEditTemplates()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp)
        return;
    CTemplatesDlg dlg;
    if (dlg.DoModal() != IDOK) {
        pApp->LoadTemplates();
        return;
    }
    CString strError;
    if (!pApp->SaveTemplates(&strError))
        ShowWarning(strError, "Warning");
}
