/*
 * Holds a document's path, title, and list of views, and carries it through new, open, save and
 * close. Saving runs from DoFileSave through DoSave, which settles the name, to OnSaveDocument,
 * which writes the file through Serialize. Closing first asks SaveModified, then OnCloseDocument
 * destroys the views with their frames and may delete the document. The list and each view's
 * m_pDocument must agree, and an emptied list can itself set off the closing.
 */
#include "framework/Document.h"
#include <commdlg.h>
#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/Exception.h"
#include "framework/File.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(57602, OnFileClose)   // File > Close
    ON_COMMAND(57603, OnFileSave)    // File > Save
    ON_COMMAND(57604, OnFileSaveAs)  // File > Save As
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // The views are taken off by hand because RemoveView would call OnChangedViewList, which could
    // close and delete the document a second time.
    while (!m_viewList.IsEmpty())
        static_cast<CView*>(m_viewList.RemoveHead())->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* lpszTitle)
{
    m_strTitle = lpszTitle;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* pView = GetNextView(pos);
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(const char* lpszPathName, BOOL bAddToMRU)
{
    char full[MAX_PATH * 2] = {};
    if (!::GetFullPathNameA(lpszPathName, sizeof(full), full, nullptr))
        lstrcpynA(full, lpszPathName, sizeof(full));
    m_strPathName = full;
    // Without a backslash ReverseFind gives -1 and the whole string becomes the title; in
    // C:\docs\a.txt the last one is at 7, so the title starts at 8.
    CString title = m_strPathName.Mid(m_strPathName.ReverseFind('\\') + 1);
    SetTitle(title);
    if (bAddToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // With the last view gone this may delete the document, so no member may be used after it,
    // here or in the caller.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // a document without views and set to delete itself goes away
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName)
{
    CFile file;
    CFileException fe;
    // The file is opened before DeleteContents, so a failed open leaves the present contents as
    // they were.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, 0);
        // The report reads its text from the exception, which therefore has to live until here.
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // Closing the archive writes out what it still buffers, so an error such as a full disk
        // may show only here; both closes therefore stand inside the try, the archive's first.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT)
{
    AfxMessageBox(FormatSaveLoadError(lpszPathName, e, bSaving), MB_ICONEXCLAMATION);
}

CString CDocument::FormatSaveLoadError(const char* lpszPathName, CException* e, BOOL bSaving)
{
    char cause[512] = {};
    if (!e || !e->GetErrorMessage(cause, sizeof(cause)))
        lstrcpynA(cause, "Unknown error.", sizeof(cause));
    CString text;
    text.Format(bSaving ? "Failed to save document \"%s\".\n%s" : "Failed to open document \"%s\".\n%s",
                lpszPathName ? lpszPathName : "", cause);
    return text;
}

void CDocument::OnCloseDocument()
{
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the frames' destruction must not delete us half-way
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else
            pView->DestroyWindow();
        // Each pass has to shorten the list or the loop would not end. The view may be destroyed
        // by now, so its pointer is only compared until the list shows that it is still there.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);  // the window was gone already
    }
    // Put back only once the list is empty, so the deletion happens once, as the last step.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    // TRUE lets the closing go on: nothing was changed, the user chose No, or the save succeeded.
    // Cancel, a failed save, or a dismissed file name prompt gives FALSE.
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt;
    prompt.Format("Save changes to %s?", (const char*)name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    DWORD attr = ::GetFileAttributesA(m_strPathName);
    // A read-only file is saved under a name the user picks. INVALID_FILE_ATTRIBUTES has all bits
    // set, so without its own test a file that does not exist yet would pass for read-only.
    if (m_strPathName.IsEmpty() || (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(const char* lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!AfxGetApp() || !AfxGetApp()->DoPromptFileName(newName, 0, OFN_HIDEREADONLY, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // The path changes only after the file was written. Without bReplace the document keeps its
    // old path, though OnSaveDocument has already cleared the modified flag.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // This may delete the document, so it has to stay the last call.
    OnCloseDocument();
}
