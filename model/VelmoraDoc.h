// The one document: the open .vlm compound file with its streams
// "CommonInformation", "Contents", "Bookmark" and "Reminds" (and one stream
// per attachment), the document properties, the tray icon, the bookmarks and
// the reminders. The folders themselves live in the folder list (CFolderList).
#pragma once

#include "framework/Array.h"
#include "framework/RichEditDoc.h"
#include "model/ContentsCodec.h"

#include <vector>

class CArchive;
class CCmdUI;
class CFrameWnd;
class CBackupCopies;
class CFile;
class COleStreamFile;
class CBookmark;
class CFolderList;
class CRemind;
class CRichEditView;

class CVelmoraDoc : public CRichEditDoc
{
    DECLARE_DYNCREATE(CVelmoraDoc)
public:
    enum { kCommonInformationVersion = 3, kBookmarkVersion = 1, kRemindsVersion = 2, kBookmarkCount = 10 };
    // The rich-text option set whose word-wrap mode the document keeps.
    enum { kWordWrapOptionSet = 4 };

    CVelmoraDoc();
    ~CVelmoraDoc() override;

    BOOL OnNewDocument() override;
    // A failed open leaves a new empty document, unencrypted and uncompressed.
    BOOL OnOpenDocument(const char* lpszPathName) override;
    // Names the lists the open could not read whole, now that the window shows the document.
    void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE) override;
    // Every save and copy of the document. A note whose text the open would refuse fails
    // it before any file is touched, with the note and its folder named.
    BOOL OnSaveDocument(const char* lpszPathName) override;
    void ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving,
                                 UINT nIDPDefault) override;
    // Keeps the rich-text view's word-wrap mode, then closes.
    void OnCloseDocument() override;
    // Before the document closes (or is saved on the way): a changed note's text goes into the
    // note, and the user may stay where notes keep texts their files did not take.
    BOOL SaveModified() override;
    // Marked as modified, or its note view holds an edit that its note does not have yet.
    BOOL IsModified() override;

    // The rich-text view when it is the current view, else NULL.
    CRichEditView* GetView() const override;
    // The frame goes: with its redrawing off, the rich-text view's object active in place is
    // deactivated and every item's object closed in the items' order; the word wrap is kept.
    void PreCloseFrame(CFrameWnd* pFrame) override;
    // The framework's title, also given to the rich-text view's objects as their host's name.
    void SetTitle(const char* lpszTitle) override;
    // The verb popup's own command runs the first verb.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    enum : UINT { kVerbPopup = 33002, kRtfOptions = 32949 };
    // The page the rich-text options sheet opens at (past its last: the first).
    enum { kRtfOptionsFirstPage = 2 };
    // With a type other than -1 and the rich-text view current: the option
    // set's word-wrap mode takes the view's (Save) or the view takes the set's
    // and re-wraps when they differ (Apply). The set is always the same one.
    void SaveWordWrapOption(int nDocType);
    void ApplyWordWrapOption(int nDocType);
    // Types 5 and 6 are not rich text. Unless bNoOptionChange, the old type's
    // word-wrap mode is kept and the new type's applied.
    void SetDocType(int nNewDocType, BOOL bNoOptionChange);
    // The rich edit's automatic word selection as "WordSel" of the rich-text options says;
    // on without options.
    static void ApplyWordSelection(HWND hRichEdit);

    // The body of one stream in either direction; unknown names do nothing.
    void SerializeStream(CArchive& ar, const CString& strName);
    // One stream of the storage through SerializeStream; a missing stream is skipped.
    void ReadStream(LPSTORAGE lpStorage, const CString& strName);
    // Creates (replaces) the stream, writes it and commits the storage.
    void WriteStream(LPSTORAGE lpStorage, const CString& strName);

    // Deletes the temporary files a failed or interrupted save of that
    // document left: beside it, in the backup folder and in the temporary folder.
    // Throws CStaleFileException* for one beside it or in the backup folder that stays.
    static void RemoveStaleSaveFiles(const CString& strPath);

    // Writes the document, or only its current folder, into another file: the open file, its
    // storage, path and modified flag stay as they were. The open document's own file is
    // refused. FALSE, with the cause shown, when nothing was written.
    BOOL SaveCopyAs(const char* lpszPathName, BOOL bCurrentFolderOnly);
    // Has the current HTML, source or rich-text view store its note.
    void StoreActiveViewContent();
    void DeleteBookmarks();
    void DeleteReminders();
    // The tray icon handle, owned from now on; the program's own icon without a custom icon.
    void SetTrayIcon(HICON hIcon);
    void UseDefaultTrayIcon();
    BOOL GetClassID(CLSID* pClassID) const { return GetFactoryClassID(pClassID); }
    // A note's item for the object the rich-text view embeds.
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) override;

    // Automation: IDispatch for IVelmora, described by the program's type library.
    BOOL GetDispatchIID(IID* pIID) override;
    HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) override;
    // Embedded in another program and edited in place there, the document's user
    // interface goes: with the rich-text view current, the items are told of changes the
    // view put off, the word-wrap mode is kept, and the bars waiting to show or hide do so.
    void OnDeactivateUI(BOOL bUndoable) override;
    // A new DocObject server of the document for the container's document site.
    CDocObjectServer* GetDocObjectServer(IOleDocumentSite* pDocSite) override;

    BOOL m_bExportFolder;
    BYTE m_bReplaceFolders;
    BYTE m_bEncrypted;
    CString m_strAuthor;
    CString m_strDescription;
    CString m_strComments;
    int m_nDocType;
    BOOL m_bRTF;  // the text is rich text
    BYTE m_bCustomIcon;
    HICON m_hTrayIcon;
    CByteVector m_aCustomIcon;  // the custom tray icon as an .ico file
    CArray<CBookmark*, CBookmark*> m_aBookmarks;
    CArray<CRemind*, CRemind*> m_aReminders;

    // Why contents that do not read back failed the open, naming the file (format strings of one %s).
    static const char* const kPassphraseWarning;
    static const char* const kOpenErrorWarning;

