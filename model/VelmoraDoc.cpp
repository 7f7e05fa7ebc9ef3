/*
 * Loads and saves a note document as four streams of a compound file, and handles the commands,
 * view options, tray icon and backup copies that go with it. A load resets everything, reads the
 * common information, then the two lists, and last the contents, whose decoding depends on flags
 * read first. A save stores the view's note, checks sizes and clears leftovers before the streams
 * are written in SaveToStorage. Streams go through SerializeThroughArchive, except that packed
 * contents are coded in memory or a temporary file on the way. Encryption, compression and the
 * passphrase are shared through g_pBasedApp, and the user interface is reached through
 * CDocumentHooks.
 */
#include "model/VelmoraDoc.h"
#include "model/ArchiveFlag.h"
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "app/Path.h"
#include "app/StringHelpers.h"
#include "app/VelmoraSettings.h"
#include "editors/VelmoraCntrItem.h"
#include "editors/VelmoraSrvrItem.h"
#include "framework/Archive.h"
#include "framework/ControlBar.h"
#include "framework/DocObjectServer.h"
#include "framework/FrameWnd.h"
#include "framework/OleClientItem.h"
#include "framework/WinApp.h"
#include "framework/DamagedFileException.h"
#include "framework/MemFile.h"
#include "framework/OleAppLock.h"
#include "framework/OleDocIPFrameWnd.h"
#include "framework/OleException.h"
#include "framework/OleStreamFile.h"
#include "framework/RichEditView.h"
#include "framework/TooLargeException.h"
#include "framework/UserException.h"
#include "model/BackupCopies.h"
#include "model/Bookmark.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/KeptTexts.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "model/RecordCount.h"
#include "model/Remind.h"
#include "model/StaleFileException.h"
#include "model/StreamEnd.h"
#include "model/VelmoraTypeLib.h"
#include "resources/RichTextIds.h"
#include "richtext/DocOptions.h"
#include "richtext/ForRTF.h"
#include "richtext/OptionSheet.h"

#include <ctime>
#include <functional>
#include <cstdlib>

// The document constructed last, or NULL; the functions installed in CModelHooks reach the
// document through it.
CVelmoraDoc* g_pDoc = nullptr;

IMPLEMENT_DYNCREATE(CVelmoraDoc, CRichEditDoc)

BEGIN_MESSAGE_MAP(CVelmoraDoc, CRichEditDoc)
    ON_UPDATE_COMMAND_UI(CVelmoraDoc::kVerbPopup, OnUpdateVerbPopup)
    ON_COMMAND(CVelmoraDoc::kRtfOptions, OnRtfOptions)
    ON_UPDATE_COMMAND_UI(CVelmoraDoc::kRtfOptions, OnUpdateRtfOptions)
    ON_COMMAND(57603, OnSaveCommand)    // File > Save
    ON_COMMAND(57604, OnSaveAsCommand)  // File > Save As
END_MESSAGE_MAP()

const char* const CVelmoraDoc::kPassphraseWarning =
    "The passphrase is incorrect, or %s is damaged: its contents cannot be read.";
// For contents that are compressed but not encrypted, where no passphrase can be to blame.
const char* const CVelmoraDoc::kOpenErrorWarning = "%s is damaged: its contents cannot be read.";

namespace
{
// SerializeStream picks the serializer by these names, and files already saved carry them, so a
// changed name would no longer find its stream.
const char* const kCommonInformation = "CommonInformation";
const char* const kContents = "Contents";
const char* const kBookmark = "Bookmark";
const char* const kReminds = "Reminds";
// "Contents" goes through a 16 MiB archive buffer; the three small streams
// through a small one, which spares zeroing 16 MiB for each of them.
const int kContentsBufferSize = 16 * 1024 * 1024;
const int kSmallStreamBufferSize = 64 * 1024;
// "Contents" read from or written to the temporary "Content.all": the file
// takes the bytes, so a larger buffer only costs fresh memory.
const int kContentsFileBufferSize = 1024 * 1024;

// The size SerializeThroughArchive uses when its caller passes none.
int BufferSize(const CString& strName)
{
    return strName == kContents ? kContentsBufferSize : kSmallStreamBufferSize;
}
const int kDefaultTrayIcon = 108;
// Smallest records: a bookmark (flag, three integers, two empty strings) and
// a version-1 reminder (five integers, two dates, a flag, three empty strings).
const int kMinBookmarkBytes = 15;
// Handed to CheckRecordCount with the stored count before the first record is created. The
// bookmark figure adds up as 1 for the flag, 12 for the integers and 1 for each empty string.
const int kMinRemindBytes = 44;

void MarkDocumentModified()
{
    if (g_pDoc)
        g_pDoc->SetModifiedFlag(TRUE);
}

CString DocumentPath()
{
    return g_pDoc ? g_pDoc->GetPathName() : CString();
}

// A negative position leaves the bar where it is, and a NULL text leaves the text, so each can be
// changed alone.
void Progress(int nPos, const char* pszText = nullptr)
{
    if (pszText)
        CDocumentHooks::pfnSetProgressText(pszText);
    if (nPos >= 0)
        CDocumentHooks::pfnSetProgressPos(nPos);
}

CString ElapsedText(const char* pszFormat, clock_t start)
{
    CString text;
    text.Format(pszFormat, static_cast<double>(clock() - start) / CLOCKS_PER_SEC);
    return text;
}

// Makes the streams written so far part of the storage; a failure is thrown so that the save stops
// there.
void CommitStorage(LPSTORAGE lpStorage)
{
    SCODE sc = lpStorage->Commit(STGC_OVERWRITE);
    if (FAILED(sc))
        AfxThrowOleException(sc);
}

// The stream for reading; FALSE when the storage has no such stream.
BOOL OpenExistingStream(COleStreamFile& file, LPSTORAGE lpStorage, const CString& strName)
{
    CFileException fe;
    if (file.OpenStream(lpStorage, strName, CFile::modeRead | CFile::shareExclusive, &fe))
        return TRUE;
    // Only a stream that does not exist gives FALSE. A locked or unreadable one throws, so it is
    // never mistaken for an absent one.
    if (fe.m_lOsError == STG_E_FILENOTFOUND)
        return FALSE;
    AfxThrowFileException(fe.m_cause, fe.m_lOsError, strName);
}

void CreateNewStream(COleStreamFile& file, LPSTORAGE lpStorage, const CString& strName)
{
    CFileException fe;
    if (!file.CreateStream(lpStorage, strName, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &fe))
        AfxThrowFileException(fe.m_cause, fe.m_lOsError, strName);
}

// A short read counts as the end of the file, so a half-filled buffer is not used.
void ReadExactly(CArchive& ar, void* pData, UINT nBytes)
{
    if (ar.Read(pData, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Shows or hides the frame's bars that wait for it.
void ApplyDelayedShows(CFrameWnd* pFrame)
{
    if (!pFrame)
        return;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;)
        static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos))->ApplyDelayedShow();
}
}

