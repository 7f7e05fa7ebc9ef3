// The tree's note commands: rename, delete, convert, description, view password, export,
// attachments, statistics, read only, the look toggles and naming; each keeps its note across
// its box by the holder. Filling, notifications, new notes and keys are in CheckedTreeCtrl.cpp,
// the moves, copies and sorts in CheckedTreeCtrlStructure.cpp.
#include "mainwnd/CheckedTreeCtrl.h"
#include <cstdlib>
#include <cstring>
#include <functional>
#include "app/BasedApp.h"
#include "app/ClipboardHelpers.h"
#include "mainwnd/NoteAcrossBox.h"
#include "mainwnd/NotePropertyChange.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/ElementWalk.h"
#include "model/ModelHooks.h"
#include "model/NoteXmlExport.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "tools/OrganizeAttachmentsDlg.h"

// The label edit takes the keys only when the tree has the focus as it starts.
void CCheckedTreeCtrl::BeginRename(HTREEITEM hItem)
{
    // EditLabel sends TVN_BEGINLABELEDIT from inside the call, so the flag has to be up before it
    // and down right after: while it is set, a handler can tell a rename asked for by command from
    // one the control started itself.
    SetFocus();
    m_bRenameAsked = TRUE;
    EditLabel(hItem);
    m_bRenameAsked = FALSE;
}

void CCheckedTreeCtrl::EndRename()
{
    // The remembered click is dropped even when no label edit is open.
    m_hClickedCaret = nullptr;
    // FALSE in the message means "do not cancel": the edit closes and the typed label is kept.
    if (GetEditControl())
        SendMessage(TVM_ENDEDITLABELNOW, FALSE);
}

void CCheckedTreeCtrl::RenameNote()
{
    if (HTREEITEM hItem = GetSelectedItem())
        BeginRename(hItem);
}

// Runs box on the selected note and gives back the note to work on, or null when nothing is
// selected, the box is refused or the note cannot be regained. Work on the returned pointer, not
// on one taken before the call, since the note may have been made anew while the box was up.
XMLelement* CCheckedTreeCtrl::SelectedNoteAcrossBox(const std::function<BOOL(XMLelement&)>& box, CXMLTree** ppFolder)
{
    XMLelement* pNote = GetSelectedNote();
    if (!pNote)
        return nullptr;
    // The holder has to exist before the box opens: the raw folder and note pointers may no longer
    // hold once it closes.
    const CNoteAcrossBox held(GetCurrentFolder(), pNote);
    if (!box(*pNote)) {
        StoreActiveView();  // what was typed into the shown note is kept, whatever the answer
        return nullptr;
    }
    if (!(pNote = held.Regain()))
        return nullptr;
    // Stored after the note is regained and before the caller acts, so that a conversion or an
    // export works with the text as typed.
    StoreActiveView();
    // Written on success alone. After a null return the caller's folder pointer still has the
    // value it was given before the call.
    if (ppFolder)
        *ppFolder = held.GetFolder();
    return pNote;
}

// The counterpart for commands on a whole folder: the holder gets no note. Null means either a
// refused box, which is silent, or a folder that went away meanwhile, which is told to the user. A
// current folder must exist, and unlike SelectedNoteAcrossBox this does not store the active view.
CXMLTree* CCheckedTreeCtrl::CurrentFolderAcrossBox(const std::function<BOOL(CXMLTree&)>& box)
{
    CXMLTree* pFolder = GetCurrentFolder();
    const CHeldNote held(pFolder, nullptr);
    // The name is copied now because the message below needs it just when the folder can no longer
    // be asked.
    const CString strName = pFolder->m_strName;
    if (!box(*pFolder))
        return nullptr;
    if (!(pFolder = held.GetFolder()))
        CNoteTreeHooks::pfnShowInformation("Folder with name '" + strName + "' not found.");
    return pFolder;
}

// Anything but IDYES counts as a refusal and takes the path of SelectedNoteAcrossBox that still
// stores the typed text.
XMLelement* CCheckedTreeCtrl::SelectedNoteAfterYes(const char* pszQuestion, const char* pszKey, CXMLTree** ppFolder)
{
    return SelectedNoteAcrossBox(
        [&](XMLelement&) { return CNoteTreeHooks::pfnAskOnce(pszQuestion, pszKey, "Question") == IDYES; }, ppFolder);
}

