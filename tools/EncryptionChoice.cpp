/*
 * Decides whether the encryption box stays ticked, with OnClick passing each click to TurnOn or
 * TurnOff or settling it without a question. The returned tick and m_strPassphrase change
 * together: a refusal to turn off keeps both, and an accepted one empties the passphrase.
 */
#include "tools/EncryptionChoice.h"

BOOL CEncryptionChoice::OnClick(BOOL bChecked, CPassphraseAsker& asker)
{
    if (bChecked)
        return TurnOn(asker);
    if (m_bDocumentEncrypted)
        return TurnOff(asker);
    m_strPassphrase.Empty();  // a document that is not encrypted: nothing to ask
    return FALSE;
}

// Turning an encrypted document's encryption off takes its passphrase.
BOOL CEncryptionChoice::TurnOff(CPassphraseAsker& asker)
{
    CString strEntry;
    if (!asker.Ask("Enter a previous passphrase", strEntry))
        return TRUE;
    if (strEntry.IsEmpty()) {
        asker.Tell("Please enter a 5 or more symbols");
        return TRUE;
    }
    // Compared with the passphrase the document was opened under, not with one newly chosen in
    // this dialog.
    if (strEntry != m_strDocumentPassphrase) {
        asker.Tell("please eneter a valid passphrase.");
        return TRUE;
    }
    asker.Tell("Crypto will disabled by press OK");
    m_strPassphrase.Empty();
    return FALSE;
}

BOOL CEncryptionChoice::TurnOn(CPassphraseAsker& asker)
{
    CString strEntry;
    if (!asker.Ask("Enter a passphrase", strEntry))
        return FALSE;
    m_strPassphrase = strEntry;
    // "abcd" with 4 characters is refused, "abcde" with 5 goes on to the repeat.
    if (strEntry.GetLength() < kMinLength) {
        asker.Tell("Please enter a 5 or more symbols");
        m_strPassphrase.Empty();
        return FALSE;
    }
    CString strRepeat;
    BOOL bRepeated = asker.Ask("Repeat a passphrase", strRepeat);
    if (bRepeated && strRepeat == strEntry) {
        CString strText;
        strText.Format("The file will be crypted by press OK with %d byte encoding", strEntry.GetLength());
        asker.Tell(strText);
        return TRUE;
    }
    // A cancelled repeat ends without a message; only a differing one is explained.
    if (bRepeated)
        asker.Tell("Please enter a two equal passstrings");
    m_strPassphrase.Empty();
    return FALSE;
}