CVelmoraDoc::CVelmoraDoc()
    : m_bExportFolder(FALSE), m_bReplaceFolders(1), m_bEncrypted(0), m_nDocType(4), m_bRTF(TRUE), m_bCustomIcon(0),
      m_hTrayIcon(NULL)
{
    // The application lock taken here is given back in the destructor, so each document holds
    // exactly one. The hooks are set before ResetBookmarks, which fills the list to its full count
    // from the start.
    EnableCompoundFile(TRUE);
    EnableAutomation();
    AfxOleLockApp();
    g_pDoc = this;
    CModelHooks::pfnSetModified = MarkDocumentModified;
    CModelHooks::pfnGetDocumentPath = DocumentPath;
    ResetBookmarks();
}

CVelmoraDoc::~CVelmoraDoc()
{
    // A document created later may already have taken the pointer, and it must keep it.
    if (g_pDoc == this)
        g_pDoc = nullptr;
    AfxOleUnlockApp();
    DeleteBookmarks();
    DeleteReminders();
    SetTrayIcon(NULL);
}

// The folder list lives outside the document; the hook must return one, because the result is
// dereferenced at once.
CFolderList& CVelmoraDoc::Folders()
{
    return *CDocumentHooks::pfnGetFolders();
}

CRichEditCntrItem* CVelmoraDoc::CreateClientItem(REOBJECT* preo)
{
    return new CVelmoraCntrItem(preo, this);
}

COleServerItem* CVelmoraDoc::OnGetEmbeddedItem()
{
    return new CVelmoraSrvrItem(this);
}

BOOL CVelmoraDoc::GetDispatchIID(IID* pIID)
{
    *pIID = CVelmoraTypeLib::kDispatchId;
    return TRUE;
}

HRESULT CVelmoraDoc::GetTypeLib(LCID, ITypeLib** ppTypeLib)
{
    return CVelmoraTypeLib::Load(nullptr, ppTypeLib);
}

CDocObjectServer* CVelmoraDoc::GetDocObjectServer(IOleDocumentSite* pDocSite)
{
    return new CDocObjectServer(this, pDocSite);
}

void CVelmoraDoc::OnDeactivateUI(BOOL bUndoable)
{
    CRichEditView* pView = GetView();
    if (pView)
    {
        // Pending item changes are sent to all items before the base class deactivates.
        if (CDocumentHooks::pfnItemUpdatePending(pView))
            UpdateAllItems(nullptr, 0, nullptr, DVASPECT_CONTENT);
        if (m_nDocType != -1)
            SaveWordWrapOption(m_nDocType);
    }
    CRichEditDoc::OnDeactivateUI(bUndoable);
    // Comes after the base class has deactivated; a frame without a main or document frame is
    // handled by the NULL test in ApplyDelayedShows.
    if (pView && m_pInPlaceFrame)
    {
        ApplyDelayedShows(m_pInPlaceFrame->m_pMainFrame);
        ApplyDelayedShows(m_pInPlaceFrame->m_pDocFrame);
    }
}

// The array owns its bookmarks, so they are deleted before the pointers are dropped.
void CVelmoraDoc::DeleteBookmarks()
{
    for (int i = 0; i < m_aBookmarks.GetSize(); ++i)
        delete m_aBookmarks[i];
    m_aBookmarks.RemoveAll();
}

void CVelmoraDoc::ResetBookmarks()
{
    DeleteBookmarks();
    FillBookmarks();
}

// Adds only what is missing: with a count of ten, a list of three gets seven empty bookmarks. A
// longer list is left as it is.
void CVelmoraDoc::FillBookmarks()
{
    while (m_aBookmarks.GetSize() < kBookmarkCount)
        m_aBookmarks.Add(new CBookmark);
}

void CVelmoraDoc::DeleteReminders()
{
    for (int i = 0; i < m_aReminders.GetSize(); ++i)
        delete m_aReminders[i];
    m_aReminders.RemoveAll();
}

// Takes ownership of the icon and destroys the one held before, unless both are the same handle.
// NULL just releases the held icon, as the destructor does.
void CVelmoraDoc::SetTrayIcon(HICON hIcon)
{
    if (m_hTrayIcon && m_hTrayIcon != hIcon)
        ::DestroyIcon(m_hTrayIcon);
    m_hTrayIcon = hIcon;
}