void CCheckedTreeCtrl::DeleteSelectedNote()
{
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAfterYes("Are you sure ?", "DelNode", &pFolder);
    if (!pNote)
        return;
    CElementArray aChain;  // the note, its parent, ... its top-level note
    pFolder->GetAncestors(aChain, pNote);
    // For a top-level note the chain has one entry, so pParent is null, ItemOfNote gives a null
    // item and the selected mark is not moved to another note.
    XMLelement* pParent = aChain.GetSize() > 1 ? aChain[1] : nullptr;
    // The selection leaves the note while its item and its object still exist; after DeleteNote
    // the pointer must not be used again.
    CNoteTreeBase::SelectItem(ItemOfNote(pParent));
    if (pParent)
        pFolder->MoveSelectedMark(pParent);
    CNoteTreeHooks::Say(CNoteStore(*pFolder).DeleteNote(pNote, nullptr));
    // The refill follows a failed delete too, since the selection has already moved.
    FillTree(TRUE);
}

void CCheckedTreeCtrl::DeleteSubnotes()
{
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAfterYes("Are you sure", "AllChild", &pFolder);
    if (!pNote)
        return;
    // the subnotes the user was asked about, each where the disk holds it now: a note another
    // user added meanwhile stays, and one another user deleted is said
    CNoteStore store(*pFolder);
    CElementArray& aChildren = pNote->m_aChildren;
    // Backwards, because a deletion shifts the entries behind it: with children 0, 1, 2, removing
    // 2 and then 1 leaves the index of 0 unchanged, while counting up would skip the entry that
    // moves into the gap.
    for (int i = (int)aChildren.GetSize() - 1; i >= 0; --i)
        if (aChildren[i]->IsNote())
        {
            // A subnote that is not found is reported and passed over. A delete that fails further
            // down ends the loop instead, and the subnotes deleted before it stay deleted.
            if (const CNoteStore::Answer found = store.Find(aChildren[i]); !found) {
                CNoteTreeHooks::Say(found);
                continue;
            }
            const CNoteStore::Answer deleted = store.DeleteNote(aChildren[i], &aChildren);
            CNoteTreeHooks::Say(deleted);
            if (!deleted)
                break;
        }
    FillTree(TRUE);
}

// Finds the item by comparing its data with the note's address, so a pointer from before a refill
// that made the notes anew finds nothing. The null test keeps a null note from matching an item
// whose data is zero.
HTREEITEM CCheckedTreeCtrl::ItemOfNote(const XMLelement* pNote) const
{
    if (!pNote)
        return nullptr;
    // depth first through the items: child, else the next sibling of the item or of an ancestor
    for (HTREEITEM hItem = GetRootItem(); hItem;)
    {
        if (GetItemData(hItem) == (DWORD_PTR)pNote)
            return hItem;
        HTREEITEM hNext = GetChildItem(hItem);
        // Climbs until a sibling turns up. With A holding B and followed by C, B has neither child
        // nor sibling, so hUp goes to A and hNext becomes C. After the last item hUp runs out,
        // hNext stays null and the outer loop ends.
        for (HTREEITEM hUp = hItem; !hNext && hUp; hUp = GetParentItem(hUp))
            hNext = GetNextSiblingItem(hUp);
        hItem = hNext;
    }
    return nullptr;
}

void CCheckedTreeCtrl::ConvertNoteType()
{
    // Set before the lambda, which captures it by reference: the first check uses the current
    // folder, the second the folder that SelectedNoteAcrossBox put here after the box.
    CXMLTree* pFolder = GetCurrentFolder();
    // with its password as its directory holds it now: another user may have locked it
    const auto opensToConvert = [&](XMLelement& note) {
        const CNoteStore::Answer found = CNoteStore(*pFolder).FindWithPassword(&note);
        CNoteTreeHooks::Say(found);
        if (found && !pFolder->OpensWithoutPasswordBox(&note))
            CNoteTreeHooks::pfnShowInformation("This note is locked. Open it with its password before you convert it.");
        return found && pFolder->OpensWithoutPasswordBox(&note);
    };
    int nType = 0;
    XMLelement* pNote = SelectedNoteAcrossBox(
        [&](XMLelement& note) -> BOOL {
            // The question starts from the note's present type; atoi gives 0 for a value that is
            // not a number.
            nType = atoi(note.GetValue("type"));
            // The order matters: a locked note ends here before the type is asked for. An answer
            // outside 0 to 2 counts as a refusal.
            return opensToConvert(note) && CNoteTreeHooks::pfnAskNoteType(nType) && nType >= 0 && nType <= 2;
        },
        &pFolder);
    // Checked a second time because the note may have been locked while the type question was
    // open.
    if (!pNote || !opensToConvert(*pNote))
        return;
    // Read again from the regained note, so the comparison and the text conversion use the type it
    // has now. Choosing the same type changes nothing.
    int nOldType = atoi(pNote->GetValue("type"));
    if (nType == nOldType)
        return;
    // The text is converted before the store changes the type, as ConvertBodyText needs both
    // types; a note without a body converts to empty text.
    CBaseContentNode* pOld = pFolder->GetNoteBody(pNote);
    CString strText = pOld ? CNoteViews::ConvertBodyText(pOld->GetText(), nOldType, nType) : CString();
    if (const CNoteStore::Answer converted = CNoteStore(*pFolder).Convert(pNote, nType, strText); !converted) {
        CNoteTreeHooks::Say(converted);
        return;
    }
    // Selecting the note again comes before the load below, which reads the folder's current body.
    // If it cannot be selected, the view stays as it is.
    if (!(pNote = pFolder->SelectNote(pNote)))
        return;
    // The view is switched first, because the load goes into whichever view is active.
    SwitchView(nType);
    CNoteViews::LoadIntoActiveView(pFolder->m_pCurrentBody, pNote);
}

