/*
 * Fetches a note's text for export, asking for its password where needed, and stops a whole walk
 * when a note vanishes meanwhile. ExportedNoteBody throws and RunNoteWalk catches, so a walk that
 * exports notes belongs inside RunNoteWalk.
 */
#include "tools/ExportedNote.h"
#include "model/DocumentHooks.h"
#include "model/HeldNote.h"
#include "model/XMLTree.h"
#include "tools/NoteToolHooks.h"

CString StoredNoteBody(CXMLTree& folder, XMLelement* pNote)
{
    CString strType = pNote->GetValue("type");
    if (strType != "0" && strType != "1" && strType != "2")
        return CString();
    return folder.ReadNoteBody(pNote);
}

CString ExportedNoteBody(CXMLTree& folder, XMLelement* pNote, BOOL* pbLocked)
{
    CString strBody = StoredNoteBody(folder, pNote);
    BOOL bLocked = FALSE;
    if (!strBody.IsEmpty()) {
        // Copied before the password box, because pNote may no longer exist afterwards and the
        // exception needs the name. An empty body skips the box altogether.
        const CString strName = pNote->GetValue("name");
        switch (CNoteToolHooks::pfnUnlockNote(folder, pNote)) {
        case CNoteToolHooks::EUnlock::kOpen:
            break;
        case CNoteToolHooks::EUnlock::kLocked:
            bLocked = TRUE;
            break;
        case CNoteToolHooks::EUnlock::kGone:
            throw CNoteGoneUnderBox{strName};
        }
    }
    if (pbLocked)
        *pbLocked = bLocked;
    return bLocked ? CString(CNoteToolHooks::LockedNoteText()) : strBody;
}

BOOL RunNoteWalk(const std::function<BOOL()>& walk)
{
    try {
        return walk();
    } catch (const CNoteGoneUnderBox& gone) {
        CDocumentHooks::pfnShowMessage(CHeldNote::NotFoundText(gone.strName), "Error");
        return FALSE;
    }
}