void CVelmoraDoc::UseDefaultTrayIcon()
{
    SetTrayIcon(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(kDefaultTrayIcon),
                                                IMAGE_ICON, 16, 16, 0)));
    // The flag and the stored bytes are dropped together with the icon, so the next save writes no
    // custom icon.
    m_bCustomIcon = 0;
    m_aCustomIcon.clear();
}

// LoadImage takes a path, so the stored bytes go through a temporary file. When they give no icon,
// the present one stays, and the bytes are still kept for the next save.
void CVelmoraDoc::LoadCustomIcon()
{
    CString strPath = CDocumentHooks::pfnGetTempFolder() + "customicon.ico";
    CContentsCodec::WriteWholeFile(strPath, m_aCustomIcon);
    HICON hIcon = static_cast<HICON>(
        ::LoadImageA(NULL, strPath, IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_LOADTRANSPARENT | LR_VGACOLOR));
    if (hIcon)
        SetTrayIcon(hIcon);
}

// ---- new, open, close ----

BOOL CVelmoraDoc::OnNewDocument()
{
    if (!CRichEditDoc::OnNewDocument())
        return FALSE;
    m_bEncrypted = 0;
    m_bExportFolder = FALSE;
    m_strAuthor.Empty();
    m_strDescription.Empty();
    m_strComments.Empty();
    UseDefaultTrayIcon();
    if (m_hTrayIcon)
        CDocumentHooks::pfnShowTrayIcon(m_hTrayIcon);
    Folders().ResetFolders(CString());
    CDocumentHooks::pfnRefreshFolders();
    ResetBookmarks();
    DeleteReminders();
    // Comes last, so that a change reported through CModelHooks during the resets does not leave a
    // new document marked as modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Puts an empty document in place after a failed open. OnNewDocument does not touch the
// application's encryption and compression flags or m_bReplaceFolders, so they are reset here
// first.
void CVelmoraDoc::StartCleanDocument()
{
    g_pBasedApp->m_bEncrypt = 0;
    g_pBasedApp->m_bCompress = 0;
    m_bReplaceFolders = 1;
    OnNewDocument();
    CDocumentHooks::pfnShowProgress(FALSE);
}

BOOL CVelmoraDoc::OnOpenDocument(const char* lpszPathName)
{
    ::WriteProfileStringA("Recent File List", "File1", lpszPathName);
    if (CRichEditDoc::OnOpenDocument(lpszPathName))
    {
        CDocumentHooks::pfnRefreshFolders();
        return TRUE;
    }
    // These notes belong to a file that did not open; kept, they would be reported by a later
    // SetPathName under another document's name.
    m_damagedLists.clear();
    StartCleanDocument();
    return FALSE;
}

void CVelmoraDoc::SetPathName(const char* lpszPathName, BOOL bAddToMRU)
{
    CRichEditDoc::SetPathName(lpszPathName, bAddToMRU);
    ReportDamagedLists();  // once the title, the tabs and the tree all show the new document
}

void CVelmoraDoc::ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT)
{
    // A user exception was reported (or cancelled) where it arose.
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    CDocumentHooks::pfnShowMessage(FormatSaveLoadError(lpszPathName, e, bSaving), "Error");
}

void CVelmoraDoc::OnCloseDocument()
{
    if (m_nDocType != -1)
        SaveWordWrapOption(m_nDocType);
    CRichEditDoc::OnCloseDocument();
}

// Edits that are still only in the view count as changes too, although the base class's flag does
// not know of them yet.
BOOL CVelmoraDoc::IsModified()
{
    return CRichEditDoc::IsModified() || CDocumentHooks::pfnViewHoldsEdits();
}

BOOL CVelmoraDoc::SaveModified()
{
    // an unchanged document has no edit in its view: storing would only stamp the note
    CDocumentHooks::pfnRetellUnstorableEdit();
    if (IsModified())
        StoreActiveViewContent();
    // When KeptTexts refuses, the result is FALSE at once and the base class is not asked.
    return KeptTexts::MayBeDropped(Folders()) && CRichEditDoc::SaveModified();
}

void CVelmoraDoc::OnSaveCommand()
{
    // The follow-up message about kept texts comes only after a save that succeeded.
    CDocumentHooks::pfnRetellUnstorableEdit();
    if (DoFileSave())
        KeptTexts::TellAfterSave(Folders());
}

void CVelmoraDoc::OnSaveAsCommand()
{
    if (DoSave(nullptr))
        KeptTexts::TellAfterSave(Folders());
}

void CVelmoraDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    // Turning redraw back on makes a hidden window visible, so this is done only for a frame that
    // is visible already.
    const BOOL bRedrawOff = pFrame && pFrame->IsWindowVisible();
    if (bRedrawOff)
        pFrame->SendMessage(WM_SETREDRAW, FALSE);
    CRichEditView* pView = GetView();
    if (pView) {
        if (IRichEditOle* pRichEditOle = pView->GetRichEditOle()) {
            pRichEditOle->InPlaceDeactivate();
            // GetRichEditOle returns a counted reference, which must be released here and in
            // SetTitle.
            pRichEditOle->Release();
        }
        // an object that never told the rich edit it went active in place is deactivated by its item
        for (POSITION pos = GetStartPosition(); pos;)
            GetNextClientItem(pos)->Deactivate();
        // Closing is a second pass, so every item has been deactivated before the first one is
        // closed. GetNextClientItem moves pos on before the item is touched.
        for (POSITION pos = GetStartPosition(); pos;)
            GetNextClientItem(pos)->Close();
    }
    if (bRedrawOff)
        pFrame->SendMessage(WM_SETREDRAW, TRUE);
    if (pView)
        SaveWordWrapOption(m_nDocType);
}