void CCheckedTreeCtrl::EditDescription()
{
    CString strText;
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAcrossBox(
        [&](XMLelement& note) {
            strText = note.GetValue("description");
            // A missing property reads as a marker text. It is emptied so that the marker neither
            // shows in the box nor gets saved as the description.
            if (strText == NOT_FOUND_VALUE)
                strText.Empty();
            return CNoteTreeHooks::pfnAskText(strText, "Enter a description", IDD_INPUT_TEXT, AfxGetMainWnd());
        },
        &pFolder);
    if (!pNote)
        return;
    CNoteTreeHooks::Say(CNoteStore(*pFolder).SetProperty(pNote, "description", strText));
}

void CCheckedTreeCtrl::SetViewPassword()
{
    BOOL bSubnotes = FALSE;
    CString strPassword;
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAcrossBox(
        [&](XMLelement&) {
            // Answering no here does not end the command, it just limits the password to the note
            // itself. Leaving the password box does end it.
            bSubnotes = CNoteTreeHooks::pfnAskOnce("Do you wish protect also and subnotes ?", "OnNodeSetpassword",
                                                   "Question") == IDYES;
            return CNoteTreeHooks::pfnAskText(strPassword, "Enter a password (empty string if no password)",
                                              IDD_INPUT_PASSWORD, nullptr);
        },
        &pFolder);
    if (!pNote)
        return;
    pFolder->m_strViewPassword = strPassword;
    CNoteTreeHooks::Say(CNoteStore(*pFolder).SetPassword(pNote, strPassword, bSubnotes));
    FillTree(TRUE);
}

void CCheckedTreeCtrl::ExportNotesToText()
{
    ExportSelectedNote(FALSE);
}

void CCheckedTreeCtrl::ExportNotesToXml()
{
    ExportSelectedNote(TRUE);
}

// A file that cannot be made is passed over; one that fails while written is
// closed where it stopped.
void CCheckedTreeCtrl::ExportSelectedNote(BOOL bXml)
{
    CString strPath;
    XMLelement* pNote = SelectedNoteAcrossBox([&](XMLelement&) {
        return CNoteTreeHooks::pfnAskSavePath(strPath, bXml ? "xml" : "txt", bXml ? "XML files" : "Text files",
                                              bXml ? "*.xml" : "*.txt");
    });
    if (!pNote)
        return;
    // Opened after the box and the regain, so a cancelled export creates or empties no file.
    CStdioFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return;
    try
    {
        if (bXml)
            NoteXmlExport::Write(file, *pNote);
        else
            pNote->WriteNameOutline(file, "");
        // Closed inside the try, because flushing the buffered text can fail as well and throw.
        file.Close();
    }
    catch (CFileException* e)
    {
        e->Delete();
        // Abort closes the file without throwing, which Close could do again here. MFC exceptions
        // caught by pointer are freed with Delete.
        file.Abort();
    }
}

// Marks the note as selected and its chain as expanded in the folder's data. The tree itself is
// not refilled here.
void CCheckedTreeCtrl::RevealNote(XMLelement* pNote)
{
    CXMLTree* pFolder = GetCurrentFolder();
    const CHeldNote shown(pFolder, GetSelectedNote());  // across the password box
    if (!(pNote = pFolder->SelectNote(pNote)))
        return;
    CElementArray aChain;
    pFolder->GetAncestors(aChain, pNote);
    // The chain starts with the note itself, so it is expanded along with its ancestors. Clearing
    // "selected" on the way keeps an ancestor from competing with the mark set below.
    for (int i = 0; i < aChain.GetSize(); ++i) {
        aChain[i]->RemoveProperty("selected");
        aChain[i]->RemoveProperty("expand");
        aChain[i]->AddProperty("expand", "true");
    }
    pFolder->MoveSelectedMark(pNote, shown.Get());
}

void CCheckedTreeCtrl::OrganizeAttachments()
{
    if (XMLelement* pNote = GetSelectedNote())
        OrganizeAttachments(GetCurrentFolder(), pNote, nullptr);
}

