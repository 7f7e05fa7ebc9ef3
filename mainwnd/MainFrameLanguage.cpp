// The Language menu: English or one of the language files, taking effect at the next start.
#include "mainwnd/MainFrame.h"
#include "app/VelmoraApp.h"
#include "framework/CmdUI.h"
#include "mainwnd/NoteTreeHooks.h"

namespace
{
// Switches the program between English and a language file and keeps the choice in the profile.
// Both command handlers change the translator's fields first, write the same values to the
// profile, show the restart notice and then close the window. The menu updater rebuilds the
// language rows from the application's list and marks the one that matches the current file.
CVelmoraApp* App()
{
    return dynamic_cast<CVelmoraApp*>(AfxGetApp());
}

const char* const kRestart = "Please Restart a Application";
}

void CMainFrame::OnLanguageEnglish()
{
    CVelmoraApp* pApp = App();
    // A zero m_iLanguage means English is already current, so picking it again writes nothing and
    // closes nothing.
    if (!pApp || !pApp->m_Translator.m_iLanguage)
        return;
    pApp->m_Translator.m_sCurLanguageFile.Empty();
    pApp->WriteProfileString("CVelmoraApp", "m_sCurLanguageFile", "");
    pApp->m_Translator.m_iLanguage = 0;
    pApp->WriteProfileInt("CVelmoraApp", "m_iLanguage", 0);
    CNoteTreeHooks::pfnShowInformation(kRestart);
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnLanguage(UINT nId)
{
    CVelmoraApp* pApp = App();
    CString strName = pApp ? pApp->GetLanguageName((int)nId) : CString();
    // A missing application also yields an empty name, so pApp is valid past this test.
    if (strName.IsEmpty())
        return;
    CString strFile = pApp->m_strLanguageFolder + strName + ".lg";
    if (strFile == pApp->m_Translator.m_sCurLanguageFile)
        return;
    pApp->m_Translator.m_sCurLanguageFile = strFile;
    pApp->WriteProfileString("CVelmoraApp", "m_sCurLanguageFile", strFile);
    pApp->m_Translator.m_iLanguage = 1;
    pApp->WriteProfileInt("CVelmoraApp", "m_iLanguage", 1);
    CNoteTreeHooks::pfnShowInformation(pApp->m_Translator.Translate(kRestart));
    PostMessage(WM_CLOSE);
}

// The language files follow English; the current one has the radio mark. Its name is
// the file's name without ".lg", as the language records are named.
void CMainFrame::OnUpdateLanguage(CCmdUI* pCmdUI)
{
    CVelmoraApp* pApp = App();
    if (!pCmdUI->m_hMenu || !pApp)
        return;
    HMENU hMenu = pCmdUI->m_hMenu;
    // Position 0, the English row, stays; the rest go, so repeated updates do not pile up
    // duplicate rows.
    while (::GetMenuItemCount(hMenu) > 1)
        ::DeleteMenu(hMenu, 1, MF_BYPOSITION);
    for (int i = 0; i < pApp->m_aLanguages.GetSize(); ++i)
        ::AppendMenuA(hMenu, MF_STRING, pApp->m_aLanguages[i]->m_nCommandId,
                      pApp->m_Translator.Translate(pApp->m_aLanguages[i]->m_strName));
    CString strFile = pApp->m_Translator.m_sCurLanguageFile;
    if (strFile.IsEmpty())
        return;
    // "C:\App\German.lg" becomes "German.lg", then "German". Without a backslash ReverseFind gives
    // -1 and the whole string is kept.
    CString strName = strFile.Mid(strFile.ReverseFind('\\') + 1);
    if (strName.GetLength() > 3 && strName.Right(3) == ".lg")
        strName = strName.Left(strName.GetLength() - 3);
    for (int i = 0; i < pApp->m_aLanguages.GetSize(); ++i)
        if (pApp->m_aLanguages[i]->m_strName == strName)
            ::CheckMenuRadioItem(hMenu, 40300, 40400, pApp->m_aLanguages[i]->m_nCommandId, MF_BYCOMMAND);
}
