// Thrown by a save that meets a folder whose notes lie deeper than a document
// may hold: the file written would never open again.
#pragma once

#include "framework/Exception.h"
#include "framework/String.h"

class CNoteDepthException : public CException
{
    DECLARE_DYNAMIC(CNoteDepthException)
public:
    explicit CNoteDepthException(const char* lpszFolderName);

    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    CString m_strFolderName;
};
