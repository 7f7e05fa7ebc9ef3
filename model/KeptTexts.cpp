/*
 * Tries once more to write the kept texts, then tells the user which notes are left over. In each
 * case WriteKeptTexts fills a list first; the two MayBeDropped forms hand it to AskToGoOn for a
 * decision, while TellAfterSave only shows a message. ListNotes formats the list for both.
 */
#include "model/KeptTexts.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"

namespace KeptTexts
{
// With 12 notes the result is ten lines and then "and 2 more"; with exactly 10 no closing line is
// added.
CString ListNotes(const CStringArray& aNotes)
{
    CString strList;
    const int nNotes = (int)aNotes.GetSize();
    for (int i = 0; i < nNotes && i < kListedNotes; ++i)
        strList += aNotes[i] + "\n";
    if (nNotes > kListedNotes)
    {
        CString strMore;
        strMore.Format("and %d more\n", nNotes - kListedNotes);
        strList += strMore;
    }
    return strList;
}

namespace
{
// An empty list gives TRUE without a question. pszWhen completes the sentence "They are lost when
// ...", so it must be a clause without a full stop.
BOOL AskToGoOn(const CStringArray& aNotes, const char* pszWhen)
{
    if (aNotes.GetSize() == 0)
        return TRUE;
    return CDocumentHooks::pfnAskToGoOn("The texts of these notes have not reached their files:\n\n" +
                                        ListNotes(aNotes) + "\nThey are lost when " + pszWhen + ". Go on?");
}
}

BOOL MayBeDropped(CFolderList& folders)
{
    CStringArray aNotes;
    folders.WriteKeptTexts(aNotes);
    return AskToGoOn(aNotes, "the document closes");
}

BOOL MayBeDropped(CXMLTree& folder)
{
    CStringArray aNotes;
    folder.WriteKeptTexts(aNotes);
    return AskToGoOn(aNotes, "the folder is deleted");
}

void TellAfterSave(CFolderList& folders)
{
    CStringArray aNotes;
    folders.WriteKeptTexts(aNotes);
    if (aNotes.GetSize() == 0)
        return;
    CDocumentHooks::pfnShowMessage("The document is saved, but the texts of these notes have not reached their files:\n\n" +
                                       ListNotes(aNotes) +
                                       "\nThe notes keep them until the files can be written; they are lost when "
                                       "the document closes.",
                                   "Warning");
}
}
