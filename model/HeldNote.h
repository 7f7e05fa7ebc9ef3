// A note held across refills of its folder, by a dialog, a list of results or a
// history. A shared folder's refill makes every note anew from its directory: the
// reference keeps the note's directory and finds the note of that directory again,
// never another note. An ordinary folder keeps its notes; there the note is held
// until it is destroyed. A destroyed note, or a closed folder, resolves to none.
#pragma once

#include "framework/String.h"

class CXMLTree;
class XMLelement;

class CHeldNote
{
public:
    CHeldNote() = default;
    CHeldNote(CXMLTree* pFolder, XMLelement* pNote);
    CHeldNote(const CHeldNote& other);
    CHeldNote& operator=(const CHeldNote& other);
    ~CHeldNote();

    void Set(CXMLTree* pFolder, XMLelement* pNote);
    // The note as its folder holds it now; NULL when it is gone.
    XMLelement* Get() const;
    // The folder; NULL once it is destroyed.
    CXMLTree* GetFolder() const { return m_pFolder; }

    // The message for a note that is gone: "Note with name '...' not found.".
    static CString NotFoundText(const CString& strName);

    // Told by the model and the directory operations: a note element destroyed, a
    // folder destroyed, a note directory of a shared folder renamed or deleted.
    static void OnNoteDestroyed(const XMLelement* pNote);
    static void OnFolderDestroyed(const CXMLTree* pFolder);
    static void OnDirectoryMoved(const CString& strFrom, const CString& strTo);
    static void OnDirectoryDeleted(const CString& strDir);

private:
    void Bind(XMLelement* pNote) const;
    void Unbind() const;

    CXMLTree* m_pFolder = nullptr;
    mutable XMLelement* m_pNote = nullptr;  // NULL while the note is not known to live
    CString m_strDir;                       // the note directory of a shared folder's note
};