void CVelmoraDoc::SetTitle(const char* lpszTitle)
{
    CRichEditDoc::SetTitle(lpszTitle);
    CRichEditView* pView = GetView();
    if (IRichEditOle* pRichEditOle = pView ? pView->GetRichEditOle() : nullptr) {
        // Gives embedded objects the names they show for their container; empty texts stand in for
        // NULL.
        pRichEditOle->SetHostNames(AfxGetAppName() ? AfxGetAppName() : "", lpszTitle ? lpszTitle : "");
        pRichEditOle->Release();
    }
}

BOOL CVelmoraDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // A command sent with the popup's own id runs the first verb. Updates keep their id, so the
    // test below sees only real updates of the first row.
    if (nID == kVerbPopup && nCode == CN_COMMAND)
        nID = kVerbFirst;
    // the verb popup as a whole, updated through its first row: its row in the parent menu
    if (nID == kVerbFirst && nCode == CN_UPDATE_COMMAND_UI && static_cast<CCmdUI*>(pExtra)->m_hSubMenu) {
        OnUpdateVerbPopup(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    return CRichEditDoc::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- the rich-text view's options ----

CRichEditView* CVelmoraDoc::GetView() const
{
    return CDocumentHooks::pfnGetRichTextView();
}

// Copies the view's wrap into the option set. The same set is used for each type; the type only
// matters in that -1 means nothing is saved.
void CVelmoraDoc::SaveWordWrapOption(int nDocType)
{
    CRichEditView* pView = GetView();
    CDocOptions* pOptions = CDocumentHooks::pfnGetDocOptions(kWordWrapOptionSet);
    if (nDocType != -1 && pView && pOptions)
        pOptions->m_nWordWrap = pView->m_nWordWrap;
}

// The reverse of SaveWordWrapOption. When the wrap is the same already, it returns before
// pfnWrapChanged is called.
void CVelmoraDoc::ApplyWordWrapOption(int nDocType)
{
    CRichEditView* pView = GetView();
    CDocOptions* pOptions = CDocumentHooks::pfnGetDocOptions(kWordWrapOptionSet);
    if (nDocType == -1 || !pView || !pOptions || pOptions->m_nWordWrap == pView->m_nWordWrap)
        return;
    pView->m_nWordWrap = pOptions->m_nWordWrap;
    CDocumentHooks::pfnWrapChanged(pView);
}

void CVelmoraDoc::OnRtfOptions()
{
    if (!g_pForRTF)
        return;
    // The sheet shows the wrap the view has now.
    SaveWordWrapOption(m_nDocType);
    COptionSheet sheet(IDS_RTF_OPTIONS, *g_pForRTF, nullptr, kRtfOptionsFirstPage);
    if (sheet.DoModal() != IDOK)
        return;
    if (CRichEditView* pView = GetView())
        ApplyWordSelection(pView->m_hWnd);
    ApplyWordWrapOption(kWordWrapOptionSet);
}

// OR sets the one bit and AND with its complement clears it, so the control's other options stay
// as they are. Without g_pForRTF word selection is turned on.
void CVelmoraDoc::ApplyWordSelection(HWND hRichEdit)
{
    if (!g_pForRTF || g_pForRTF->m_bWordSel)
        ::SendMessageA(hRichEdit, EM_SETOPTIONS, ECOOP_OR, ECO_AUTOWORDSELECTION);
    else
        ::SendMessageA(hRichEdit, EM_SETOPTIONS, ECOOP_AND, ~(LPARAM)ECO_AUTOWORDSELECTION);
}

void CVelmoraDoc::OnUpdateRtfOptions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetView() != nullptr);
}

// Types 5 and 6 turn m_bRTF off and every other value turns it on, so going from 4 to 5 makes it
// FALSE. With bNoOptionChange the view's wrap and the options are left alone.
void CVelmoraDoc::SetDocType(int nNewDocType, BOOL bNoOptionChange)
{
    m_bRTF = nNewDocType != 5 && nNewDocType != 6;
    if (bNoOptionChange)
    {
        m_nDocType = nNewDocType;
        return;
    }
    // Must run before the type changes: it saves the wrap under the old type, and skips that when
    // the old type is -1.
    SaveWordWrapOption(m_nDocType);
    m_nDocType = nNewDocType;
    ApplyWordWrapOption(m_nDocType);
}

// ---- streams ----

void CVelmoraDoc::SerializeStream(CArchive& ar, const CString& strName)
{
    // A name that matches no branch moves no bytes.
    if (strName == kCommonInformation)
        SerializeCommonInformation(ar);
    else if (strName == kContents)
        CDocumentHooks::pfnSerializeContents(ar, m_bReplaceFolders, strName, m_bExportFolder);
    else if (strName == kBookmark)
        SerializeBookmarks(ar);
    else if (strName == kReminds)
        SerializeReminders(ar);
}

// Runs one stream through an archive in either direction. The archive does not flush on
// destruction, so a store is complete only through Close, and a failed one ends in Abort without
// pushing out its buffered rest. nFill is the number of bytes a load may leave unread.
void CVelmoraDoc::SerializeThroughArchive(CFile& file, UINT nMode, const CString& strName, int nBufSize,
                                          ULONGLONG nFill)
{
    CArchive ar(&file, nMode | CArchive::bNoFlushOnDelete, nBufSize > 0 ? nBufSize : BufferSize(strName));
    ar.SetMaxStringLength(MaxNoteTextBytes());
    try
    {
        SerializeStream(ar, strName);
        if (ar.IsStoring())
        {
            // Closing writes the last buffered bytes and may itself throw, so it stands inside the
            // try block.
            ar.Close();
            return;
        }
        // A load that stops short of the stream's end has read only a part of it.
        CheckStreamEnd(ar, strName, nFill);
        // The file stays where the archive's buffer left it: nothing reads on.
        ar.Abort();
    }
    catch (...)
    {
        ar.Abort();
        throw;
    }
}

