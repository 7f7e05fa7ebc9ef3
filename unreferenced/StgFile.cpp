/*
 * Sends the CFile calls to one stream of a compound file, or to the base class while m_pRoot is
 * null. Create or OpenStg sets the root, Open finds the sub-storage and the stream, and Read,
 * Write and SeekStream work on that stream until Close, which leaves the root open for the next
 * Open. One stream is open at a time, so Open, ReplaceStream and RemoveStream close the current
 * one first. Closing runs from the inside out: stream, sub-storage, root.
 */
#include "unreferenced/StgFile.h"
#include "framework/InvalidArgException.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStgFile, CFile)

namespace {

// Compound files accept nested storages and streams only with STGM_SHARE_EXCLUSIVE, so an open
// element has to be released before it can be opened again.
const DWORD kOpenMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
const DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

CString AnsiName(const wchar_t* pwcs)
{
    // The length -1 makes n count the terminating zero. When the conversion fails, n is 0 and the
    // single zero byte gives an empty string.
    int n = ::WideCharToMultiByte(CP_ACP, 0, pwcs, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> text(n > 0 ? static_cast<size_t>(n) : 1, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, pwcs, -1, text.data(), n, nullptr, nullptr);
    return CString(text.data());
}

void AddStreamName(CStringArray* pNames, const char* lpszPath, const STATSTG& stat)
{
    if (stat.type == STGTY_STREAM)
        pNames->Add(CString(lpszPath) + AnsiName(stat.pwcsName));
}

} // namespace

CStgFile::CStgFile() = default;

CStgFile::~CStgFile()
{
    CloseStg();
}

BOOL CStgFile::Create(const char* lpszPath)
{
    CloseStg();
    return SUCCEEDED(StgCreateDocfile(AfxOleName(lpszPath).c_str(), kCreateMode, 0, &m_pRoot));
}

BOOL CStgFile::OpenStg(const char* lpszPath)
{
    CloseStg();
    // A transacted root holds changes back until its Commit, which Close, ReplaceStream,
    // RemoveStream and CloseStg call; a release without one would drop them.
    HRESULT hr = StgOpenStorage(AfxOleName(lpszPath).c_str(), nullptr, STGM_TRANSACTED | kOpenMode, nullptr, 0,
                                &m_pRoot);
    if (FAILED(hr))
        m_pRoot = nullptr;
    return SUCCEEDED(hr);
}

void CStgFile::CloseStream()
{
    if (!m_pStream)
        return;
    // The exception ends here so that the stream is still closed and deleted and the storages
    // around it can be released.
    try {
        m_pStream->Flush();
    } catch (CException* e) {
        e->Delete();
    }
    m_pStream->Close();
    delete m_pStream;
    m_pStream = nullptr;
}

void CStgFile::CloseSubStorage()
{
    if (!m_pSub)
        return;
    m_pSub->Commit(STGC_DEFAULT);
    m_pSub->Release();
    m_pSub = nullptr;
}

BOOL CStgFile::CloseStg()
{
    if (!m_pRoot) {
        Close();
        return FALSE;
    }
    // The inner elements go first: their changes have to reach the root before its commit writes
    // them to the file.
    CloseStream();
    CloseSubStorage();
    m_pRoot->Commit(STGC_OVERWRITE);
    m_pRoot->Release();
    m_pRoot = nullptr;
    return TRUE;
}

BOOL CStgFile::MkStg(const char* lpszName)
{
    if (!m_pRoot)
        return FALSE;
    CString strName(lpszName);
    if (strName.Left(1) == "\\")
        strName = strName.Mid(1);
    if (!IsValidElementName(strName))
        return FALSE;
    std::wstring name = AfxOleName(strName);
    IStorage* pStorage = nullptr;
    // Opening is tried first because STGM_CREATE would replace an existing storage together with
    // its content.
    if (FAILED(m_pRoot->OpenStorage(name.c_str(), nullptr, kOpenMode, nullptr, 0, &pStorage)) &&
        FAILED(m_pRoot->CreateStorage(name.c_str(), kCreateMode, 0, 0, &pStorage)))
        return FALSE;
    pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();
    return TRUE;
}

void CStgFile::SplitName(const char* lpszName, CString& strStorage, CString& strStream)
{
    CString strName(lpszName);
    int nLast = strName.ReverseFind('\\');
    if (nLast < 0) {
        strStorage.Empty();
        strStream = strName;
        return;
    }
    // For "\Files\a.txt" nLast is 6 and Mid(1, 5) gives Files; for "Files\a.txt" Left(5) gives the
    // same. In "\a.txt" nLast is 0 and the storage part is empty, which means the root.
    strStream = strName.Mid(nLast + 1);
    if (strName[0] == '\\')
        strStorage = nLast > 0 ? strName.Mid(1, nLast - 1) : CString();
    else
        strStorage = strName.Left(strName.Find('\\'));
}

BOOL CStgFile::IsValidElementName(const CString& strName)
{
    return !strName.IsEmpty() && strName.GetLength() <= 31 && strName.FindOneOf("\\/:!") < 0;
}

IStorage* CStgFile::OpenHolder(const CString& strStorage)
{
    // The root gets an extra reference so that callers release the result the same way in both
    // cases. The root must be open.
    if (strStorage.IsEmpty()) {
        m_pRoot->AddRef();
        return m_pRoot;
    }
    IStorage* pStorage = nullptr;
    if (!IsValidElementName(strStorage) ||
        FAILED(m_pRoot->OpenStorage(AfxOleName(strStorage).c_str(), nullptr, kOpenMode, nullptr, 0, &pStorage)))
        return nullptr;
    return pStorage;
}

void CStgFile::SetFilePath(const char* lpszNewName)
{
    if (!lpszNewName)
        AfxThrowInvalidArgException();
    CFile::SetFilePath(lpszNewName);
}

BOOL CStgFile::Open(const char* lpszName, UINT nOpenFlags, CFileException* pError)
{
    if (!m_pRoot)
        return CFile::Open(lpszName, nOpenFlags, pError);
    CloseStream();
    CloseSubStorage();
    if (!lpszName)
        return FALSE;
    CString strStorage, strStream;
    SplitName(lpszName, strStorage, strStream);
    if (!IsValidElementName(strStream))
        return FALSE;
    IStorage* pHolder = OpenHolder(strStorage);
    if (!pHolder)
        return FALSE;
    // m_pSub stays null for a root stream, as m_pRoot already owns that storage. Otherwise it
    // takes over the reference, to be released after the stream.
    if (pHolder == m_pRoot)
        pHolder->Release();
    else
        m_pSub = pHolder;

    m_strFileName = lpszName;
    m_pStream = new COleStreamFile;
    // Of nOpenFlags only modeCreate counts here: the stream is opened for reading and writing even
    // when modeRead is asked for.
    DWORD nFlags = modeReadWrite | shareExclusive;
    BOOL bOpened = (nOpenFlags & modeCreate) ? m_pStream->CreateStream(pHolder, strStream, nFlags | modeCreate, pError)
                                             : m_pStream->OpenStream(pHolder, strStream, nFlags, pError);
    if (!bOpened) {
        delete m_pStream;
        m_pStream = nullptr;
    }
    return bOpened;
}

void CStgFile::Close()
{
    if (!m_pRoot) {
        if (m_hFile != hFileNull)
            CFile::Close();
        return;
    }
    CloseStream();
    CloseSubStorage();
    m_pRoot->Commit(STGC_DEFAULT);
}

UINT CStgFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_pRoot)
        return CFile::Read(lpBuf, nCount);
    return m_pStream ? m_pStream->Read(lpBuf, nCount) : 0;
}

void CStgFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_pRoot)
        CFile::Write(lpBuf, nCount);
    else if (m_pStream)
        m_pStream->Write(lpBuf, nCount);
}

void CStgFile::Flush()
{
    if (!m_pRoot)
        CFile::Flush();
    else if (m_pStream)
        m_pStream->Flush();
}

// Moves within a stream have to come through here, because the class does not override Seek of
// CFile.
ULONGLONG CStgFile::SeekStream(LONG lOff, UINT nFrom)
{
    if (!m_pRoot)
        return CFile::Seek(lOff, nFrom);
    return m_pStream ? m_pStream->Seek(lOff, nFrom) : 0;
}

ULONGLONG CStgFile::GetBytesLeft() const
{
    if (m_pRoot)
        return m_pStream ? m_pStream->GetLength() - m_pStream->GetPosition() : 0;
    return m_hFile != hFileNull ? GetLength() - GetPosition() : 0;
}

BOOL CStgFile::StreamExists(const char* lpszName)
{
    CString strStorage, strStream;
    SplitName(lpszName, strStorage, strStream);
    IStorage* pHolder = OpenHolder(strStorage);
    if (!pHolder)
        return FALSE;
    IStream* pStream = nullptr;
    BOOL bExists = SUCCEEDED(pHolder->OpenStream(AfxOleName(strStream).c_str(), nullptr,
                                                 STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream));
    if (pStream)
        pStream->Release();
    pHolder->Release();
    return bExists;
}

CString CStgFile::UnusedStreamName(const char* lpszName)
{
    CString strStorage, strStream;
    SplitName(lpszName, strStorage, strStream);
    // The storage part is kept because ReplaceStream renames within one storage. "\Files\a.txt"
    // gives "\Files\~copy0.tmp", or ~copy1.tmp there when the first is taken.
    CString strPrefix = strStorage.IsEmpty() ? CString() : "\\" + strStorage + "\\";
    for (int i = 0;; ++i) {
        CString strCandidate;
        strCandidate.Format("%s~copy%d.tmp", (const char*)strPrefix, i);
        if (!StreamExists(strCandidate))
            return strCandidate;
    }
}

