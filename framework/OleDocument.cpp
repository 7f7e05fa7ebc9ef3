/*
 * Keeps a document in a compound file and replaces that file only by a finished new one. Opening
 * closes the old storage, passes the file through CCompoundFileCheck and gives the root storage to
 * LoadFromStorage; saving lets SaveToStorage fill a temporary file, adds the streams it left out,
 * and moves that file over the target. Extra streams live in m_lpAddedStg and m_destroyedStreams
 * between saves, and OpenExtraStream looks through both before the root. SetRootStorage takes over
 * a storage's reference together with its path.
 */
#include "framework/OleDocument.h"
#include "framework/OleClientItem.h"
#include "framework/CompoundFileCheck.h"
#include "framework/DamagedFileException.h"
#include "framework/OleException.h"
#include "framework/OleStreamFile.h"

#include <map>
#include <string>

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

namespace {

CString FullPath(const char* lpszPathName)
{
    char buffer[MAX_PATH * 2] = {};
    // The result is the length without the terminator when the path fits, else the size needed or
    // 0; in the last two cases the name is used as given.
    DWORD n = ::GetFullPathNameA(lpszPathName, sizeof(buffer), buffer, nullptr);
    return n > 0 && n < sizeof(buffer) ? CString(buffer) : CString(lpszPathName);
}

[[noreturn]] void ThrowLastError(const char* lpszPathName)
{
    LONG lError = static_cast<LONG>(::GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(lError), lError, lpszPathName);
}

// Another program reading the file at this moment (an indexer, a virus scanner, a backup)
// keeps it from being replaced: the replace is tried again while it holds the file, for up
// to five seconds, before it counts as failed.
BOOL ReplaceFileWhenFree(const char* lpszFrom, const char* lpszTo)
{
    // The last try returns without a pause, so 99 pauses of 50 ms make at most 4.95 seconds of
    // waiting.
    const int kTries = 100, kPauseMs = 50;
    for (int nTry = 1;; ++nTry) {
        if (::MoveFileExA(lpszFrom, lpszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return TRUE;
        // Kept and set again before the return, because ThrowLastError reads it after this
        // function.
        DWORD dwError = ::GetLastError();
        if ((dwError != ERROR_ACCESS_DENIED && dwError != ERROR_SHARING_VIOLATION) || nTry == kTries) {
            ::SetLastError(dwError);
            return FALSE;
        }
        ::Sleep(kPauseMs);
    }
}

void Check(SCODE sc)
{
    if (FAILED(sc))
        AfxThrowOleException(sc);
}

// Names of the storage's elements, each with its type (STGTY_STREAM or STGTY_STORAGE).
std::map<std::wstring, DWORD> Elements(LPSTORAGE lpStorage)
{
    std::map<std::wstring, DWORD> elements;
    IEnumSTATSTG* pEnum = nullptr;
    Check(lpStorage->EnumElements(0, nullptr, 0, &pEnum));
    STATSTG stat;
    while (pEnum->Next(1, &stat, nullptr) == S_OK) {
        elements[stat.pwcsName] = stat.type;
        ::CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
    return elements;
}

void CopyElement(LPSTORAGE lpSource, LPSTORAGE lpTarget, const std::wstring& name, DWORD type)
{
    const DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
    const DWORD kCreate = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
    if (type == STGTY_STREAM) {
        IStream* pFrom = nullptr;
        IStream* pTo = nullptr;
        Check(lpSource->OpenStream(name.c_str(), nullptr, kRead, 0, &pFrom));
        SCODE sc = lpTarget->CreateStream(name.c_str(), kCreate, 0, 0, &pTo);
        if (SUCCEEDED(sc)) {
            ULARGE_INTEGER all;
            // The largest count makes CopyTo run to the end of the stream.
            all.QuadPart = ~0ULL;
            sc = pFrom->CopyTo(pTo, all, nullptr, nullptr);
            pTo->Release();
        }
        pFrom->Release();
        Check(sc);
    } else if (type == STGTY_STORAGE) {
        IStorage* pFrom = nullptr;
        IStorage* pTo = nullptr;
        Check(lpSource->OpenStorage(name.c_str(), nullptr, kRead, nullptr, 0, &pFrom));
        SCODE sc = lpTarget->CreateStorage(name.c_str(), kCreate, 0, 0, &pTo);
        if (SUCCEEDED(sc)) {
            // With no exclusions CopyTo takes the whole subtree, nested storages included.
            sc = pFrom->CopyTo(0, nullptr, nullptr, pTo);
            pTo->Release();
        }
        pFrom->Release();
        Check(sc);
    }
}

// The name without the terminator that AfxOleName keeps, in lower case.
std::wstring LowerName(const std::wstring& name)
{
    std::wstring lower(name.c_str());
    if (!lower.empty())
        ::CharLowerBuffW(&lower[0], (DWORD)lower.size());
    return lower;
}

} // namespace

COleDocument::~COleDocument()
{
    DeleteClientItems();
    DropExtraStreams();
    ReleaseRootStorage();
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    POSITION pos = m_clientItems.Find(pItem);
    if (pos)
        m_clientItems.RemoveAt(pos);
}

void COleDocument::DeleteContents()
{
    DeleteClientItems();
}

void COleDocument::DeleteClientItems()
{
    // Each delete must take the item out of the list through RemoveItem; otherwise the loop would
    // meet the same pointer again.
    while (!m_clientItems.IsEmpty())
        delete static_cast<COleClientItem*>(m_clientItems.GetHead());  // the item removes itself
}

void COleDocument::DropExtraStreams()
{
    if (m_lpAddedStg) {
        m_lpAddedStg->Release();
        m_lpAddedStg = nullptr;
    }
    m_destroyedStreams.clear();
}

BOOL COleDocument::WriteExtraStream(const char* pszName, const std::function<BOOL(IStream*)>& writer)
{
    const wchar_t* const kStaging = L"~staging";
    if (!m_lpAddedStg && FAILED(::StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE |
                                                                 STGM_DELETEONRELEASE, 0, &m_lpAddedStg)))
        return FALSE;
    IStream* pStream = nullptr;
    // The writer works on a staging stream, so a writer that fails halfway does not touch the
    // stream already under the name.
    if (FAILED(m_lpAddedStg->CreateStream(kStaging, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                          &pStream)))
        return FALSE;
    BOOL bWritten = writer(pStream);
    pStream->Release();
    std::wstring name = AfxOleName(pszName);
    if (bWritten) {
        // The rename cannot replace an element, so an earlier stream of this name goes first; the
        // staging stream is closed by now, as an open element cannot be renamed.
        m_lpAddedStg->DestroyElement(name.c_str());
        bWritten = SUCCEEDED(m_lpAddedStg->RenameElement(kStaging, name.c_str()));
    }
    if (!bWritten) {
        m_lpAddedStg->DestroyElement(kStaging);
        return FALSE;
    }
    m_destroyedStreams.erase(LowerName(name));
    return TRUE;
}

SCODE COleDocument::OpenExtraStream(const char* pszName, IStream** ppStream)
{
    *ppStream = nullptr;
    std::wstring name = AfxOleName(pszName);
    const DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
    // The scratch storage is asked first, so a rewritten stream hides the one in the file. A name
    // destroyed and not written again is reported as not found although the open file still has
    // it.
    if (m_lpAddedStg && SUCCEEDED(m_lpAddedStg->OpenStream(name.c_str(), nullptr, kRead, 0, ppStream)))
        return S_OK;
    if (!m_lpRootStg || m_destroyedStreams.count(LowerName(name)))
        return STG_E_FILENOTFOUND;
    return m_lpRootStg->OpenStream(name.c_str(), nullptr, kRead, 0, ppStream);
}

BOOL COleDocument::HasExtraStream(const char* pszName)
{
    IStream* pStream = nullptr;
    if (FAILED(OpenExtraStream(pszName, &pStream)))
        return FALSE;
    pStream->Release();
    return TRUE;
}

void COleDocument::DestroyExtraStream(const char* pszName)
{
    std::wstring name = AfxOleName(pszName);
    if (m_lpAddedStg)
        m_lpAddedStg->DestroyElement(name.c_str());
    // The open file is not touched; the name is only noted, which hides its stream from
    // OpenExtraStream and from the next save.
    m_destroyedStreams.insert(LowerName(name));
}

LPSTORAGE COleDocument::OpenStorageFile(const char* lpszPathName)
{
    CCompoundFileCheck check(lpszPathName);
    if (!check.GetDamage().IsEmpty())
        AfxThrowDamagedFileException(lpszPathName, check.GetDamage());
    if (!check.GetRepairs().IsEmpty())
        return check.ReadIntoMemory();
    std::wstring path = AfxOleName(lpszPathName);
    LPSTORAGE lpStorage = nullptr;
    SCODE sc = ::StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE | STGM_DIRECT, nullptr, 0,
                                &lpStorage);
    // A platform that refuses deny-write sharing in direct mode gets a second try with exclusive
    // access; other errors go straight to the throw.
    if (sc == STG_E_INVALIDFLAG || sc == STG_E_INVALIDFUNCTION)
        sc = ::StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_DIRECT, nullptr, 0,
                              &lpStorage);
    if (FAILED(sc))
        AfxThrowOleFileException(sc, lpszPathName);
    return lpStorage;
}

