#pragma once
// A note view over a rich-edit control: the protocol by which a note's body comes
// into the view and goes back into the note, shared by the rich-text view and the
// plain-text, HTML and HTML-source views. A note with a view password that the
// user does not know is shown locked: a placeholder in a disabled, read-only
// window, and its "save" is "false" so that no store overwrites its body.
#include "framework/RichEditView.h"
#include "model/XMLTree.h"

class CNoteEditView : public CRichEditView
{
    DECLARE_DYNAMIC(CNoteEditView)
public:
    // nStreamFormat: SF_RTF or SF_TEXT, the form in which bodies come and go.
    explicit CNoteEditView(int nStreamFormat);

    // Shows the body of the note; FALSE when either is missing (empty window) or
    // the note stays locked (placeholder). The note the view shows, shown again while the view
    // holds an edit its note refused, keeps what the view shows.
    BOOL LoadFromNode(CBaseContentNode* pBody, XMLelement* pNote);
    // Writes the view's position into the folder's current note, then its text
    // into that note's body, unless the note's "save" is "false" or the view does
    // not show that note and body. Stamps "Modificate time". A body kept in a file
    // (a shared folder's, a linked one) is written only when the view's content
    // changed since it was shown or last stored, or the file did not take its text.
    void SaveToNode(CXMLTree* pFolder);
    // The view holds something its note does not: what it shows now differs from what it
    // showed when the note was shown or last stored (typing, a format, an undo, an object),
    // whatever the control's modify flag says. FALSE unless the note it shows is still its
    // folder's current note, which a store would write into.
    virtual BOOL HasEdits();
    // The last store was refused (the control could not write all it shows) and the view still
    // holds an edit.
    BOOL HoldsRefusedEdit() { return m_bStoreRefused && HasEdits(); }
    // A refused store is said once for what the view shows; the next one is said again.
    void RetellUnstorableEdit() { m_bRefusalSaid = FALSE; }
    // The note and body it shows were read anew (a shared folder's refill): an edit that its note
    // refused stays, now the new note's; NULL when the note is gone.
    void FollowShownNote(XMLelement* pNote, CBaseContentNode* pBody);
    // FALSE, the user told, while the view holds an edit that its note cannot take (its control
    // cannot write all it shows): the note stays shown then, with what the view holds.
    BOOL MayBeLeft();

    // The note's "curline" and "scroll_pos" from the view, and back.
    virtual void WritePosition(XMLelement* pNote) = 0;
    virtual void RestorePosition(XMLelement* pNote) = 0;

    // For a note that does not open without its password box (CXMLTree::OpensWithoutPasswordBox):
    // TRUE when the user types its password now (the folder then remembers what was typed).
    static BOOL Unlock(const XMLelement* pNote, CXMLTree* pFolder);
    // Unlock for a note of the current folder that a view is about to show, the note held
    // across the password box by the one rule: after it pNote and pBody are the note and
    // body as the folder holds them now, both NULL when the note or the folder is gone, or
    // when another note lies in a shared note's directory now (said so).
    static BOOL UnlockToShow(XMLelement*& pNote, CBaseContentNode*& pBody);

    // The note and body the view shows; none while nothing or a locked note is shown.
    const XMLelement* GetShownNote() const { return m_pShownNote; }
    const CBaseContentNode* GetShownBody() const { return m_pShownBody; }

    static const char* const kLockedText;
    static void SetPositionValues(XMLelement* pNote, const CString& strCurLine, long nScroll);
    // The local time as "Modificate time" stores it.
    static CString NowText();
    // Where a context menu opens: the point given, or below the caret for a menu that the
    // keyboard asked for (the point -1, -1), in screen coordinates.
    CPoint ContextMenuPoint(CPoint point) const;

    // Find and replace (NoteEditViewFind.cpp): the modeless dialog, find-only or with replace.
    void OnEditFindReplace(BOOL bFindOnly);
    void OnFindNext(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord);
    // Replaces the selection when it is the text found, then finds the next.
    void OnReplaceSel(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord, const CString& strReplace);
    void OnReplaceAll(const CString& strFind, const CString& strReplace, BOOL bCase, BOOL bWord);
    // Searches the ANSI text of ft (as UTF-16) with the flags and selects what it finds;
    // the position found, or -1.
    long FindAndSelect(DWORD dwFlags, FINDTEXTEXA& ft);
    // A paste (keys, WM_PASTE, EM_PASTESPECIAL) or a drop whose text, pictures, files or
    // objects the note could not hold is refused with a warning.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT QueryAcceptData(IDataObject* pDataObject, CLIPFORMAT* pFormat, DWORD dwReco, BOOL bReally,
                            HGLOBAL hMetaPict) override;
    // Puts the text in place of the selection, undoable; line breaks become paragraph breaks.
    void InsertText(const CString& strText);
    // InsertText as a paste would: not into a read-only view, and refused with a warning
    // past the note-text limit.
    void PasteText(const CString& strText);
    // The bytes a store would write into the note now: the RTF of a rich-text view,
    // the text of the others.
    ULONGLONG GetStoredTextBytes() const;
    // Whether the note holds nAddedBytes more of stored text; when not, the note-text
    // warning names the note as pszWhat, and its size.
    BOOL AllowsAddition(ULONGLONG nAddedBytes, const char* pszWhat) const;
    // An inserted object within the note-text limit.
    BOOL AllowsObjectBytes(ULONGLONG nStoredBytes) override
    { return AllowsAddition(nStoredBytes, "The note with the inserted object"); }

protected:
    virtual void ShowContent(const CString& strText);
    virtual CString ReadContent() const;
    // FALSE when the view holds nothing new to store: by default its content and its text are
    // what they were when the note was shown or last stored (the text also where the control's
    // stream stops short of the end).
    virtual BOOL HasContentToStore() const
    {
        return ReadContent() != m_strStoredContent || GetText() != m_strStoredText;
    }
    // FALSE while what the view shows is not the note's text yet: no store then.
    virtual BOOL IsContentReady() const { return TRUE; }
    // Runs before a store reads the view's content.
    virtual void BeforeStore() {}
    // Runs first in every load, with or without a note.
    virtual void BeforeLoad() {}
    virtual void OnNoteCleared() {}
    virtual void OnNoteLocked() {}
    virtual void OnNoteShown() {}

    void OnEditFind();
    void OnEditReplace();
    // Find Next (F3): the last search again, the same way.
    void OnEditRepeat();
    void OnUpdateEditRepeat(CCmdUI* pCmdUI);
    LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    int m_nStreamFormat;
    BOOL m_bLoading;
    BOOL m_bStoreRefused;
    BOOL m_bRefusalSaid;
    CString m_strRefusedText;    // the text shown when the refusal was said
    const XMLelement* m_pShownNote;
    const CBaseContentNode* m_pShownBody;
    CString m_strStoredContent;  // what the view read as when its note was shown or last stored
    CString m_strStoredText;     // and the text it showed then

private:
    void StoreFindState(const CString& strFind, BOOL bNext, BOOL bCase, BOOL bWord);
    // The search from the selection, once round the text per series; TRUE with the match selected.
    BOOL FindText(const CString& strFind, BOOL bCase, BOOL bWord, BOOL bNext);
    BOOL FindTextSimple(const CString& strFind, BOOL bCase, BOOL bWord, BOOL bNext);
    BOOL SameAsSelected(const CString& strFind, BOOL bCase, BOOL bWord);
    // The beep and "finished searching"; the next search starts a new series.
    void OnTextNotFound();
    // Moves the dialog off the selection.
    void AdjustDialogPosition();
};