BOOL CStgFile::ReplaceStream(const char* lpszFrom, const char* lpszName)
{
    if (!m_pRoot)
        return FALSE;
    // The open stream and its sub-storage are released first, or the exclusive open in OpenHolder
    // could fail.
    Close();
    CString strStorage, strFrom, strTo;
    SplitName(lpszFrom, strStorage, strFrom);
    // The second call overwrites strStorage, so both names are looked up in the storage of
    // lpszName.
    SplitName(lpszName, strStorage, strTo);
    IStorage* pHolder = OpenHolder(strStorage);
    if (!pHolder)
        return FALSE;
    std::wstring to = AfxOleName(strTo);
    // The old stream has to go before the rename, which does not overwrite. A target that did not
    // exist is no error; after another failure the rename is skipped and the result is FALSE.
    HRESULT hr = pHolder->DestroyElement(to.c_str());
    if (SUCCEEDED(hr) || hr == STG_E_FILENOTFOUND)
        hr = pHolder->RenameElement(AfxOleName(strFrom).c_str(), to.c_str());
    pHolder->Commit(STGC_DEFAULT);
    pHolder->Release();
    m_pRoot->Commit(STGC_DEFAULT);
    return SUCCEEDED(hr);
}

BOOL CStgFile::RemoveStream(const char* lpszName)
{
    if (!m_pRoot)
        return FALSE;
    Close();
    CString strStorage, strStream;
    SplitName(lpszName, strStorage, strStream);
    IStorage* pHolder = OpenHolder(strStorage);
    if (!pHolder)
        return FALSE;
    HRESULT hr = pHolder->DestroyElement(AfxOleName(strStream).c_str());
    pHolder->Commit(STGC_DEFAULT);
    pHolder->Release();
    m_pRoot->Commit(STGC_DEFAULT);
    return SUCCEEDED(hr);
}

// Walks depth first: an element goes to the callback, then to its virtual hook, and then a
// sub-storage is entered. FALSE means that the walk could not start, not that a callback ended it.
BOOL CStgFile::Enum(IStorage* pStorage, const char* lpszPath, EnumCallback pCallback, void* pParam)
{
    if (!pStorage) {
        if (!m_pRoot)
            return FALSE;
        pStorage = m_pRoot;
        lpszPath = "\\";
    }
    IEnumSTATSTG* pEnum = nullptr;
    if (FAILED(pStorage->EnumElements(0, nullptr, 0, &pEnum)))
        return FALSE;
    STATSTG stat;
    bool bGoOn = true;
    while (bGoOn && pEnum->Next(1, &stat, nullptr) == S_OK) {
        if (pCallback && !pCallback(pParam, lpszPath, stat))
            bGoOn = false;
        if (stat.type == STGTY_STORAGE) {
            if (!OnEnumStg(lpszPath, stat)) {
                bGoOn = false;
            } else if (bGoOn) {
                IStorage* pChild = nullptr;
                if (SUCCEEDED(pStorage->OpenStorage(stat.pwcsName, nullptr, kOpenMode, nullptr, 0, &pChild))) {
                    // The path keeps its closing backslash, so path plus element name is a full
                    // name: "\" and Files give "\Files\", where a.txt becomes "\Files\a.txt".
                    CString strPath = CString(lpszPath) + AnsiName(stat.pwcsName) + "\\";
                    Enum(pChild, strPath, pCallback, pParam);
                    pChild->Release();
                }
            }
        } else if (stat.type == STGTY_STREAM && !OnEnumStream(lpszPath, stat)) {
            bGoOn = false;
        }
        // Next allocates the name for each element. It is freed last because the hooks and the
        // child path still use it.
        CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
    return TRUE;
}

BOOL CStgFile::OnEnumStg(const char*, const STATSTG&)
{
    return TRUE;
}

BOOL CStgFile::OnEnumStream(const char*, const STATSTG&)
{
    return TRUE;
}

void CStgFile::ListStreams(CStringArray& names)
{
    Enum(nullptr, nullptr, [](void* pParam, const char* lpszPath, const STATSTG& stat) {
        AddStreamName(static_cast<CStringArray*>(pParam), lpszPath, stat);
        return TRUE;
    }, &names);
}

void CStgFile::WriteString(const CString& str)
{
    // "abc" takes 7 bytes: 4 for the length and 3 for the characters, without a terminating zero.
    UINT32 nLength = static_cast<UINT32>(str.GetLength());
    Write(&nLength, sizeof nLength);
    Write(static_cast<const char*>(str), nLength);
}

CString CStgFile::ReadString()
{
    UINT32 nLength = 0;
    if (Read(&nLength, sizeof nLength) != sizeof nLength)
        return CString();
    // A damaged length ends the string at the last byte there is.
    ULONGLONG nLeft = GetBytesLeft();
    // With 10 bytes left, a stored length of 1000 becomes 10. The cut has to come before the
    // allocation, where 0xFFFFFFFF would wrap nLength + 1 to 0.
    if (nLength > nLeft)
        nLength = static_cast<UINT32>(nLeft);
    std::vector<char> text(nLength + 1, '\0');
    UINT nRead = nLength ? Read(text.data(), nLength) : 0;
    return CString(text.data(), static_cast<int>(nRead));
}
