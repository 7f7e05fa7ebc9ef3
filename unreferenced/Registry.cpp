/*
 * Keeps one registry key open and reads and writes its values as numbers, strings or serialized
 * objects. A key must be opened or created before values are used, and opening another replaces
 * it. Objects are written through an in-memory archive as binary data; reading goes back through
 * Query and LoadObject into a local object, and the caller's variable changes only after that has
 * succeeded. Most calls leave their result, type and size in the three fields set by Record. A
 * read can return TRUE without changing anything, when the stored value is not of binary type.
 */
#include "unreferenced/Registry.h"

#include <algorithm>
#include <cstring>

namespace {

// Values a collection is read from are at most this long.
const DWORD kObjectBuffer = 4096;
// Room for 199 characters and the closing zero; ReadString fails with ERROR_MORE_DATA on a longer
// value.
const DWORD kStringBuffer = 200;
// A stored rectangle or point (22 bytes) and a little room.
const DWORD kCoordinatesBuffer = 30;

// The bytes an object writes into a storing archive.
std::string ArchiveBytes(CObject& object)
{
    CMemFile file(16);
    {
        // The inner block ends the archive before the file is taken apart: Close flushes what is
        // still buffered, and only then is the file length complete.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    DWORD nLength = static_cast<DWORD>(file.GetLength());
    // Detach hands the memory over to this function. CMemFile allocates with malloc, hence the
    // free below.
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), nLength);
    free(pData);
    return bytes;
}

} // namespace

// The object takes over the handle: the destructor, or the next successful open, closes it.
CRegistry::CRegistry(HKEY hKey) : m_hKey(hKey) {}

CRegistry::~CRegistry()
{
    Close();
}

BOOL CRegistry::Record(LONG lResult, DWORD dwType, DWORD dwSize)
{
    // Returns TRUE exactly for ERROR_SUCCESS, so that callers can record and return in one step.
    m_lLastResult = lResult;
    m_dwLastType = dwType;
    m_dwLastSize = dwSize;
    return lResult == ERROR_SUCCESS;
}

LONG CRegistry::OpenKey(HKEY hParent, const char* lpszSubKey)
{
    HKEY hKey = nullptr;
    LONG lResult = RegOpenKeyExA(hParent, lpszSubKey, 0, KEY_ALL_ACCESS, &hKey);
    if (lResult == ERROR_SUCCESS) {
        // The old key is closed only after the new one is open. A failed open therefore keeps the
        // current key, and OpenSubKey can pass m_hKey itself as the parent. Full access is
        // requested, so a key the user may only read does not open.
        Close();
        m_hKey = hKey;
    }
    return lResult;
}

BOOL CRegistry::Open(HKEY hRoot, const char* lpszSubKey)
{
    LONG lResult = OpenKey(hRoot, lpszSubKey);
    // A good open keeps the record of the call before.
    return lResult == ERROR_SUCCESS || Record(lResult, 0, 0);
}

BOOL CRegistry::OpenRemembered(HKEY hRoot, const char* lpszSubKey)
{
    // The path is remembered even if the open then fails.
    m_strKeyPath = lpszSubKey;
    return Record(OpenKey(hRoot, lpszSubKey), 0, 0);
}

BOOL CRegistry::OpenSubKey(const char* lpszSubKey)
{
    // On success the subkey replaces its parent as the current key, so a further call goes one
    // level deeper.
    return Record(OpenKey(m_hKey, lpszSubKey), 0, 0);
}

BOOL CRegistry::Create(HKEY hRoot, const char* lpszSubKey)
{
    // A volatile key: it and its values last until the system restarts.
    HKEY hKey = nullptr;
    // If the key already exists it is opened with its values intact, not emptied.
    LONG lResult = RegCreateKeyExA(hRoot, lpszSubKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                   &hKey, nullptr);
    if (lResult == ERROR_SUCCESS) {
        Close();
        m_hKey = hKey;
    }
    return Record(lResult, 0, 0);
}

void CRegistry::Close()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
    // A cleared handle makes a second Close, or the destructor after it, do nothing.
    m_hKey = nullptr;
}

BOOL CRegistry::DeleteKey(HKEY hRoot, const char* lpszSubKey)
{
    // Works from the given root, independently of the key held open here. The system refuses to
    // delete a key that still has subkeys.
    return Record(RegDeleteKeyA(hRoot, lpszSubKey), 0, 0);
}

BOOL CRegistry::ValueExists(const char* lpszName)
{
    // No buffers are passed, so only the presence of the value is tested; a missing one leaves
    // ERROR_FILE_NOT_FOUND as the last result.
    return Record(RegQueryValueExA(m_hKey, lpszName, nullptr, nullptr, nullptr, nullptr), 0, 0);
}