protected:
    void LoadFromStorage(LPSTORAGE lpStorage) override;
    void SaveToStorage(LPSTORAGE lpStorage) override;
    void OnBeforeReplaceFile(const char* lpszPathName) override;
    COleServerItem* OnGetEmbeddedItem() override;
    // The verb popup of the Edit menu, filled from the object the view has selected.
    void OnUpdateVerbPopup(CCmdUI* pCmdUI) { OnUpdateObjectVerbMenu(pCmdUI, kVerbPopup); }
    // View > RTF > Options: the view's wrap kept, the sheet, then on OK the view takes its
    // word selection and wrap. Only while the rich-text view is current.
    void OnRtfOptions();
    void OnUpdateRtfOptions(CCmdUI* pCmdUI);
    // File > Save and Save As; a save is followed by the notes whose texts have not reached their files.
    void OnSaveCommand();
    void OnSaveAsCommand();
    DECLARE_MESSAGE_MAP()

private:
    static CFolderList& Folders();
    void SerializeCommonInformation(CArchive& ar);
    void SerializeBookmarks(CArchive& ar);
    void SerializeReminders(CArchive& ar);
    // SerializeStream through an archive over the file in the mode (load or
    // store); nBufSize 0 takes the stream's own archive buffer size. A load must
    // end with the file, or no more than nFill bytes before it (CDamagedFileException).
    void SerializeThroughArchive(CFile& file, UINT nMode, const CString& strName, int nBufSize = 0,
                                 ULONGLONG nFill = 0);
    // ReadStream of "CommonInformation": a damaged one would be dropped and lost with
    // the next save, so it fails the load (CDamagedFileException naming the file); a
    // missing one is skipped.
    void ReadServiceStream(LPSTORAGE lpStorage, const CString& strName);
    // ReadStream of "Bookmark" or "Reminds": a damaged one keeps the records read whole
    // before the damage and is told of once the document is open (ReportDamagedLists).
    void ReadListStream(LPSTORAGE lpStorage, const CString& strName);
    void ReportDamagedLists();
    // Runs read; a damaged or too large stream it meets is named after this document's file.
    // Any other failure runs onOtherFailure when one is given, else goes on as it is.
    void NameDamageAfterDocument(const std::function<void()>& read,
                                 const std::function<void()>& onOtherFailure = nullptr);
    void WriteContents(LPSTORAGE lpStorage);
    // "Contents" for reading; a missing or empty one throws CDamagedFileException.
    void OpenContentsStream(COleStreamFile& file, LPSTORAGE lpStorage);
    void ReadContents(LPSTORAGE lpStorage);
    CByteVector StoreContentsToMemory();
    void LoadContentsFromMemory(CByteVector& bytes, ULONGLONG nFill);
    void ResetForLoad();
    void ResetBookmarks();
    // Empty bookmarks are added up to ten.
    void FillBookmarks();
    void LoadCustomIcon();
    static CBackupCopies BackupCopiesOf(const CString& strTarget);
    // Rotates the backup copies before the target is replaced. A failure beside the document fails
    // the save; in a backup folder of its own it is warned of, naming the folder, and the save goes on.
    void MakeBackupCopies(const CString& strTarget);
    void StartCleanDocument();

    std::vector<CString> m_damagedLists;  // the list streams the load could not read whole
};

extern CVelmoraDoc* g_pDoc;
