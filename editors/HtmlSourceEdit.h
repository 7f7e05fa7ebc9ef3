#pragma once
// The HTML view's source: a note view over a rich edit, as a child window of the HTML
// view. Notes come into it and go back through it (the password, the locked page,
// "save"), and find, replace, the edit commands and the paste limit work in it; what it
// shows and stores, and the position it keeps, are the HTML view's.
#include "richtext/NoteEditView.h"

class CHTMLEdView;

class CHtmlSourceEdit : public CNoteEditView
{
    DECLARE_DYNAMIC(CHtmlSourceEdit)
public:
    explicit CHtmlSourceEdit(CHTMLEdView& owner);

    void WritePosition(XMLelement* pNote) override;
    void RestorePosition(XMLelement* pNote) override;
    // The source view's note and text come back into this one.
    void SetShown(const XMLelement* pNote, const CBaseContentNode* pBody);
    // The source changed since its note was shown or last stored, or the page edited in place.
    BOOL HasEdits() override;
    // Set while a note's text is put in: its changes are no edits.
    using CNoteEditView::m_bLoading;

protected:
    void ShowContent(const CString& strText) override;
    CString ReadContent() const override;
    BOOL HasContentToStore() const override;
    BOOL IsContentReady() const override;
    void BeforeStore() override;
    void BeforeLoad() override;
    void OnNoteCleared() override;
    void OnNoteLocked() override;
    void OnNoteShown() override;
    void PostNcDestroy() override {}  // a member of its view
    // A click makes the HTML view the active view.
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    CHTMLEdView& m_owner;
};
