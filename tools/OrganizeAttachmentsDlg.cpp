/*
 * Shows one note's attachments in a grid and adds, replaces, deletes, reorders, opens and saves
 * them. An attachment has two parts to keep in step: an entry in the note's list and a stream in
 * the document, found by the attachment's name. Changes start by rereading the list, which
 * replaces the CAttachment objects, so the handlers carry names rather than pointers across that
 * step. They then alter the array, write the whole list back and refill the grid. Opening and
 * saving use the list already loaded and copy the stream out to a file.
 */
#include "tools/OrganizeAttachmentsDlg.h"
#include <algorithm>
#include "app/FolderHelpers.h"
#include "app/Translator.h"
#include "framework/OleDateTime.h"
#include "framework/OleDocument.h"
#include "mainwnd/LeftDlg.h"
#include "model/NoteStore.h"
#include "model/StreamCopy.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"
#include "resources/AppDialogIds.h"
#include "resources/NoteToolIds.h"
#include "resources/resource.h"
#include "tools/ButtonLook.h"
#include "tools/NoteToolHooks.h"

IMPLEMENT_DYNAMIC(COrganizeAttachmentsDlg, CBasedGridDlg)

BEGIN_MESSAGE_MAP(COrganizeAttachmentsDlg, CBasedGridDlg)
    ON_BN_CLICKED(IDC_ATT_ADD_FILE, OnAddFile)
    ON_BN_CLICKED(IDC_ATT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_ATT_DELETE_ALL, OnDeleteAll)
    ON_BN_CLICKED(IDC_ATT_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_ATT_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_ATT_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_ATT_SAVE, OnSave)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(COrganizeAttachmentsDlg)
    DYNAMIC_MAP_XY_ENTRY(IDC_GRID, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_ADD_FILE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_ADD_FOLDER, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_DELETE, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_DELETE_ALL, mdRepos, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_UP, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_DOWN, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_OPEN, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDC_ATT_SAVE, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
// Cuts after the last separator of either kind: in "C:\a/b.txt" they stand at 2 and 4, so the name
// starts at 5. With no separator both searches give -1, and the whole string from 0 is the name.
CString FileNameOf(const CString& strPath)
{
    return strPath.Mid(std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/')) + 1);
}

// The full path of the name inside the folder; empty when it would lie outside it.
CString PathInside(const CString& strFolder, const CString& strName)
{
    char szFull[MAX_PATH * 2] = {};
    // Resolving the path first makes ".." and "." show their real target. A result of zero is a
    // failure, and one not below the buffer size is the length that would have been needed, so
    // both leave strFull empty.
    DWORD n = ::GetFullPathNameA(strFolder + strName, sizeof szFull, szFull, nullptr);
    CString strFull = n > 0 && n < sizeof szFull ? CString(szFull) : CString();
    // The path must go on after the folder, start with it and have no further separator, so
    // "..\x.txt" and "sub\x.txt" both give an empty result. The folder has to be a full path with
    // a final backslash; without that, "C:\Temp" would also match the start of "C:\Temp2".
    if (strFull.GetLength() <= strFolder.GetLength() ||
        strFull.Left(strFolder.GetLength()).CompareNoCase(strFolder) != 0 ||
        strFull.Mid(strFolder.GetLength()).FindOneOf("\\/") >= 0)
        return CString();
    return strFull;
}

CString TempFolder()
{
    CString strFolder = GetAppFolder() + "Temp\\";
    ::CreateDirectoryA(strFolder, nullptr);
    char szFull[MAX_PATH * 2] = {};
    // PathInside compares against a resolved path, so the folder is resolved in the same way. The
    // unresolved folder is returned when that fails.
    DWORD n = ::GetFullPathNameA(strFolder, sizeof szFull, szFull, nullptr);
    return n > 0 && n < sizeof szFull ? CString(szFull) : strFolder;
}
}

COrganizeAttachmentsDlg::COrganizeAttachmentsDlg(CWnd* pParent, CXMLTree* pFolder, XMLelement* pNote)
    : CBasedGridDlg(IDD_ORGANIZE_ATTACHMENTS, pParent), m_note(pFolder, pNote), m_pDoc(g_pDoc)
{
    m_strName = "COrganizeAttachmentsDlg";
    m_arColumnNames.Add(TranslateText("Attachments name"));
    m_arColumnNames.Add(TranslateText("Created data"));
    m_nDefaultColumnWidth = 170;
    m_strItemName = "attachment";
    if (pNote)
        m_strNoteName = pNote->GetValue("name");
}

COrganizeAttachmentsDlg::~COrganizeAttachmentsDlg()
{
    // The array owns its entries through plain pointers, so they have to be deleted here.
    NoteAttachments::DeleteAll(m_aAttachments);
}

void COrganizeAttachmentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CBasedGridDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ATT_ADD_FILE, m_btnAddFile);
    DDX_Control(pDX, IDC_ATT_ADD_FOLDER, m_btnAddFolder);
    DDX_Control(pDX, IDC_ATT_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_ATT_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_ATT_UP, m_btnUp);
    DDX_Control(pDX, IDC_ATT_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_ATT_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_ATT_SAVE, m_btnSave);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL COrganizeAttachmentsDlg::OnInitDialog()
{
    CBasedGridDlg::OnInitDialog();
    CNoteToolHooks::pfnShowInformation("Sorry this part of program is underconstruction. It work partialy.\n\n"
                                       "Before use please make backup copy of you file!",
                                       this);
    if (XMLelement* pNote = m_note.Get())
        NoteAttachments::Load(*pNote, m_aAttachments);
    CButtonLook::Apply({ { &m_btnAddFile, IDI_TOOL_ADD, "Add file as new attachment" },
                         { &m_btnAddFolder, IDI_TOOL_ADD, "Add folder as new attachment" },
                         { &m_btnDeleteAll, IDI_TOOL_DELETE_ALL, "Delete all attachments" },
                         { &m_btnDelete, IDI_TOOL_DELETE, "Delete selected attachment" },
                         { &m_btnUp, IDI_TOOL_UP, "Move item up" },
                         { &m_btnDown, IDI_TOOL_DOWN, "Move item down" },
                         { &m_btnOpen, IDI_TOOL_OPEN, "Open it from hard disk" },
                         { &m_btnSave, IDI_TOOL_SAVE, "Save it on hard disk" },
                         { &m_btnClose, IDI_BUTTON_CANCEL, "Close this dialog" } },
                       FALSE);
    // Sorting stays off because the row order is the list's own order, which Up and Down change,
    // and the code that selects a row counts on entry i being in row i + 1.
    m_Grid.SetHeaderSort(FALSE);
    m_Grid.SetSortColumn(-1);
    Refresh();
    SetWindowText(TranslateText("Organize note attacments"));
    SetDlgItemText(IDC_ATT_LABEL, TranslateText("Attachments Files"));
    const struct { int nId; const char* pszText; } texts[] = {
        { IDC_ATT_ADD_FILE, "Add file" }, { IDC_ATT_ADD_FOLDER, "Add folder" }, { IDC_ATT_DELETE, "Delete" },
        { IDC_ATT_DELETE_ALL, "Delete All" }, { IDC_ATT_UP, "Up" }, { IDC_ATT_DOWN, "Down" },
        { IDC_ATT_OPEN, "Open" }, { IDC_ATT_SAVE, "Save" }, { IDCANCEL, "Close" } };
    for (const auto& t : texts)
        SetDlgItemText(t.nId, TranslateText(t.pszText));
    return TRUE;
}