LPSTORAGE COleDocument::CreateStorageFile(const char* lpszPathName)
{
    LPSTORAGE lpStorage = nullptr;
    SCODE sc = ::StgCreateDocfile(AfxOleName(lpszPathName).c_str(),
                                  STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DIRECT | STGM_CREATE, 0, &lpStorage);
    if (FAILED(sc))
        AfxThrowOleFileException(sc, lpszPathName);
    return lpStorage;
}

CString COleDocument::GetSaveTempPath(const char* lpszPathName)
{
    return CString(lpszPathName) + ".~save";
}

void COleDocument::CopyMissingStreams(LPSTORAGE lpSource, LPSTORAGE lpTarget, const std::set<std::wstring>* pSkipped)
{
    // Both sides are compared in lower case: a target with NOTES keeps its own and does not get
    // Notes from the source.
    std::set<std::wstring> present;
    for (const auto& element : Elements(lpTarget))
        present.insert(LowerName(element.first));
    for (const auto& element : Elements(lpSource)) {
        std::wstring lower = LowerName(element.first);
        if (!present.count(lower) && !(pSkipped && pSkipped->count(lower)))
            CopyElement(lpSource, lpTarget, element.first, element.second);
    }
}

void COleDocument::SetRootStorage(LPSTORAGE lpStorage, const char* lpszPathName)
{
    ReleaseRootStorage();
    // Takes over the caller's reference without an AddRef; a null storage with an empty path means
    // that no file is open.
    m_lpRootStg = lpStorage;
    m_strStoragePath = lpszPathName;
}

