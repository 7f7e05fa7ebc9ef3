#pragma once
// What a click on the document's encryption box does: the questions it asks, the messages
// it shows, and whether the box stays ticked with which passphrase. Free of windows: the
// questions and messages go through an asker.
#include "framework/String.h"

class CPassphraseAsker
{
public:
    virtual ~CPassphraseAsker() = default;
    // A masked entry under the caption; FALSE when cancelled.
    virtual BOOL Ask(const CString& strCaption, CString& strEntry) = 0;
    virtual void Tell(const CString& strText) = 0;
};

class CEncryptionChoice
{
public:
    enum { kMinLength = 5 };

    // The document's state when the dialog opened: encrypted or not, under which passphrase.
    CEncryptionChoice(BOOL bDocumentEncrypted, const CString& strPassphrase)
        : m_bDocumentEncrypted(bDocumentEncrypted), m_strDocumentPassphrase(strPassphrase), m_strPassphrase(strPassphrase)
    {
    }

    // The box has just become bChecked; returns whether it ends ticked. m_strPassphrase follows.
    BOOL OnClick(BOOL bChecked, CPassphraseAsker& asker);

    BOOL m_bDocumentEncrypted;
    CString m_strDocumentPassphrase;
    CString m_strPassphrase;  // the working copy the dialog's OK takes

private:
    BOOL TurnOff(CPassphraseAsker& asker);
    BOOL TurnOn(CPassphraseAsker& asker);
};
