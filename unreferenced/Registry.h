#pragma once
// CRegistry: one open registry key, read and written by typed values. Objects of
// the framework are stored as REG_BINARY in their archive form; rectangles and
// points as a five-element double-word array. Every call records its outcome
// (result code, value type, data size); failures come back as FALSE.
#include "framework/Framework.h"
#include "framework/Types.h"

#include <string>

class CRegistry : public CObject
{
public:
    // The wrapper's own type codes of rectangles and points (stored as REG_BINARY).
    enum { typeRect = 1, typePoint = 2 };

    explicit CRegistry(HKEY hKey = nullptr);
    ~CRegistry() override;

    BOOL Open(HKEY hRoot, const char* lpszSubKey);
    // Open, keeping the path in the key path.
    BOOL OpenRemembered(HKEY hRoot, const char* lpszSubKey);
    BOOL OpenSubKey(const char* lpszSubKey);
    BOOL Create(HKEY hRoot, const char* lpszSubKey);
    void Close();
    BOOL DeleteKey(HKEY hRoot, const char* lpszSubKey);

    BOOL ValueExists(const char* lpszName);
    BOOL DeleteValue(const char* lpszName);

    BOOL WriteDWord(const char* lpszName, DWORD dwValue);
    // The same write, recording nothing: the Win32 result code.
    LONG WriteDWordResult(const char* lpszName, DWORD dwValue);
    BOOL WriteString(const char* lpszName, const char* lpszValue);
    BOOL WriteObject(const char* lpszName, CObject& object);
    BOOL WriteRect(const char* lpszName, const RECT& rect);
    BOOL WritePoint(const char* lpszName, POINT point);

    BOOL ReadDWord(const char* lpszName, DWORD& dwValue);
    BOOL ReadString(const char* lpszName, CString& strValue);
    // The list is emptied and refilled.
    BOOL ReadStringList(const char* lpszName, CStringList& list);
    // These keep the size the array had: stored elements beyond it are dropped, missing ones are 0 or empty.
    BOOL ReadByteArray(const char* lpszName, CByteArray& array);
    BOOL ReadWordArray(const char* lpszName, CWordArray& array);
    BOOL ReadStringArray(const char* lpszName, CStringArray& array);
    // The array takes the stored count.
    BOOL ReadDWordArray(const char* lpszName, CDWordArray& array);
    BOOL ReadRect(const char* lpszName, RECT& rect);
    BOOL ReadPoint(const char* lpszName, POINT& point);

    LONG GetLastResult() const { return m_lLastResult; }
    DWORD GetLastType() const { return m_dwLastType; }
    DWORD GetLastSize() const { return m_dwLastSize; }
    HKEY GetKey() const { return m_hKey; }
    const CString& GetKeyPath() const { return m_strKeyPath; }

private:
    BOOL Record(LONG lResult, DWORD dwType, DWORD dwSize);
    // Opens the key; on success it replaces (and closes) the current key.
    LONG OpenKey(HKEY hParent, const char* lpszSubKey);
    // Queries into a zeroed buffer of nBufferSize; bytes holds what came back.
    LONG Query(const char* lpszName, DWORD nBufferSize, std::string& bytes, DWORD& dwType);
    // Loads the object from a REG_BINARY value; FALSE (recorded) when the query or the load fails.
    // bLoaded tells whether there was a binary value to load.
    BOOL LoadObject(const char* lpszName, DWORD nBufferSize, CObject& object, bool& bLoaded);
    template <class Array>
    BOOL ReadKeepingSize(const char* lpszName, Array& array);
    // The elements of a stored double-word array of at least nNeeded, recorded with the wrapper's type.
    BOOL ReadCoordinates(const char* lpszName, DWORD dwRecordType, INT_PTR nNeeded, CDWordArray& values,
                         bool& bLoaded);
    BOOL WriteBinary(const char* lpszName, CObject& object, DWORD dwRecordType);

    LONG m_lLastResult = 0;
    DWORD m_dwLastType = 0;
    DWORD m_dwLastSize = 0;
    HKEY m_hKey;
    CString m_strKeyPath;
};