BOOL CRegistry::DeleteValue(const char* lpszName)
{
    return Record(RegDeleteValueA(m_hKey, lpszName), 0, 0);
}

LONG CRegistry::WriteDWordResult(const char* lpszName, DWORD dwValue)
{
    // Returns the raw error and leaves the record alone; WriteDWord is the variant that records.
    return RegSetValueExA(m_hKey, lpszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
}

BOOL CRegistry::WriteDWord(const char* lpszName, DWORD dwValue)
{
    return Record(WriteDWordResult(lpszName, dwValue), REG_DWORD, sizeof dwValue);
}

BOOL CRegistry::WriteString(const char* lpszName, const char* lpszValue)
{
    // The size of a REG_SZ value includes the closing zero: "abc" is stored as 4 bytes.
    DWORD nSize = static_cast<DWORD>(strlen(lpszValue)) + 1;
    return Record(RegSetValueExA(m_hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), nSize),
                  REG_SZ, nSize);
}

BOOL CRegistry::WriteBinary(const char* lpszName, CObject& object, DWORD dwRecordType)
{
    std::string bytes;
    try {
        // The object is serialized completely before the registry is touched, so an exception here
        // leaves the stored value as it was.
        bytes = ArchiveBytes(object);
    } catch (CException* e) {
        e->Delete();
        return Record(ERROR_INVALID_DATA, dwRecordType, 0);
    }
    DWORD nSize = static_cast<DWORD>(bytes.size());
    // The value is always stored as REG_BINARY; dwRecordType goes only into the record, where it
    // tells a rectangle or point from other objects.
    return Record(RegSetValueExA(m_hKey, lpszName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()), nSize),
                  dwRecordType, nSize);
}

BOOL CRegistry::WriteObject(const char* lpszName, CObject& object)
{
    return WriteBinary(lpszName, object, REG_BINARY);
}

BOOL CRegistry::WriteRect(const char* lpszName, const RECT& rect)
{
    CDWordArray values;
    values.SetSize(5);
    // ReadRect relies on this order: top, bottom, left, right. The fifth element stays zero. A
    // negative coordinate is kept as its 32-bit pattern and gets its sign back from the cast when
    // read.
    values[0] = rect.top;
    values[1] = rect.bottom;
    values[2] = rect.left;
    values[3] = rect.right;
    return WriteBinary(lpszName, values, typeRect);
}

BOOL CRegistry::WritePoint(const char* lpszName, POINT point)
{
    CDWordArray values;
    // Uses the same five elements as a rectangle, so a point takes the same number of bytes; the
    // last three stay zero.
    values.SetSize(5);
    values[0] = point.x;
    values[1] = point.y;
    return WriteBinary(lpszName, values, typePoint);
}

LONG CRegistry::Query(const char* lpszName, DWORD nBufferSize, std::string& bytes, DWORD& dwType)
{
    std::string buffer(nBufferSize, '\0');
    DWORD nSize = nBufferSize;
    dwType = 0;
    LONG lResult = RegQueryValueExA(m_hKey, lpszName, nullptr, &dwType, reinterpret_cast<BYTE*>(&buffer[0]), &nSize);
    // Only the bytes that really came are handed on, not the zero padding of the buffer. On
    // failure the caller's string is unchanged.
    if (lResult == ERROR_SUCCESS)
        bytes.assign(buffer, 0, std::min(nSize, nBufferSize));
    // A value too large for the buffer records the size it needs.
    Record(lResult, dwType, nSize);
    return lResult;
}

BOOL CRegistry::ReadDWord(const char* lpszName, DWORD& dwValue)
{
    std::string bytes;
    DWORD dwType;
    if (Query(lpszName, sizeof(DWORD), bytes, dwType) != ERROR_SUCCESS)
        return FALSE;
    // A shorter value is filled up with zero bytes: a single byte 5 reads as 5. More than four
    // bytes already failed in Query, and the stored type is not checked.
    bytes.resize(sizeof(DWORD), '\0');
    memcpy(&dwValue, bytes.data(), sizeof(DWORD));
    return TRUE;
}

BOOL CRegistry::ReadString(const char* lpszName, CString& strValue)
{
    std::string bytes;
    DWORD dwType;
    if (Query(lpszName, kStringBuffer, bytes, dwType) != ERROR_SUCCESS)
        return FALSE;
    // Up to the first zero byte, and no further than the bytes that came.
    strValue = CString(bytes.c_str());
    return TRUE;
}

