#pragma once
// The HTML view's design-mode surface: a child editing view hosting the browser. It
// opens only where the browser's document goes into design mode; its editing-command
// map runs the view's editing commands as engine commands, their state from the engine.
#include "framework/HtmlEditView.h"

class CHtmlDesignPane : public CHtmlEditView
{
    DECLARE_DYNAMIC(CHtmlDesignPane)
public:
    enum { idPane = 1 };

    // Creates the pane (hidden) over the rectangle and puts its document in design mode;
    // FALSE, with no window left, where no document comes up in design mode.
    BOOL Open(CWnd* pParent, const RECT& rect);
    const CommandEntry* GetDHtmlCommandMapping() const override;

    // The document the pane edits: the hosted browser's (a new reference), null without
    // a browser. A seam for tests.
    static CHtmlEngineDocument* (*pfnDesignDocument)(CHtmlDesignPane& pane);

protected:
    void PostNcDestroy() override {}  // a member of its view
    // A click activates the view the pane belongs to, which gives the pane the focus.
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
