// A note's body: its kind, its text, an optional linked file, and the address
// key by which the note's "content" property names it.
#pragma once

#include "framework/String.h"
#include "framework/Array.h"

class CArchive;
class CBaseContentNode;

typedef CArray<CBaseContentNode*, CBaseContentNode*> CBodyArray;

class CBaseContentNode
{
public:
    CBaseContentNode(BOOL bLinked = FALSE, const CString& strFilePath = CString());
    virtual ~CBaseContentNode();

    // Bodies of every kind come from a pool of their own, one slot each: a folder
    // holds a body for every note. Like the notes, they are made and deleted on
    // the thread that owns the document alone.
    static void* operator new(size_t nBytes);
    static void operator delete(void* pBody);

    virtual void Serialize(CArchive& ar);
    virtual CString GetText();
    virtual BOOL SetText(const CString& strText);
    virtual CBaseContentNode* Clone() const;

    // The key of a body is the decimal text of its address, made through a
    // pointer-sized integer so that it is exact on 32 and 64 bit. A key is only
    // ever looked up among bodies (FindByKey), never turned back into a pointer.
    static CString MakeAddressKey(const CBaseContentNode* pBody);
    static BOOL IsValidAddressKey(const CString& strKey);
    static CBaseContentNode* FindByKey(const CBodyArray& aBodies, const CString& strKey,
                                       int* pIndex = NULL);
    // A new empty body of kind 0, 1 or 2; NULL for any other kind.
    static CBaseContentNode* CreateOfKind(int nKind, const CString& strText = CString(),
                                          BOOL bLinked = FALSE,
                                          const CString& strFilePath = CString());
    void RefreshAddressKey();
    CString GetResolvedFilePath() const;

    CString m_strFilePath;
    CString m_sAddressHash;
    BYTE m_bLinked;  // next to the other flags, so that a body takes 8 bytes less
    BYTE m_bRelinked;
    BYTE m_bAlreadySaved;
    int m_nKind;
    CString m_strText;

protected:
    // The text part of the record that the three kinds share.
    void SerializeText(CArchive& ar);

private:
    CBaseContentNode(const CBaseContentNode&) = delete;
    CBaseContentNode& operator=(const CBaseContentNode&) = delete;
};
