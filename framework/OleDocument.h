// COleDocument: a document kept in an OLE compound file (structured storage).
// With compound-file mode on, the document holds the open file's root storage
// (a temporary one for a new document) and reads and writes it through
// LoadFromStorage and SaveToStorage instead of Serialize.
// A save refuses a read-only target, writes a new compound file under the
// target's name + ".~save", carries over every root stream the save did not
// write, and only then replaces the target; a failed save leaves the target
// as it was.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <functional>
#include <set>
#include <string>
#include "framework/Document.h"
#include "framework/PtrList.h"

class COleClientItem;

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
    ~COleDocument() override;

    void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }

    // The items of the objects embedded in the document, in the order they came. An item
    // adds and removes itself; the document deletes those left when it is emptied or goes.
    void AddItem(COleClientItem* pItem) { m_clientItems.AddTail(pItem); }
    void RemoveItem(COleClientItem* pItem);
    POSITION GetStartPosition() const { return m_clientItems.GetHeadPosition(); }
    COleClientItem* GetNextClientItem(POSITION& pos) const
    { return static_cast<COleClientItem*>(m_clientItems.GetNext(pos)); }
    void DeleteContents() override;
    LPSTORAGE GetRootStorage() const { return m_lpRootStg; }
    // The file whose storage is open; empty for a new document.
    const CString& GetStoragePath() const { return m_strStoragePath; }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    void OnCloseDocument() override;
    BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE) override;

    // Streams beside the document's own (attachments). The open file is held read-only, so
    // a created stream lives in a scratch storage until a save carries it into the new
    // file; a destroyed one is left out of it. Names compare ignoring case.
    // The writer fills a new stream that then takes the name; when it fails (returns
    // FALSE) or the stream cannot be made, the name keeps its earlier stream.
    BOOL WriteExtraStream(const char* pszName, const std::function<BOOL(IStream*)>& writer);
    SCODE OpenExtraStream(const char* pszName, IStream** ppStream);
    void DestroyExtraStream(const char* pszName);
    BOOL HasExtraStream(const char* pszName);

    // The name a save writes the new file under before it replaces the target.
    static CString GetSaveTempPath(const char* lpszPathName);
    // Copies every stream of lpSource that lpTarget does not hold yet, leaving out the
    // lower-cased names of pSkipped.
    static void CopyMissingStreams(LPSTORAGE lpSource, LPSTORAGE lpTarget,
                                   const std::set<std::wstring>* pSkipped = nullptr);
    // The root storage of an existing compound file whose structure passed
    // its check, read-only and direct (nothing is copied), deny-write where
    // the platform allows it. A file the check mends is read by the check into
    // a storage in memory instead; the file itself is left as it is.
    // Throws CDamagedFileException*, CFileException* or COleException*.
    static LPSTORAGE OpenStorageFile(const char* lpszPathName);
    // A new compound file (replacing one of the same name), read-write,
    // exclusive, written directly: a save writes it under a name of its own
    // and replaces the target only when it is complete. Throws CFileException*.
    static LPSTORAGE CreateStorageFile(const char* lpszPathName);

protected:
    virtual void LoadFromStorage(LPSTORAGE lpStorage);
    virtual void SaveToStorage(LPSTORAGE lpStorage);
    // Called after the new file is complete and before it replaces the target
    // (the target's own storage is released by then when it is the open file).
    virtual void OnBeforeReplaceFile(const char* lpszPathName) {}
    // Whether the target of this save is the file whose storage is open.
    BOOL IsSameAsLoaded(const char* lpszPathName) const;
    void SetRootStorage(LPSTORAGE lpStorage, const char* lpszPathName);
    void ReleaseRootStorage();

    // Forgets the streams created and destroyed since the open file was read.
    void DropExtraStreams();

    LPSTORAGE m_lpRootStg = nullptr;
    LPSTORAGE m_lpAddedStg = nullptr;         // streams created since, in a scratch storage
    std::set<std::wstring> m_destroyedStreams; // lower-cased names left out of the next save
    CString m_strStoragePath;
    BOOL m_bCompoundFile = FALSE;
    BOOL m_bSameAsLoad = TRUE;
    BOOL m_bRemember = TRUE;  // after a save the target becomes the open file

private:
    void DeleteClientItems();
    CPtrList m_clientItems;

    // Writes the whole document into a new compound file at strTempPath.
    void SaveToNewFile(const CString& strTempPath);
};