void COrganizeAttachmentsDlg::FillGrid()
{
    // Row 0 is the header, so three attachments take four rows.
    m_Grid.SetRowCount((int)m_aAttachments.GetSize() + 1);
    for (int i = 0; i < m_aAttachments.GetSize(); ++i) {
        m_Grid.SetItemText(i + 1, 0, m_aAttachments[i]->m_strName);
        m_Grid.SetItemText(i + 1, 1, m_aAttachments[i]->m_strCreateDate);
        // The entry's index travels with its row, and Selected turns it back into the entry.
        m_Grid.SetItemData(i + 1, 0, (LPARAM)i);
    }
    CBasedGridDlg::FillGrid();
}

void COrganizeAttachmentsDlg::UpdateButtons()
{
    // The button windows may not exist yet when this is called, and then there is nothing to
    // enable.
    if (!m_btnDelete.GetSafeHwnd())
        return;
    int nRow = GetSelectedRow();
    BOOL bSelected = nRow > 0;
    m_btnDelete.EnableWindow(bSelected);
    m_btnOpen.EnableWindow(bSelected);
    m_btnSave.EnableWindow(bSelected);
    m_btnUp.EnableWindow(nRow > 1);
    // Attachment rows run from 1 to the size of the list: with three entries, Up is off in row 1
    // and Down is off in row 3.
    m_btnDown.EnableWindow(bSelected && nRow < m_aAttachments.GetSize());
    m_btnDeleteAll.EnableWindow(m_aAttachments.GetSize() > 0);
    m_btnAddFolder.EnableWindow(FALSE);
}

