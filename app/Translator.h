// Translation of user-interface texts through one table loaded from a language file
// ("Language\" folder; lines holding an English text and its translation in double quotes).
#pragma once

#include <windows.h>
#include "framework/MapStringToString.h"
#include "framework/String.h"

class CTranslator
{
public:
    explicit CTranslator(BOOL bEnabled = FALSE);
    ~CTranslator();
    CTranslator(const CTranslator&) = delete;
    CTranslator& operator=(const CTranslator&) = delete;

    // The translation of exactly this text, or the text itself when translation is
    // off or the text has no entry.
    CString Translate(const CString& strText) const;
    // Fills the table from m_sCurLanguageFile; a missing or unreadable file adds nothing.
    void LoadLanguageFile();
    void SetTranslation(const CString& strSource, const CString& strTranslation);

    INT32 m_iLanguage;
    CString m_sCurLanguageFile;
    CMapStringToString m_mapTranslations;
};

// The application's translator; set by its constructor, cleared by its destructor.
extern CTranslator* g_pTranslator;
// The application's translation of the text, or the text itself without a translator.
CString TranslateText(const char* pszText);