void COleDocument::ReleaseRootStorage()
{
    if (m_lpRootStg) {
        m_lpRootStg->Release();
        m_lpRootStg = nullptr;
    }
}

BOOL COleDocument::IsSameAsLoaded(const char* lpszPathName) const
{
    // OnOpenDocument and OnSaveDocument store full paths, so only the argument is expanded; a new
    // document has an empty path and never matches.
    return !m_strStoragePath.IsEmpty() && lstrcmpiA(FullPath(lpszPathName), m_strStoragePath) == 0;
}

void COleDocument::LoadFromStorage(LPSTORAGE) {}

void COleDocument::SaveToStorage(LPSTORAGE) {}

BOOL COleDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    DropExtraStreams();
    if (!m_bCompoundFile)
        return TRUE;
    // A scratch storage that goes away with the document, so that streams
    // can be added before the first save.
    LPSTORAGE lpStorage = nullptr;
    SCODE sc = ::StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED | STGM_CREATE |
                                               STGM_DELETEONRELEASE, 0, &lpStorage);
    // The empty path keeps IsSameAsLoaded false, so the first save is treated as going to another
    // file.
    SetRootStorage(SUCCEEDED(sc) ? lpStorage : nullptr, "");
    return SUCCEEDED(sc);
}

BOOL COleDocument::OnOpenDocument(const char* lpszPathName)
{
    if (!m_bCompoundFile)
        return CDocument::OnOpenDocument(lpszPathName);
    CString strPath = FullPath(lpszPathName);
    // The previous file goes first: it may be the one being opened again.
    DropExtraStreams();
    SetRootStorage(nullptr, "");
    DeleteContents();
    try {
        SetRootStorage(OpenStorageFile(strPath), strPath);
    } catch (CException* e) {
        ReportSaveLoadException(strPath, e, FALSE, 0);
        e->Delete();
        return FALSE;
    }
    try {
        LoadFromStorage(m_lpRootStg);
    } catch (CException* e) {
        // A load that breaks off halfway must leave neither an open file nor half the contents.
        SetRootStorage(nullptr, "");
        DeleteContents();
        ReportSaveLoadException(strPath, e, FALSE, 0);
        e->Delete();
        return FALSE;
    } catch (...) {
        SetRootStorage(nullptr, "");
        DeleteContents();
        ReportSaveLoadException(strPath, nullptr, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void COleDocument::SaveToNewFile(const CString& strTempPath)
{
    LPSTORAGE lpStorage = CreateStorageFile(strTempPath);
    try {
        SaveToStorage(lpStorage);
        // The order decides which copy wins: SaveToStorage's own streams, then the scratch
        // storage, then the old file. An attachment Notes rewritten since the load comes from the
        // scratch storage, and the old Notes is skipped as already present.
        if (m_lpAddedStg)
            CopyMissingStreams(m_lpAddedStg, lpStorage);
        if (m_lpRootStg)
            CopyMissingStreams(m_lpRootStg, lpStorage, &m_destroyedStreams);
        SCODE sc = lpStorage->Commit(STGC_OVERWRITE);
        Check(sc);
    } catch (...) {
        // Closed before the exception goes on, so that OnSaveDocument can delete the temporary
        // file.
        lpStorage->Release();
        throw;
    }
    lpStorage->Release();
}

BOOL COleDocument::OnSaveDocument(const char* lpszPathName)
{
    if (!m_bCompoundFile)
        return CDocument::OnSaveDocument(lpszPathName);
    CString strTarget = FullPath(lpszPathName);
    m_bSameAsLoad = IsSameAsLoaded(strTarget);
    CString strTemp;
    CString strReleased;
    CException* pError = nullptr;
    try {
        if (strTarget.IsEmpty())
            AfxThrowFileException(CFileException::badPath, -1, lpszPathName);
        // Tested before anything is written; ReplaceFileWhenFree would otherwise go on retrying
        // the access-denied error.
        DWORD dwAttributes = ::GetFileAttributesA(strTarget);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY))
            AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, strTarget);
        strTemp = GetSaveTempPath(strTarget);
        SaveToNewFile(strTemp);
        if (m_bSameAsLoad) {
            // the open file cannot be replaced while its storage holds it
            strReleased = m_strStoragePath;
            // This clears m_strStoragePath too, hence the copy in strReleased, from which a failed
            // save reopens the file.
            SetRootStorage(nullptr, "");
        }
        OnBeforeReplaceFile(strTarget);
        if (!ReplaceFileWhenFree(strTemp, strTarget))
            ThrowLastError(strTarget);
        // The temporary file is now the target; an empty name tells the cleanup below to delete
        // nothing.
        strTemp.Empty();
        // A copy saved elsewhere with m_bRemember off keeps the old storage and its pending
        // streams; in the other cases the new file holds them already, so they are forgotten and
        // it becomes the open one.
        if (m_bSameAsLoad || m_bRemember) {
            DropExtraStreams();
            SetRootStorage(OpenStorageFile(strTarget), strTarget);
        }
        SetModifiedFlag(FALSE);
        return TRUE;
    } catch (CException* e) {
        pError = e;
    } catch (...) {
    }
    if (!strTemp.IsEmpty())
        ::DeleteFileA(strTemp);
    if (!strReleased.IsEmpty() && !m_lpRootStg) {
        try {
            SetRootStorage(OpenStorageFile(strReleased), strReleased);
        } catch (CException* e) {
            // The save's own error is the one to report, so a failed reopening is dropped and the
            // document stays without a root storage.
            e->Delete();
        }
    }
    ReportSaveLoadException(strTarget, pError, TRUE, 0);
    if (pError)
        pError->Delete();
    return FALSE;
}

void COleDocument::OnCloseDocument()
{
    DropExtraStreams();
    SetRootStorage(nullptr, "");
    CDocument::OnCloseDocument();
}

BOOL COleDocument::DoSave(const char* lpszPathName, BOOL bReplace)
{
    // OnSaveDocument has no parameter for bReplace, so it travels in m_bRemember; the value goes
    // back to TRUE for saves that do not come through here.
    m_bRemember = bReplace;
    BOOL bResult = CDocument::DoSave(lpszPathName, bReplace);
    m_bRemember = TRUE;
    return bResult;
}