// A missing or empty stream is no error here: the values set by ResetForLoad stay. For "Contents"
// it would be one, which is why ReadContents opens its stream through OpenContentsStream.
void CVelmoraDoc::ReadStream(LPSTORAGE lpStorage, const CString& strName)
{
    COleStreamFile file;
    if (!OpenExistingStream(file, lpStorage, strName) || file.GetLength() == 0)
        return;
    SerializeThroughArchive(file, CArchive::load, strName);
}

// Runs a read and sorts its failures. Damage and size exceptions get the document's path and go on
// to the caller. Any other failure goes on unchanged when there is no onOtherFailure; with one, it
// is swallowed and the callback decides, which may throw an exception of its own.
void CVelmoraDoc::NameDamageAfterDocument(const std::function<void()>& read, const std::function<void()>& onOtherFailure)
{
    try
    {
        read();
    }
    catch (CDamagedFileException* e)
    {
        // Named after the document, not the stream or temporary file it was found in.
        e->m_strFileName = GetStoragePath();
        throw;
    }
    catch (CTooLargeException* e)
    {
        e->m_strFileName = GetStoragePath();
        throw;
    }
    catch (CException* e)
    {
        if (!onOtherFailure)
            throw;
        // Deleted before the callback, because a callback that throws would never come back to do
        // it.
        e->Delete();
        onOtherFailure();
    }
    catch (...)
    {
        // Catches what is not a CException, such as std::bad_alloc.
        if (!onOtherFailure)
            throw;
        onOtherFailure();
    }
}

// Damage in a list does not stop the open. The records read so far stay, and the stream's name is
// remembered for ReportDamagedLists.
void CVelmoraDoc::ReadListStream(LPSTORAGE lpStorage, const CString& strName)
{
    try
    {
        ReadStream(lpStorage, strName);
    }
    catch (CException* e)
    {
        e->Delete();
        m_damagedLists.push_back(strName);
        FillBookmarks();  // a list cut short still holds ten
    }
}

void CVelmoraDoc::ReportDamagedLists()
{
    if (m_damagedLists.empty())
        return;
    CString strText = "\"" + GetStoragePath() + "\" is open with all its notes, but a part of it could not be read:";
    for (const CString& strName : m_damagedLists)
        strText += strName == kBookmark ? "\n- the bookmarks (its \"Bookmark\" stream is damaged)"
                                        : "\n- the reminders (its \"Reminds\" stream is damaged)";
    strText += "\nWhat was read before the damage is kept; the next save writes the lists as they are now.";
    // Emptied so that the next SetPathName, for example after Save As, does not repeat the
    // warning.
    m_damagedLists.clear();
    CDocumentHooks::pfnShowMessage(strText, "Warning");
}

// Unlike a list, a damaged service stream stops the open, because the contents cannot be decoded
// without its flags. Whatever the failure was, it leaves here as an exception that names the
// document; a missing stream still passes.
void CVelmoraDoc::ReadServiceStream(LPSTORAGE lpStorage, const CString& strName)
{
    const CString strCause = CString("its \"") + strName + "\" stream cannot be read whole";
    NameDamageAfterDocument([&] { ReadStream(lpStorage, strName); },
                            [&] { AfxThrowDamagedFileException(GetStoragePath(), strCause); });
}

void CVelmoraDoc::WriteStream(LPSTORAGE lpStorage, const CString& strName)
{
    COleStreamFile file;
    CreateNewStream(file, lpStorage, strName);
    SerializeThroughArchive(file, CArchive::store, strName);
    // The stream is closed before the storage is committed, so the commit covers all of it.
    file.Close();
    CommitStorage(lpStorage);
}

// Always writes the newest version but reads older ones: version 1 holds only the encryption flag,
// version 2 adds compression, and version 3 adds the three texts and the icon.
void CVelmoraDoc::SerializeCommonInformation(CArchive& ar)
{
    CBasedApp& app = *g_pBasedApp;
    if (ar.IsStoring())
    {
        // Set only when there are bytes to follow, so the flag always agrees with what is written
        // behind it.
        BYTE bCustomIcon = m_bCustomIcon && !m_aCustomIcon.empty() ? 1 : 0;
        ar << static_cast<int>(kCommonInformationVersion);
        ar << static_cast<BYTE>(app.m_bEncrypt ? 1 : 0) << static_cast<BYTE>(app.m_bCompress ? 1 : 0);
        ar << m_strAuthor << m_strDescription << m_strComments;
        ar << bCustomIcon;
        if (bCustomIcon)
        {
            ar << static_cast<int>(m_aCustomIcon.size());
            ar.Write(m_aCustomIcon.data(), static_cast<UINT>(m_aCustomIcon.size()));
        }
        return;
    }

    int nVersion = 0;
    ar >> nVersion;
    if (nVersion < 1 || nVersion > kCommonInformationVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The document keeps its own copy of how the file was stored; ReadContents decodes by that
    // copy, while the application's flag decides how the next save is written.
    app.m_bEncrypt = m_bEncrypted = ReadFlag(ar);
    app.m_bCompress = nVersion > 1 ? ReadFlag(ar) : 0;
    if (nVersion > 2)
    {
        ar >> m_strAuthor >> m_strDescription >> m_strComments;
        if (ReadFlag(ar))
        {
            int nBytes = 0;
            ar >> nBytes;
            // Each icon byte counts as a record of one byte, so the length is checked before the
            // buffer is allocated.
            CheckRecordCount(ar, nBytes, 1);
            CByteVector icon(static_cast<size_t>(nBytes));
            if (nBytes > 0)
                ReadExactly(ar, icon.data(), static_cast<UINT>(nBytes));
            // Swapped in only after the whole icon was read; a short stream throws before this and
            // leaves the old bytes.
            m_aCustomIcon.swap(icon);
            m_bCustomIcon = 1;
            LoadCustomIcon();
            return;
        }
    }
    // Reached by files older than version 3 and by files without an icon of their own.
    UseDefaultTrayIcon();
}

void CVelmoraDoc::SerializeBookmarks(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(kBookmarkVersion) << static_cast<int>(m_aBookmarks.GetSize());
        for (int i = 0; i < m_aBookmarks.GetSize(); ++i)
            m_aBookmarks[i]->Serialize(ar);
        return;
    }
    int nVersion = 0, nCount = 0;
    ar >> nVersion >> nCount;
    // Checked before the present bookmarks are deleted, so a refused count leaves them untouched.
    CheckRecordCount(ar, nCount, kMinBookmarkBytes);
    DeleteBookmarks();
    for (int i = 0; i < nCount; ++i)
    {
        CBookmark* pBookmark = new CBookmark;
        try
        {
            pBookmark->Serialize(ar);
        }
        catch (...)
        {
            // The record is not in the array yet, so nobody else would free it. Those added before
            // it stay, and ReadListStream keeps them.
            delete pBookmark;
            throw;
        }
        m_aBookmarks.Add(pBookmark);
    }
    FillBookmarks();
}