CAttachment* COrganizeAttachmentsDlg::Selected()
{
    LPARAM nIndex = GetSelectedItemData(TRUE);
    // The range check turns a missing or outdated index into null. The entry still belongs to the
    // array, and the next call of Note deletes it.
    return nIndex >= 0 && nIndex < m_aAttachments.GetSize() ? m_aAttachments[(int)nIndex] : nullptr;
}

void COrganizeAttachmentsDlg::Tell(const CString& strText)
{
    CNoteToolHooks::pfnShowInformation(strText, this);
}

XMLelement* COrganizeAttachmentsDlg::Note()
{
    // Finds the note and loads its list anew. Pointers into m_aAttachments are dead after this
    // call and indexes may have shifted, so callers search again by name. On null the array keeps
    // what it had, and the caller must change nothing.
    XMLelement* pNote = m_note.GetCheckedRereadingFolder();
    if (!pNote) {
        Tell(CHeldNote::NotFoundText(m_strNoteName));
        return nullptr;
    }
    // a change starts from the list as the note holds it now, another user's entries among them
    if (!m_note.GetFolder()->ReadAttachmentsFromDisk(pNote))
        return nullptr;
    NoteAttachments::DeleteAll(m_aAttachments);
    NoteAttachments::Load(*pNote, m_aAttachments);
    // The grid rows carry indexes into the array just rebuilt, so they are refilled at once.
    Refresh();
    return pNote;
}

void COrganizeAttachmentsDlg::WriteList(XMLelement& note)
{
    // The whole list is stored, not just the change, so the array must already be in its final
    // state and order.
    const CNoteStore::Answer listed = CNoteStore(*m_note.GetFolder()).SetAttachments(&note, m_aAttachments);
    if (!listed.strText.IsEmpty())
        Tell(listed.strText);
    // The note reference may no longer hold after this refresh, so callers do not use the note
    // once WriteList returns.
    if (g_pLeftDlg && g_pLeftDlg->GetSafeHwnd())
        g_pLeftDlg->RefreshCurrentFolder(TRUE);
}

void COrganizeAttachmentsDlg::OnAddFile()
{
    // Looking the note up here reports a missing one before the user picks a file; AddFile looks
    // again after the choice.
    if (!m_pDoc || !Note())
        return;
    CString strStorage = m_pDoc->GetStoragePath();
    // An empty storage path has no attributes to test and passes this check.
    DWORD dwAttributes = strStorage.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(strStorage);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY)) {
        Tell("The document \"" + strStorage + "\" is read-only: no attachment can be added to it.");
        return;
    }
    CString strPath;
    if (CNoteToolHooks::pfnChooseFile(TRUE, strPath, this))
        AddFile(strPath);
}

