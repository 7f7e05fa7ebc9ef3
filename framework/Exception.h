// CException: base of the framework's exceptions. They are thrown as heap objects
// (throw new CFileException(...)); the handler catches CException* and calls Delete().
#pragma once

#include "framework/Object.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Copies the message, cut to fit, into lpszError; FALSE when there is no message.
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    void Delete();

    BOOL m_bAutoDelete;

protected:
    virtual const char* GetMessageText() const;
    static BOOL CopyMessage(const char* pszMessage, char* lpszError, UINT nMaxError, UINT* pnHelpContext);
};
