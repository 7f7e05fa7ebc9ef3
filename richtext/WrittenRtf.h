#pragma once
// The rich text a rich edit writes of its whole content, checked against what the control
// shows (CRtfStreamCheck): a stream the control cut short is no text to store.
#include <windows.h>
#include "framework/String.h"
#include "model/RtfStreamCheck.h"

class CWrittenRtf
{
public:
    explicit CWrittenRtf(HWND hRichEdit);

    const CString& GetText() const { return m_strText; }
    CRtfStreamCheck::Fault GetFault() const { return m_fault; }
    BOOL IsWhole() const { return m_fault == CRtfStreamCheck::kWhole; }

private:
    CString m_strText;
    CRtfStreamCheck::Fault m_fault;
};