void CVelmoraDoc::SerializeReminders(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(kRemindsVersion) << static_cast<int>(m_aReminders.GetSize());
        for (int i = 0; i < m_aReminders.GetSize(); ++i)
            m_aReminders[i]->Serialize(ar, kRemindsVersion);
        return;
    }
    int nVersion = 0, nCount = 0;
    ar >> nVersion >> nCount;
    if (nVersion < 1 || nVersion > kRemindsVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    CheckRecordCount(ar, nCount, kMinRemindBytes);
    DeleteReminders();
    for (int i = 0; i < nCount; ++i)
    {
        CRemind* pRemind = new CRemind;
        try
        {
            // Records are read in the version the stream names, while a save writes them all in
            // the newest one.
            pRemind->Serialize(ar, nVersion);
        }
        catch (...)
        {
            delete pRemind;
            throw;
        }
        m_aReminders.Add(pRemind);
    }
}

// ---- the stored forms of "Contents" ----

CByteVector CVelmoraDoc::StoreContentsToMemory()
{
    // Grown once to about the bodies' size: growing step by step copies and
    // touches the whole buffer again at every step.
    ULONGLONG nHint = Folders().GetBodyTextBytes();
    // Adds an eighth and 64 KB for what surrounds the bodies: 8,000,000 bytes of text give
    // 9,065,536. The hint is capped at 1 GB, which also keeps it within the UINT.
    nHint += nHint / 8 + 65536;
    CMemFile file(static_cast<UINT>(nHint < 0x40000000 ? nHint : 0x40000000));
    SerializeThroughArchive(file, CArchive::store, kContents);
    size_t nLength = static_cast<size_t>(file.GetLength());
    // Detach hands over the buffer, which is then released with free; the length is taken before,
    // while the file still has it.
    BYTE* pData = file.Detach();
    CByteVector bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// The memory file works directly on the vector's buffer without copying it, so the vector must not
// change while it is being read.
void CVelmoraDoc::LoadContentsFromMemory(CByteVector& bytes, ULONGLONG nFill)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    SerializeThroughArchive(file, CArchive::load, kContents, 0, nFill);
}

// Plain contents go straight into the stream. Otherwise they are compressed first and encrypted
// second, each only if its flag is set, and ReadContents undoes the steps in reverse order. The
// flags were written to the common information before, which is how the reader knows.
void CVelmoraDoc::WriteContents(LPSTORAGE lpStorage)
{
    CBasedApp& app = *g_pBasedApp;
    if (!app.m_bEncrypt && !app.m_bCompress)
    {
        WriteStream(lpStorage, kContents);
        return;
    }
    CByteVector payload;
    if (app.m_bCompress)
    {
        // The container goes straight into the file that is zipped.
        payload = CContentsCodec::ZipFrom(CDocumentHooks::pfnGetTempFolder(), [this](CFile& file) {
            SerializeThroughArchive(file, CArchive::store, kContents, kContentsFileBufferSize);
            Progress(-1, "Compressing ...");
        });
    }
    else
        payload = StoreContentsToMemory();
    if (app.m_bEncrypt)
    {
        Progress(-1, "Encoding ...");
        CContentsCodec::Encrypt(payload, app.m_strPassphrase);
        Progress(-1, "Saving ...");
    }
    // Committed with the next stream.
    COleStreamFile file;
    CreateNewStream(file, lpStorage, kContents);
    file.Write(payload.data(), static_cast<UINT>(payload.size()));
    file.Close();
}

// Stricter than ReadStream: a missing or empty stream is damage here, and the message tells which
// of the two it was.
void CVelmoraDoc::OpenContentsStream(COleStreamFile& file, LPSTORAGE lpStorage)
{
    if (!OpenExistingStream(file, lpStorage, kContents))
        AfxThrowDamagedFileException(GetStoragePath(), "it holds no \"Contents\" stream, where its notes are kept");
    if (file.GetLength() == 0)
        AfxThrowDamagedFileException(GetStoragePath(), "its \"Contents\" stream, where its notes are kept, is empty");
}