BOOL COrganizeAttachmentsDlg::AddFile(const CString& strPath)
{
    XMLelement* pNote = Note();
    if (!pNote)
        return FALSE;
    CString strName = FileNameOf(strPath);
    CString strProblem = NoteAttachments::StreamNameProblem(strName);
    if (!strProblem.IsEmpty()) {
        Tell("\"" + strPath + "\" cannot be attached: " + strProblem + ".");
        return FALSE;
    }
    int nExisting = NoteAttachments::Find(m_aAttachments, strName);
    // Streams of all notes share one set of names in the document. A name that this note does not
    // list but the document holds is refused, since writing it would overwrite the other content.
    if (nExisting < 0 && m_pDoc->HasExtraStream(strName)) {
        Tell("\"" + strPath + "\" cannot be attached: another note has an attachment named \"" + strName + "\".");
        return FALSE;
    }
    if (nExisting >= 0 &&
        CNoteToolHooks::pfnAskQuestion("The note has an attachment named \"" + m_aAttachments[nExisting]->m_strName +
                                       "\" already. Replace it with \"" + strPath + "\"?") != IDYES)
        return FALSE;
    if (!(pNote = Note()))  // found again after the question
        return FALSE;
    // The second lookup rebuilt the list, so the index from before the question may be wrong. If
    // the entry has gone meanwhile, this gives a negative index and the file is added as a new
    // entry.
    nExisting = NoteAttachments::Find(m_aAttachments, strName);
    CAttachment added;
    // A replacement keeps the name as the existing entry spells it.
    added.m_strName = nExisting >= 0 ? m_aAttachments[nExisting]->m_strName : strName;
    added.m_strSourcePath = strPath;
    added.m_strCreateDate = COleDateTime::GetCurrentTime().Format("%x %X");
    // a shared note's list goes to its directory first: where that takes no file, nothing is added
    CAttachmentArray aList;
    // This trial list only borrows its pointers, and one of them is the local entry, so it must
    // not be passed to DeleteAll. The real array stays as it was until the stream has been stored.
    aList.Append(m_aAttachments);
    if (nExisting >= 0)
        aList[nExisting] = &added;
    else
        aList.Add(&added);
    CNoteStore store(*m_note.GetFolder());
    const CNoteStore::Answer listed = store.WriteAttachmentFile(pNote, aList);
    if (!listed) {
        if (!listed.strText.IsEmpty())
            Tell(listed.strText);
        return FALSE;
    }
    CString strError;
    BOOL bStored = m_pDoc->WriteExtraStream(
        strName, [&](IStream* pStream) { return StreamCopy::FileToStream(strPath, pStream, strError); });
    if (!bStored) {
        // The stream failed after the new list had been written, so the old list, still intact in
        // m_aAttachments, is written over it.
        store.WriteAttachmentFile(pNote, m_aAttachments);
        Tell("\"" + strPath + "\" was not attached: " +
             (strError.IsEmpty() ? CString("the document could not take its stream.") : strError));
        return FALSE;
    }
    // Only now does the array change. It deletes its entries later, so a new one has to be a heap
    // copy and not the local object.
    if (nExisting >= 0)
        *m_aAttachments[nExisting] = added;
    else
        m_aAttachments.Add(new CAttachment(added));
    WriteList(*pNote);
    Refresh();
    // A replaced entry at index 1 is in row 2; an added one is in the last row, whose number
    // equals the size of the list.
    SelectRow(nExisting >= 0 ? nExisting + 1 : (int)m_aAttachments.GetSize());
    UpdateButtons();
    return TRUE;
}

void COrganizeAttachmentsDlg::OnDelete()
{
    int nRow = GetSelectedRow();
    CAttachment* pAttachment = Selected();
    if (!pAttachment || CNoteToolHooks::pfnAskOnce("Are you sure", "AttDel", "Question") != IDYES)
        return;
    // Copied because Note deletes the object pAttachment points to.
    const CString strName = pAttachment->m_strName;
    XMLelement* pNote = Note();
    if (!pNote)
        return;
    const int nIndex = NoteAttachments::Find(m_aAttachments, strName);
    // Another user may have removed the entry already; then there is nothing to take out of the
    // array, and the stream is still destroyed below.
    if (nIndex >= 0) {
        delete m_aAttachments[nIndex];
        m_aAttachments.RemoveAt(nIndex);
    }
    WriteList(*pNote);
    m_pDoc->DestroyExtraStream(strName);
    Refresh();
    // The same row now shows the following entry. Deleting row 3 of 3 selects row 2, and deleting
    // the only entry gives row 0, which UpdateButtons treats as no selection.
    SelectRow(std::min(nRow, (int)m_aAttachments.GetSize()));
    UpdateButtons();
}

