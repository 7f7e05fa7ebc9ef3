#pragma once
// Keeps what is done to a rich edit while it lives out of the control's undo history (the
// text object model's undo suspension). A control without that model records as before.
#include <windows.h>

struct ITextDocument;

class CRichEditUndoPause
{
public:
    explicit CRichEditUndoPause(HWND hRichEdit);
    ~CRichEditUndoPause();
    CRichEditUndoPause(const CRichEditUndoPause&) = delete;
    CRichEditUndoPause& operator=(const CRichEditUndoPause&) = delete;

private:
    ITextDocument* m_pDocument = nullptr;
};