void CVelmoraDoc::ReadContents(LPSTORAGE lpStorage)
{
    CBasedApp& app = *g_pBasedApp;
    // Contents that are not there would open as an empty document, which a save puts in place of the file.
    COleStreamFile file;
    OpenContentsStream(file, lpStorage);
    // Both flags come from the common information, so that stream must have been read before.
    if (!m_bEncrypted && !app.m_bCompress)
    {
        NameDamageAfterDocument([&] { SerializeThroughArchive(file, CArchive::load, kContents); });
        return;
    }
    CString strPassphrase;
    // Cancelling or entering nothing ends the open with a user exception, which
    // ReportSaveLoadException passes over without a message.
    if (m_bEncrypted && (!CDocumentHooks::pfnAskPassphrase(strPassphrase) || strPassphrase.IsEmpty()))
        AfxThrowUserException();

    ULONGLONG nLength = file.GetLength();
    // Keeps the length just below 2 GB, so that it fits the casts to size_t and UINT that follow.
    if (nLength >= 0x7FFFFFF0)
        AfxThrowFileException(CFileException::invalidFile, -1, kContents);
    CByteVector bytes(static_cast<size_t>(nLength));
    if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        AfxThrowFileException(CFileException::endOfFile, -1, kContents);
    file.Close();

    // The failure is only noted in the callback; the message is shown after the exception has been
    // dealt with. Damage and size exceptions do not come this way but leave with their own text.
    bool bFailed = false;
    NameDamageAfterDocument(
        [&] {
            // Behind the records: the zero fill of at most 8 bytes, then what the decryption adds.
            ULONGLONG nFill = 0;
            if (m_bEncrypted)
            {
                Progress(-1, "Decrypting ...");
                CContentsCodec::Decrypt(bytes, strPassphrase);
                // If 1,000 stored bytes are 1,008 after decryption, 1,008 - 1,000 + 8 allows 16
                // unread bytes. The sum is unsigned and also comes out right when the data got up
                // to 8 bytes shorter.
                nFill = bytes.size() - nLength + 8;
            }
            if (app.m_bCompress)
            {
                Progress(-1, "Decompression ...");
                // The container is read straight from the extracted file.
                CContentsCodec::UnzipTo(bytes, CDocumentHooks::pfnGetTempFolder(), [this](CFile& file) {
                    if (m_bEncrypted)
                        Progress(-1, "Organeize content ...");
                    // No fill is allowed here: the extracted file has to end with its last record.
                    SerializeThroughArchive(file, CArchive::load, kContents, kContentsFileBufferSize);
                });
            }
            else
            {
                if (m_bEncrypted)
                    Progress(-1, "Organeize content ...");
                LoadContentsFromMemory(bytes, nFill);
            }
        },
        [&] { bFailed = true; });
    if (bFailed)
    {
        CString strMessage;
        // With encryption a wrong passphrase and damaged data look alike, so that text names both.
        strMessage.Format(m_bEncrypted ? kPassphraseWarning : kOpenErrorWarning, (const char*)GetStoragePath());
        CDocumentHooks::pfnShowMessage(strMessage, "Warning");
        AfxThrowUserException();
    }
    // Taken over only after the contents were read, so a wrong entry does not replace the
    // passphrase. The next encrypted save uses it.
    if (m_bEncrypted)
        app.m_strPassphrase = strPassphrase;
}

// ---- load and save ----

void CVelmoraDoc::ResetForLoad()
{
    m_damagedLists.clear();
    m_bEncrypted = 0;
    g_pBasedApp->m_bEncrypt = 0;
    g_pBasedApp->m_bCompress = 0;
    m_strAuthor.Empty();
    m_strDescription.Empty();
    m_strComments.Empty();
    UseDefaultTrayIcon();
    ResetBookmarks();
    DeleteReminders();
    // Without this flag the present folders stay, and the serializer of the contents is given the
    // same flag.
    if (m_bReplaceFolders)
        Folders().ResetFolders(CString());
}

void CVelmoraDoc::LoadFromStorage(LPSTORAGE lpStorage)
{
    clock_t start = clock();
    CDocumentHooks::pfnShowProgress(TRUE);
    try
    {
        ResetForLoad();
        Progress(3, "Load common information ...");
        // Has to come first, since its flags tell ReadContents whether to decrypt and unzip.
        ReadServiceStream(lpStorage, kCommonInformation);
        Progress(5, "Load bookmarks ...");
        ReadListStream(lpStorage, kBookmark);
        Progress(5, "Load reminds ...");
        ReadListStream(lpStorage, kReminds);
        g_pBasedApp->m_bEncrypt = m_bEncrypted;

        Progress(10, "Load content ...");
        ReadContents(lpStorage);
    }
    catch (...)
    {
        // The bar is hidden on every way out, and the exception goes on to whoever opened the
        // document.
        CDocumentHooks::pfnShowProgress(FALSE);
        throw;
    }
    // The icon is shown only now, so a failed load never puts its icon in the tray.
    if (m_hTrayIcon)
        CDocumentHooks::pfnShowTrayIcon(m_hTrayIcon);
    Progress(100, ElapsedText("Done in(%.2f second)", start));
    CDocumentHooks::pfnShowProgress(FALSE);
}

