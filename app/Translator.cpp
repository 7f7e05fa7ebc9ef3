/*
 * Looks up interface texts in a table from source text to translation. The application's
 * translator registers itself in g_pTranslator, and TranslateText goes through that pointer, so
 * callers need no translator of their own. A text without a match comes back unchanged.
 */
#include "app/Translator.h"
#include "app/BasedApp.h"
#include "app/StringHelpers.h"

CTranslator* g_pTranslator = nullptr;

CTranslator::CTranslator(BOOL bEnabled) : m_iLanguage(bEnabled ? 1 : 0)
{
    g_pTranslator = this;
}

CTranslator::~CTranslator()
{
    // Another translator may have been constructed since; its registration must stay.
    if (g_pTranslator == this)
        g_pTranslator = nullptr;
}

CString CTranslator::Translate(const CString& strText) const
{
    CString strTranslation;
    // With m_iLanguage at 0 the table is ignored even if it is filled.
    if (m_iLanguage && m_mapTranslations.Lookup(strText, strTranslation))
        return strTranslation;
    return strText;
}

void CTranslator::SetTranslation(const CString& strSource, const CString& strTranslation)
{
    m_mapTranslations.SetAt(strSource, strTranslation);
}

void CTranslator::LoadLanguageFile()
{
    if (m_sCurLanguageFile.IsEmpty() || !g_pBasedApp)
        return;
    CString strText = g_pBasedApp->ReadTextFile(m_sCurLanguageFile);
    int nNext = 0;
    while (nNext >= 0 && nNext < strText.GetLength())
    {
        CString strLine = GetNextLine(strText, nNext, nNext);
        // "source" "translation": the texts between the first and second and
        // between the third and fourth double quote
        int nQuote1 = strLine.Find('"');
        int nQuote2 = nQuote1 < 0 ? -1 : strLine.Find('"', nQuote1 + 1);
        int nQuote3 = nQuote2 < 0 ? -1 : strLine.Find('"', nQuote2 + 1);
        int nQuote4 = nQuote3 < 0 ? -1 : strLine.Find('"', nQuote3 + 1);
        // Each search builds on the one before, so -1 carries through and a line with fewer than
        // four quotes is skipped. In "Close" "Fermer" the quotes are at 0, 6, 8 and 15, giving the
        // 5 characters from 1 and the 6 from 9. A later line with the same source replaces the
        // earlier one.
        if (nQuote4 < 0)
            continue;
        SetTranslation(strLine.Mid(nQuote1 + 1, nQuote2 - nQuote1 - 1),
                       strLine.Mid(nQuote3 + 1, nQuote4 - nQuote3 - 1));
    }
}

CString TranslateText(const char* pszText)
{
    return g_pTranslator ? g_pTranslator->Translate(pszText) : CString(pszText);
}
