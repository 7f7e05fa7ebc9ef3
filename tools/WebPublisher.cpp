/*
 * Writes notes as pages made from a template, one file per note, with directories that follow the
 * note tree. Publish starts a run over the given notes; PublishNote writes one page and then calls
 * itself for the child notes. PublishText supplies the body of each page.
 */
#include "tools/WebPublisher.h"
#include "app/GridReport.h"
#include "model/XMLTree.h"
#include "tools/InterchangeFiles.h"
#include "tools/ExportedNote.h"

const char* const CWebPublisher::kHeaderPlaceholder = "{VELMORA_HEADER}";
const char* const CWebPublisher::kBodyPlaceholder = "{VELMORA_BODY}";

CString CWebPublisher::BuildPage(const CString& strTemplate, const CString& strName, const CString& strBody)
{
    CString strPage = strTemplate;
    // The name is plain text and is escaped; the body goes in as it is.
    strPage.Replace(kHeaderPlaceholder, EscapeHtmlText(strName));
    strPage.Replace(kBodyPlaceholder, strBody);
    return strPage;
}

CString CWebPublisher::PublishText(CXMLTree& folder, XMLelement* pNote, BOOL* pbLocked) const
{
    BOOL bLocked = FALSE;
    CString strBody = ExportedNoteBody(folder, pNote, &bLocked);
    if (pbLocked)
        *pbLocked = bLocked;
    // Locked or empty bodies, and all bodies when no converter is set, are returned unchanged.
    if (pNote->GetValue("type") == "2" && !bLocked && !strBody.IsEmpty() && m_rtfToPlainText)
        return m_rtfToPlainText(strBody);
    return strBody;
}

void CWebPublisher::PublishNote(CNoteFilesRun& run, CXMLTree& folder, XMLelement* pNote, CString strDirectory) const
{
    CString strName = pNote->GetValue("name");
    CString strPath = run.Claim(strDirectory, strName);
    run.WriteFile(strPath + "." + CNoteFileNames::Clean(m_strExtension), strName,
                  [&] { return BuildPage(m_strTemplate, strName, PublishText(folder, pNote)); });
    if (pNote->HasChildNote())
    {
        run.MakeDirectory(strPath, strName);
        // strDirectory is this call's own copy, so the change reaches the children but not the
        // siblings. A note claimed as "out\Plans" has its page beside the directory "out\Plans\"
        // that holds its children.
        strDirectory = strPath + "\\";
    }
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            PublishNote(run, folder, pNote->m_aChildren[i], strDirectory);
}

BOOL CWebPublisher::Publish(const CString& strFolder, const CNoteRefs& starts) const
{
    CNoteFilesRun run;
    return run.Run(starts, [&](CNoteFilesRun& r, CXMLTree& folder, XMLelement* pNote) {
        PublishNote(r, folder, pNote, WithFinalBackslash(strFolder));
    });
}