void CVelmoraDoc::SaveToStorage(LPSTORAGE lpStorage)
{
    clock_t start = clock();
    CDocumentHooks::pfnShowProgress(TRUE);
    try
    {
        Progress(12, "Save Service Information");
        CLSID clsid;
        if (GetClassID(&clsid))
        {
            SCODE sc = ::WriteClassStg(lpStorage, clsid);
            if (FAILED(sc))
                AfxThrowOleException(sc);
        }
        Progress(23, "Save Common Information");
        WriteStream(lpStorage, kCommonInformation);
        Progress(30, "Save Content");
        WriteContents(lpStorage);
        Progress(95, "Save Bookmarks");
        // The commit at the end of this call also covers the contents when WriteContents wrote
        // them packed and left them uncommitted.
        WriteStream(lpStorage, kBookmark);
        Progress(98, "Save Reminds");
        WriteStream(lpStorage, kReminds);
        Progress(-1, "Add finish information");
    }
    catch (...)
    {
        CDocumentHooks::pfnShowProgress(FALSE);
        throw;
    }
    Progress(100, ElapsedText("Done in (%.2f second)", start));
    CDocumentHooks::pfnShowProgress(FALSE);
}

void CVelmoraDoc::StoreActiveViewContent()
{
    // Without settings the mode is -1 and nothing is stored.
    int nMode = g_pSettings ? g_pSettings->m_iCurrentView : -1;
    // a plain-text note is stored at every change, but a shared one
    if (nMode == 0 && CDocumentHooks::pfnViewHoldsEdits())
        CDocumentHooks::pfnStoreViewNote(Folders().GetCurrentFolder());
    if (nMode != 1 && nMode != 2 && nMode != 5)
        return;
    // The document is marked as modified only if the hook reports that it stored something.
    if (CDocumentHooks::pfnStoreViewNote(Folders().GetCurrentFolder()))
        SetModifiedFlag(TRUE);
}

BOOL CVelmoraDoc::OnSaveDocument(const char* lpszPathName)
{
    CDocumentHooks::pfnShowProgress(TRUE);
    Progress(0);
    try
    {
        // Comes before the size check, so that the check sees the text now in the view. All three
        // steps run before the file is written, and a failure in any of them is reported here and
        // ends the save with FALSE.
        StoreActiveViewContent();
        // Nothing is written that the open would refuse.
        Folders().CheckNoteTextSizes(m_bExportFolder);
        Progress(-1, "Create Backup Files");
        RemoveStaleSaveFiles(lpszPathName);
    }
    catch (CException* e)
    {
        CDocumentHooks::pfnShowProgress(FALSE);
        ReportSaveLoadException(lpszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    // A save refused before anything is written never reaches the storage's own hide.
    BOOL bSaved = CRichEditDoc::OnSaveDocument(lpszPathName);
    CDocumentHooks::pfnShowProgress(FALSE);
    return bSaved;
}

// Saves to another file through the normal save path while the open document keeps its name and
// state. With bCurrentFolderOnly the export flag reaches both the size check and the serializer of
// the contents, and it is cleared again afterwards.
BOOL CVelmoraDoc::SaveCopyAs(const char* lpszPathName, BOOL bCurrentFolderOnly)
{
    if (IsSameAsLoaded(lpszPathName))
    {
        CDocumentHooks::pfnShowMessage(CString("The open document cannot be written over by a copy:\n") + lpszPathName,
                                       "Error");
        return FALSE;
    }
    // Taken before the save, which stores the view's edits and may clear the flag. It is put back
    // below, since a copy does not save the document itself.
    BOOL bModified = IsModified();
    m_bExportFolder = bCurrentFolderOnly;
    // Tells the base class not to take the copy's path over as the document's own.
    m_bRemember = FALSE;
    BOOL bSaved = OnSaveDocument(lpszPathName);
    m_bRemember = TRUE;
    m_bExportFolder = FALSE;
    SetModifiedFlag(bModified);
    return bSaved;
}

void CVelmoraDoc::OnBeforeReplaceFile(const char* lpszPathName)
{
    MakeBackupCopies(lpszPathName);
}

// Used both to make the copies and to remove stale ones, so the two work with the same folder and
// count. Without settings there are no copies and no separate folder.
CBackupCopies CVelmoraDoc::BackupCopiesOf(const CString& strTarget)
{
    int nCopies = g_pSettings ? g_pSettings->iNumBackCopies : 0;
    CString strFolder = g_pBasedApp ? g_pBasedApp->GetSettingString("Settings", "AutoBackupFolder", "") : CString();
    return CBackupCopies(strTarget, strFolder, nCopies);
}

void CVelmoraDoc::MakeBackupCopies(const CString& strTarget)
{
    CBackupCopies copies = BackupCopiesOf(strTarget);
    if (!copies.HasOwnFolder())
    {
        // Without a folder of its own a failed rotation is not caught here, and the exception goes
        // on to the caller.
        copies.Rotate();
        return;
    }
    // A backup folder of its own that cannot take the copies costs them, not the save.
    try
    {
        copies.Rotate();
    }
    catch (CException* e)
    {
        char szCause[512] = {};
        // The cause is copied out before the exception is deleted, because the message below still
        // needs it.
        if (!e->GetErrorMessage(szCause, sizeof szCause))
            lstrcpynA(szCause, "Unknown error.", sizeof szCause);
        e->Delete();
        CDocumentHooks::pfnShowMessage(CString("No backup copy of \"") + strTarget +
                                           "\" was made this time: the backup folder \"" + copies.GetFolder() +
                                           "\" cannot be made or written.\n" + szCause,
                                       "Warning");
    }
}

void CVelmoraDoc::RemoveStaleSaveFiles(const CString& strPath)
{
    // Temporary files of the contents are cleared even when there is no path; the leftovers beside
    // the document need one.
    CContentsCodec::RemoveTempFiles(CDocumentHooks::pfnGetTempFolder());
    if (strPath.IsEmpty())
        return;
    // Throws if the old file cannot be removed, which makes OnSaveDocument stop before anything is
    // written.
    CStaleFileException::Remove(GetSaveTempPath(strPath));
    BackupCopiesOf(strPath).RemoveStaleCopies();
}
