#include "editors/HtmlSourceEdit.h"
#include "editors/HTMLEdView.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CHtmlSourceEdit, CNoteEditView)

BEGIN_MESSAGE_MAP(CHtmlSourceEdit, CNoteEditView)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
    ON_WM_CONTEXTMENU()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CHtmlSourceEdit::CHtmlSourceEdit(CHTMLEdView& owner) : CNoteEditView(SF_TEXT), m_owner(owner)
{
}

void CHtmlSourceEdit::WritePosition(XMLelement* pNote)
{
    m_owner.WritePosition(pNote);
}

void CHtmlSourceEdit::RestorePosition(XMLelement* pNote)
{
    m_owner.RestorePosition(pNote);
}

void CHtmlSourceEdit::SetShown(const XMLelement* pNote, const CBaseContentNode* pBody)
{
    m_pShownNote = pNote;
    m_pShownBody = pBody;
}

void CHtmlSourceEdit::ShowContent(const CString& strText)
{
    m_owner.ShowContent(strText);
}

CString CHtmlSourceEdit::ReadContent() const
{
    return m_owner.ReadContent();
}

BOOL CHtmlSourceEdit::HasContentToStore() const
{
    return m_owner.HasContentToStore();
}

BOOL CHtmlSourceEdit::HasEdits()
{
    // the source differs from what it was when its note was shown or last stored, whatever the
    // control's modify flag says (an undo leaves it unset under Wine); a note's file changed
    // elsewhere meanwhile is no edit of this view
    return m_owner.IsPageEdited() || (CNoteEditView::HasEdits() && ReadContent() != m_strStoredContent);
}

BOOL CHtmlSourceEdit::IsContentReady() const
{
    return m_owner.IsContentReady();
}

void CHtmlSourceEdit::BeforeStore()
{
    m_owner.BeforeStore();
}

void CHtmlSourceEdit::BeforeLoad()
{
    // A settings change shows from the next note on.
    m_owner.ApplySettings();
}

void CHtmlSourceEdit::OnNoteCleared()
{
    m_owner.OnNoteCleared();
}

void CHtmlSourceEdit::OnNoteLocked()
{
    m_owner.OnNoteLocked();
}

void CHtmlSourceEdit::OnNoteShown()
{
    m_owner.OnNoteShown();
}

LRESULT CHtmlSourceEdit::OnMouseActivate(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT)
        pFrame->SetActiveView(&m_owner);
    return result;
}

void CHtmlSourceEdit::OnContextMenu(CWnd*, CPoint point)
{
    point = ContextMenuPoint(point);  // from the keyboard: at the caret
    m_owner.SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
}

void CHtmlSourceEdit::OnChar(UINT, UINT, UINT)
{
    m_owner.OnSourceChar([this] { Default(); });
}
