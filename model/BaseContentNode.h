// A note's body: its kind, its text, an optional linked file, and the address
// key by which the note's "content" property names it.
#pragma once

#include <memory>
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
    // A linked body reads its file, unless it keeps a text its file did not take.
    virtual CString GetText();
    // The text becomes the body's. A linked body writes it to its file; a file that
    // does not take it leaves the text kept, unwritten, until a later SetText writes
    // it (the first failure is said): FALSE then.
    virtual BOOL SetText(const CString& strText);
    virtual CBaseContentNode* Clone() const;
    // The body keeps its text and no longer reads or writes a file.
    void Unlink();
    // The text just read from the linked file is the one the user is shown: a later
    // write compares the file with it (GetFileState).
    void NoteShown();
    // What the linked file holds now, before a text is written over it: what it held when its
    // text was shown or last written here (or nothing: it is missing, or its text was never
    // shown), another program's change, or nothing this program can read (too large, or
    // refused), which may not be written over either.
    enum EFileState { kAsShown, kChangedElsewhere, kUnreadable };
    EFileState GetFileState() const;

    // What the linked file held when its text was shown or last written here, and the
    // note made beside it for the text typed here once another program changed the file.
    struct ShownFile
    {
        CString strFileText;
        CString strCopyDir;   // the copy's directory, with its final "\"
        CString strCopyText;  // what the copy's file was given
    };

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
    BYTE m_bUnwritten;  // the text is the user's and not yet in the linked file
    int m_nKind;
    CString m_strText;
    std::unique_ptr<ShownFile> m_pShownFile;  // only once a linked text was shown

protected:
    // The text part of the record that the three kinds share.
    void SerializeText(CArchive& ar);
    // The copy that Clone made, unwritten as this body is.
    CBaseContentNode* CopyState(CBaseContentNode* pCopy) const;

private:
    // TRUE when the body keeps no file or the file took the text; otherwise FALSE, with the
    // warning that names the file when bSayFailure.
    BOOL WriteFile(const CString& strText, BOOL bSayFailure) const;

    CBaseContentNode(const CBaseContentNode&) = delete;
    CBaseContentNode& operator=(const CBaseContentNode&) = delete;
};