BOOL CRegistry::LoadObject(const char* lpszName, DWORD nBufferSize, CObject& object, bool& bLoaded)
{
    bLoaded = false;
    std::string bytes;
    DWORD dwType;
    if (Query(lpszName, nBufferSize, bytes, dwType) != ERROR_SUCCESS)
        return FALSE;
    // Another type counts as a successful read with nothing loaded; bLoaded is what tells callers
    // whether the object may be used.
    if (dwType != REG_BINARY)
        return TRUE;
    try {
        // The file reads directly from the string's memory, so bytes has to outlive both the file
        // and the archive.
        CMemFile file(reinterpret_cast<BYTE*>(&bytes[0]), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // A count beyond the bytes there are, or a value cut short.
        e->Delete();
        // The object may be half filled at this point, which is why callers pass a local one and
        // copy from it only after success.
        return Record(ERROR_INVALID_DATA, dwType, m_dwLastSize);
    }
    bLoaded = true;
    return TRUE;
}

BOOL CRegistry::ReadStringList(const char* lpszName, CStringList& list)
{
    CStringList loaded;
    bool bLoaded;
    if (!LoadObject(lpszName, kObjectBuffer, loaded, bLoaded))
        return FALSE;
    if (bLoaded) {
        list.RemoveAll();
        for (POSITION pos = loaded.GetHeadPosition(); pos;)
            list.AddTail(loaded.GetNext(pos));
    }
    return TRUE;
}

// Fills the caller's array without changing its length. With length 3 and five stored elements,
// the first three are taken; with length 5 and three stored, the last two become zero or empty. An
// array of length 0 stays empty, so callers must set the size first.
template <class Array>
BOOL CRegistry::ReadKeepingSize(const char* lpszName, Array& array)
{
    Array loaded;
    bool bLoaded;
    if (!LoadObject(lpszName, kObjectBuffer, loaded, bLoaded))
        return FALSE;
    if (bLoaded) {
        INT_PTR nSize = array.GetSize();
        array.RemoveAll();
        array.SetSize(nSize);
        for (INT_PTR i = 0; i < nSize && i < loaded.GetSize(); ++i)
            array[i] = loaded[i];
    }
    return TRUE;
}

BOOL CRegistry::ReadByteArray(const char* lpszName, CByteArray& array)
{
    return ReadKeepingSize(lpszName, array);
}

BOOL CRegistry::ReadWordArray(const char* lpszName, CWordArray& array)
{
    return ReadKeepingSize(lpszName, array);
}

BOOL CRegistry::ReadStringArray(const char* lpszName, CStringArray& array)
{
    return ReadKeepingSize(lpszName, array);
}

BOOL CRegistry::ReadDWordArray(const char* lpszName, CDWordArray& array)
{
    CDWordArray loaded;
    bool bLoaded;
    if (!LoadObject(lpszName, kObjectBuffer, loaded, bLoaded))
        return FALSE;
    // Unlike the other arrays, this one takes over the stored length.
    if (bLoaded)
        array.Copy(loaded);
    return TRUE;
}

BOOL CRegistry::ReadCoordinates(const char* lpszName, DWORD dwRecordType, INT_PTR nNeeded, CDWordArray& values,
                                bool& bLoaded)
{
    BOOL bRead = LoadObject(lpszName, kCoordinatesBuffer, values, bLoaded);
    // The callers index the values directly, so an array with too few elements is turned into a
    // failure here.
    if (bLoaded && values.GetSize() < nNeeded) {
        bLoaded = false;
        bRead = FALSE;
        m_lLastResult = ERROR_INVALID_DATA;
    }
    // Replaces the type and size left by Query with those of the structure: 16 bytes for a
    // rectangle, 8 for a point, whatever the stored length. The result code is kept.
    Record(m_lLastResult, dwRecordType, static_cast<DWORD>(nNeeded * sizeof(LONG)));
    return bRead;
}

BOOL CRegistry::ReadRect(const char* lpszName, RECT& rect)
{
    CDWordArray values;
    bool bLoaded;
    if (!ReadCoordinates(lpszName, typeRect, 4, values, bLoaded))
        return FALSE;
    if (bLoaded) {
        // The indexes follow the order in which WriteRect stores the edges; changing one side
        // alone would swap edges in saved values.
        rect.top = static_cast<LONG>(values[0]);
        rect.bottom = static_cast<LONG>(values[1]);
        rect.left = static_cast<LONG>(values[2]);
        rect.right = static_cast<LONG>(values[3]);
    }
    return TRUE;
}

BOOL CRegistry::ReadPoint(const char* lpszName, POINT& point)
{
    CDWordArray values;
    bool bLoaded;
    if (!ReadCoordinates(lpszName, typePoint, 2, values, bLoaded))
        return FALSE;
    // If the value was not binary, the point keeps what the caller put there, which can serve as a
    // default.
    if (bLoaded) {
        point.x = static_cast<LONG>(values[0]);
        point.y = static_cast<LONG>(values[1]);
    }
    return TRUE;
}