void COrganizeAttachmentsDlg::OnDeleteAll()
{
    CStringArray aShown;  // the ones the user saw go; another user's added since stay
    for (int i = 0; i < m_aAttachments.GetSize(); ++i)
        aShown.Add(m_aAttachments[i]->m_strName);
    if (CNoteToolHooks::pfnAskOnce("Are you sure", "AttDelAll", "Question") != IDYES)
        return;
    XMLelement* pNote = Note();
    if (!pNote)
        return;
    for (int i = 0; i < aShown.GetSize(); ++i) {
        m_pDoc->DestroyExtraStream(aShown[i]);
        // Searched anew for each name, because every removal shifts the entries behind it.
        const int nIndex = NoteAttachments::Find(m_aAttachments, aShown[i]);
        if (nIndex >= 0) {
            delete m_aAttachments[nIndex];
            m_aAttachments.RemoveAt(nIndex);
        }
    }
    WriteList(*pNote);
    Refresh();
}

void COrganizeAttachmentsDlg::MoveSelected(int nBy)
{
    const CAttachment* pSelected = Selected();
    if (!pSelected)
        return;
    // Taken before Note deletes the selected object; the entry is found again by this name in the
    // reread list.
    const CString strName = pSelected->m_strName;
    XMLelement* pNote = Note();
    if (!pNote)
        return;
    const int nFrom = NoteAttachments::Find(m_aAttachments, strName), nTo = nFrom + nBy;
    // The target is tested against the list as just read: with three entries, index 2 moved by 1
    // gives 3 and is refused.
    if (nFrom < 0 || nTo < 0 || nTo >= m_aAttachments.GetSize())
        return;
    // The two entries change places. For neighbours that is a move by one; a larger nBy would
    // exchange distant entries and leave those between where they are.
    CAttachment* pMoved = m_aAttachments[nFrom];
    m_aAttachments[nFrom] = m_aAttachments[nTo];
    m_aAttachments[nTo] = pMoved;
    WriteList(*pNote);
    Refresh();
    SelectRow(nTo + 1);
    UpdateButtons();
}

BOOL COrganizeAttachmentsDlg::CopyOut(const CAttachment& attachment, const CString& strPath)
{
    IStream* pStream = nullptr;
    // Opening the stream comes first, so a missing one is reported before the target file is
    // touched.
    if (FAILED(m_pDoc->OpenExtraStream(attachment.m_strName, &pStream))) {
        Tell("The attachment \"" + attachment.m_strName + "\" is missing from the document.");
        return FALSE;
    }
    CString strError;
    BOOL bCopied = StreamCopy::StreamToFile(pStream, strPath, strError);
    // Released before the result is looked at, so both outcomes give the stream back.
    pStream->Release();
    if (!bCopied)
        Tell("The attachment \"" + attachment.m_strName + "\" was not copied out: " + strError);
    return bCopied;
}

CString COrganizeAttachmentsDlg::WriteTempCopy(const CAttachment& attachment)
{
    // The stored name may not fit a file, so it is turned into a temporary file name and then
    // checked to lie directly in the folder.
    CString strPath = PathInside(TempFolder(), NoteAttachments::TempFileName(attachment.m_strName));
    if (strPath.IsEmpty()) {
        Tell("The attachment \"" + attachment.m_strName + "\" has no name a file can take.");
        return CString();
    }
    // An empty path stands for a failed copy as well. CopyOut has told the user by then, so OnOpen
    // stays silent on it.
    return CopyOut(attachment, strPath) ? strPath : CString();
}

void COrganizeAttachmentsDlg::OnOpen()
{
    CAttachment* pAttachment = Selected();
    if (!pAttachment)
        return;
    CString strPath = WriteTempCopy(*pAttachment);
    // If the shell cannot open the copy, the file remains and the user is told where it is.
    if (!strPath.IsEmpty() && !CNoteToolHooks::pfnShellOpen(strPath))
        Tell("Save to " + strPath);
}

void COrganizeAttachmentsDlg::OnSave()
{
    CAttachment* pAttachment = Selected();
    if (!pAttachment)
        return;
    // Goes into the chooser as the suggested file name and comes back as the chosen full path; a
    // cancel copies nothing.
    CString strPath = NoteAttachments::TempFileName(pAttachment->m_strName);
    if (CNoteToolHooks::pfnChooseFile(FALSE, strPath, this))
        CopyOut(*pAttachment, strPath);
}
