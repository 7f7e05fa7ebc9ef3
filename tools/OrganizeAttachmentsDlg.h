#pragma once
// A note's attachments: files copied into streams of the document, listed in a grid.
// Files are added, opened through the shell from a copy of their own in "Temp\", saved
// to a chosen file, deleted and reordered; every change holds at once.
#include "model/NoteAttachments.h"
#include "model/HeldNote.h"
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class COleDocument;
class CXMLTree;
class XMLelement;

class COrganizeAttachmentsDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(COrganizeAttachmentsDlg)
public:
    // The note of the folder; every change finds it again after the refill the last one made.
    COrganizeAttachmentsDlg(CWnd* pParent, CXMLTree* pFolder, XMLelement* pNote);
    ~COrganizeAttachmentsDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;

    void OnAddFile();
    void OnDelete();
    void OnDeleteAll();
    void OnMoveUp() { MoveSelected(-1); }
    void OnMoveDown() { MoveSelected(1); }
    void OnOpen();
    void OnSave();

    // Adds the file as an attachment of the note, or replaces the stream and date of the
    // one of its name; FALSE, with the reason told and nothing changed, when it cannot.
    BOOL AddFile(const CString& strPath);
    // The copy that Open hands to the shell: "Temp\" of the program folder + the cleaned
    // name; empty, with the reason told, when it cannot be written.
    CString WriteTempCopy(const CAttachment& attachment);

    CHeldNote m_note;
    COleDocument* m_pDoc;
    CAttachmentArray m_aAttachments;

protected:
    CAttachment* Selected();
    // The attachment's stream into the file; FALSE, with the reason told, when it fails.
    BOOL CopyOut(const CAttachment& attachment, const CString& strPath);
    void MoveSelected(int nBy);
    // The note now; NULL, with the user told, when it is gone.
    XMLelement* Note();
    void WriteList(XMLelement& note);
    void Tell(const CString& strText);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    CString m_strNoteName;  // as the dialog opened, for the message when the note is gone
    CButtonST m_btnAddFile, m_btnAddFolder, m_btnDelete, m_btnDeleteAll, m_btnUp, m_btnDown, m_btnOpen, m_btnSave,
        m_btnClose;
};