void CCheckedTreeCtrl::OrganizeAttachments(CXMLTree* pFolder, XMLelement* pNote, CWnd* pParent)
{
    // Stored before the dialog opens, so that it works on the note with its text as typed.
    StoreActiveView();
    COrganizeAttachmentsDlg dlg(pParent, pFolder, pNote);
    dlg.DoModal();
}

void CCheckedTreeCtrl::WriteSelectedNoteStatistics()
{
    if (XMLelement* pNote = GetSelectedNote())
        WriteNoteStatistics(GetCurrentFolder(), pNote);
}

void CCheckedTreeCtrl::WriteNoteStatistics(CXMLTree* pFolder, XMLelement* pNote)
{
    StoreActiveView();  // what the user typed counts
    pFolder->WriteNoteStatistics(pNote);
}

// No box lies between holding and regaining, so this amounts to asking whether the note can still
// be had at this moment. Null in gives null out.
XMLelement* CCheckedTreeCtrl::NoteToWrite(XMLelement* pNote)
{
    return pNote ? CNoteAcrossBox(GetCurrentFolder(), pNote).Regain() : nullptr;
}

XMLelement* CCheckedTreeCtrl::SelectedNoteToWrite()
{
    XMLelement* pNote = GetSelectedNote();
    if (!pNote)
        return nullptr;
    // Stored first and looked up after, so the pointer handed on is the one that is valid after
    // the store.
    StoreActiveView();
    return NoteToWrite(pNote);
}

void CCheckedTreeCtrl::ToggleReadOnly()
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    CNotePropertyChange change(*GetCurrentFolder());
    // An empty value counts as off: it is removed here, the test below then finds no property, and
    // "true" is added. A note with "true" skips this step and loses the property below.
    if (const CString* pReadOnly = pNote->m_properties.Find("readonly"); pReadOnly && pReadOnly->IsEmpty())
        change.Remove(pNote, "readonly");
    if (pNote->HasProperty("readonly"))
        change.Remove(pNote, "readonly");
    else
        change.Add(pNote, "readonly", "true");
    // The refill comes before the report, so the tree is up to date when the outcome is told.
    FillTree(TRUE);
    change.Report();
}

void CCheckedTreeCtrl::ToggleNoteProperty(const char* pszProperty, const char* pszValue)
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    CNotePropertyChange change(*GetCurrentFolder());
    if (pNote->HasProperty(pszProperty)) {
        change.Remove(pNote, pszProperty);
    } else {
        change.Add(pNote, pszProperty, pszValue);
        // Hiding the selected note would leave the mark on a note out of sight, so it goes to the
        // parent, or to no note for a top-level one. Taking "hide" off needs no such move.
        if (strcmp(pszProperty, "hide") == 0) {
            CElementArray aChain;  // the note, its parent, ... its top-level note
            GetCurrentFolder()->GetAncestors(aChain, pNote);
            change.MoveSelectedMark(aChain.GetSize() > 1 ? aChain[1] : nullptr, pNote);
        }
    }
    CModelHooks::SetModified();
    FillTree(TRUE);
    change.Report();
}

// An empty name is not refused here; the clipboard and selection commands test for that before
// they call.
void CCheckedTreeCtrl::SetNoteName(const CString& strName)
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    CNoteTreeHooks::Say(CNoteStore(*GetCurrentFolder()).SetProperty(pNote, "name", strName));
    FillTree(TRUE);
}

void CCheckedTreeCtrl::SetNameToCurrentDate()
{
    // %x is the date as the current locale writes it, so the name looks different under other
    // regional settings.
    if (HasSelectedNote())
        SetNoteName(COleDateTime::GetCurrentTime().Format("%x"));
}

void CCheckedTreeCtrl::SetNameToCurrentDateTime()
{
    if (HasSelectedNote())
        SetNoteName(COleDateTime::GetCurrentTime().Format("%x %X"));
}

void CCheckedTreeCtrl::SetNameToCurrentTime()
{
    if (HasSelectedNote())
        SetNoteName(COleDateTime::GetCurrentTime().Format("%X"));
}

void CCheckedTreeCtrl::SetNameFromClipboard()
{
    if (!HasSelectedNote())
        return;
    CString strText;
    // A failed read and an empty text get the same warning, and the name is left alone.
    if (!GetClipboardText(strText, GetSafeHwnd()) || strText.IsEmpty())
    {
        CNoteTreeHooks::pfnShowWarning("Clipboard is empty", "Warning");
        return;
    }
    SetNoteName(strText);
}

void CCheckedTreeCtrl::SetNameFromSelection()
{
    if (!HasSelectedNote() || !g_pActiveView)
        return;
    // The text is copied before SetNoteName stores the view and refills the tree, either of which
    // could disturb the selection.
    CString strText = GetViewSelectedText();
    if (strText.IsEmpty())
    {
        CNoteTreeHooks::pfnShowWarning("Selection is empty", "Warning");
        return;
    }
    SetNoteName(strText);
}
