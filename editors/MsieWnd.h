#pragma once
// CHtmlEditor::CMsieWnd: the subclass of the editor's editing surface. It adds the
// design-mode shortcuts, keeps the browser's context menu away in design mode (asking the
// editor for its own instead), and tells the editor of pastes, key-ups and the loss of
// the focus.
#include "editors/HtmlEditor.h"

class CHtmlEditor::CMsieWnd : public CWnd
{
public:
    explicit CMsieWnd(CHtmlEditor* pEditor) : m_pEditor(pEditor) {}
    ~CMsieWnd() override;

    // Subclasses the surface, through the wide-character procedure where the editor says so.
    BOOL SubclassSurface(HWND hSurface);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CHtmlEditor* m_pEditor;

private:
    // Runs the shortcut of the key; FALSE when the key has none.
    BOOL RunShortcut(UINT nVirtKey);
    BOOL InDesignMode() const;
    BOOL m_bWide = FALSE;  // the previous procedure takes wide-character messages
};
