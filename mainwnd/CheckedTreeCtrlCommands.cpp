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
#include "model/NoteDirectoryFiles.h"
#include "model/NoteXmlExport.h"
#include "model/XMLTree.h"
#include "resources/resource.h"
#include "tools/OrganizeAttachmentsDlg.h"

// The label edit takes the keys only when the tree has the focus as it starts.
void CCheckedTreeCtrl::BeginRename(HTREEITEM hItem)
{
    SetFocus();
    m_bRenameAsked = TRUE;
    EditLabel(hItem);
    m_bRenameAsked = FALSE;
}

void CCheckedTreeCtrl::EndRename()
{
    m_hClickedCaret = nullptr;
    if (GetEditControl())
        SendMessage(TVM_ENDEDITLABELNOW, FALSE);
}

void CCheckedTreeCtrl::RenameNote()
{
    if (HTREEITEM hItem = GetSelectedItem())
        BeginRename(hItem);
}

XMLelement* CCheckedTreeCtrl::SelectedNoteAcrossBox(const std::function<BOOL(XMLelement&)>& box, CXMLTree** ppFolder)
{
    XMLelement* pNote = GetSelectedNote();
    if (!pNote)
        return nullptr;
    const CNoteAcrossBox held(GetCurrentFolder(), pNote);
    if (!box(*pNote)) {
        StoreActiveView();  // what was typed into the shown note is kept, whatever the answer
        return nullptr;
    }
    if (!(pNote = held.Regain()))
        return nullptr;
    StoreActiveView();
    if (ppFolder)
        *ppFolder = held.GetFolder();
    return pNote;
}

CXMLTree* CCheckedTreeCtrl::CurrentFolderAcrossBox(const std::function<BOOL(CXMLTree&)>& box)
{
    CXMLTree* pFolder = GetCurrentFolder();
    const CHeldNote held(pFolder, nullptr);
    const CString strName = pFolder->m_strName;
    if (!box(*pFolder))
        return nullptr;
    if (!(pFolder = held.GetFolder()))
        CNoteTreeHooks::pfnShowInformation("Folder with name '" + strName + "' not found.");
    return pFolder;
}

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
    XMLelement* pParent = aChain.GetSize() > 1 ? aChain[1] : nullptr;
    CNoteTreeBase::SelectItem(ItemOfNote(pParent));
    if (pParent)
        pFolder->MoveSelectedMark(pParent);
    if (DeleteNoteDirectory(pNote))
        pFolder->DeleteNote(pNote, nullptr);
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
    CElementArray& aChildren = pNote->m_aChildren;
    for (int i = (int)aChildren.GetSize() - 1; i >= 0; --i)
        if (aChildren[i]->IsNote())
        {
            if (!pFolder->FollowNoteToDisk(aChildren[i])) {
                CNoteTreeHooks::pfnShowInformation(CHeldNote::NotFoundText(aChildren[i]->GetValue("name")));
                continue;
            }
            if (!DeleteNoteDirectory(aChildren[i]))
                break;
            pFolder->DeleteNote(aChildren[i], &aChildren);  // with the bodies of its whole subtree
        }
    FillTree(TRUE);
}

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
        for (HTREEITEM hUp = hItem; !hNext && hUp; hUp = GetParentItem(hUp))
            hNext = GetNextSiblingItem(hUp);
        hItem = hNext;
    }
    return nullptr;
}

BOOL CCheckedTreeCtrl::DeleteNoteDirectory(const XMLelement* pNote)
{
    CString strError;
    if (!GetCurrentFolder()->m_bShared || CNoteFolderDirectory::DeleteNoteDirectory(pNote, strError))
        return TRUE;
    CNoteTreeHooks::pfnShowWarning(strError, "Warning");
    return FALSE;
}

void CCheckedTreeCtrl::ConvertNoteType()
{
    CXMLTree* pFolder = GetCurrentFolder();
    int nType = 0;
    XMLelement* pNote = SelectedNoteAcrossBox(
        [&](XMLelement& note) -> BOOL {
            if (!pFolder->OpensWithoutPasswordBox(&note)) {
                CNoteTreeHooks::pfnShowInformation("This note is locked. Open it with its password before you convert it.");
                return FALSE;
            }
            nType = atoi(note.GetValue("type"));
            return CNoteTreeHooks::pfnAskNoteType(nType) && nType >= 0 && nType <= 2;
        },
        &pFolder);
    if (!pNote)
        return;
    int nOldType = atoi(pNote->GetValue("type"));
    if (nType == nOldType)
        return;
    int nOldIndex = -1;
    CBaseContentNode* pOld = pFolder->FindContentNode(pNote->GetValue("content"), nOldIndex);
    CString strOldText = pOld ? pOld->GetText() : CString();
    CString strText = pOld ? CNoteViews::ConvertBodyText(strOldText, nOldType, nType) : CString();
    CString strType;
    strType.Format("%d", nType);
    // In a shared folder the note stays as its directory holds it unless both files take the change.
    if (pFolder->m_bShared)
    {
        if (!CNoteFolderDirectory::WriteFile(pNote, NoteDirectoryFiles::kContent, strText))
            return;
        if (!CNoteFolderDirectory::WriteFile(pNote, NoteDirectoryFiles::kType, strType))
        {
            CModelHooks::WriteTextFile(pNote->GetValue("share_path") + NoteDirectoryFiles::kContent, strOldText);
            return;
        }
    }
    CBaseContentNode* pNew = CBaseContentNode::CreateOfKind(nType, CString(), pOld ? pOld->m_bLinked : FALSE,
                                                            pOld ? pOld->m_strFilePath : CString());
    pFolder->m_aBodies.Add(pNew);
    if (pFolder->m_bShared)
        pNew->m_strText = strText;  // already in its file
    else
        pNew->SetText(strText);
    pNote->SetValue("content", pNew->m_sAddressHash);
    pNote->SetValue("type", strType);
    if (pOld && pFolder->FindContentNode(pOld->m_sAddressHash, nOldIndex) == pOld)
    {
        pFolder->m_aBodies.RemoveAt(nOldIndex);
        if (pFolder->m_pCurrentBody == pOld)
            pFolder->m_pCurrentBody = nullptr;
        delete pOld;
    }
    if (!(pNote = pFolder->SelectNote(pNote)))
        return;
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
            if (strText == NOT_FOUND_VALUE)
                strText.Empty();
            return CNoteTreeHooks::pfnAskText(strText, "Enter a description", IDD_INPUT_TEXT, AfxGetMainWnd());
        },
        &pFolder);
    if (!pNote)
        return;
    if (pFolder->m_bShared && !CNoteFolderDirectory::WriteFile(pNote, NoteDirectoryFiles::kDescription, strText))
        return;
    pNote->SetValue("description", strText);
}

void CCheckedTreeCtrl::SetViewPassword()
{
    BOOL bSubnotes = FALSE;
    CString strPassword;
    CXMLTree* pFolder = nullptr;
    XMLelement* pNote = SelectedNoteAcrossBox(
        [&](XMLelement&) {
            bSubnotes = CNoteTreeHooks::pfnAskOnce("Do you wish protect also and subnotes ?", "OnNodeSetpassword",
                                                   "Question") == IDYES;
            return CNoteTreeHooks::pfnAskText(strPassword, "Enter a password (empty string if no password)",
                                              IDD_INPUT_PASSWORD, nullptr);
        },
        &pFolder);
    if (!pNote)
        return;
    pFolder->m_strViewPassword = strPassword;
    pNote->SetValue("password", strPassword, (BYTE)bSubnotes);
    if (pFolder->m_bShared)
    {
        BOOL bWritten = TRUE;  // one warning for the first file that cannot be written
        ForEachLevel(pNote, bSubnotes, [&](XMLelement* pElement) {
            bWritten = bWritten && CNoteFolderDirectory::WriteFile(pElement, NoteDirectoryFiles::kPassword,
                                                                   pElement->GetValue("password"));
        });
    }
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
    CStdioFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return;
    try
    {
        if (bXml)
            NoteXmlExport::Write(file, *pNote);
        else
            pNote->WriteNameOutline(file, "");
        file.Close();
    }
    catch (CFileException* e)
    {
        e->Delete();
        file.Abort();
    }
}

void CCheckedTreeCtrl::RevealNote(XMLelement* pNote)
{
    CXMLTree* pFolder = GetCurrentFolder();
    const CHeldNote shown(pFolder, GetSelectedNote());  // across the password box
    if (!(pNote = pFolder->SelectNote(pNote)))
        return;
    CElementArray aChain;
    pFolder->GetAncestors(aChain, pNote);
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

XMLelement* CCheckedTreeCtrl::NoteToWrite(XMLelement* pNote)
{
    CXMLTree* pFolder = GetCurrentFolder();
    return pNote && pFolder->m_bShared ? CNoteAcrossBox(pFolder, pNote).Regain() : pNote;
}

XMLelement* CCheckedTreeCtrl::SelectedNoteToWrite()
{
    XMLelement* pNote = GetSelectedNote();
    if (!pNote)
        return nullptr;
    StoreActiveView();
    return NoteToWrite(pNote);
}

void CCheckedTreeCtrl::ToggleReadOnly()
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    CNotePropertyChange change;
    if (const CString* pReadOnly = pNote->m_properties.Find("readonly"); pReadOnly && pReadOnly->IsEmpty())
        change.Remove(pNote, "readonly");
    if (pNote->HasProperty("readonly"))
        change.Remove(pNote, "readonly");
    else
        change.Add(pNote, "readonly", "true");
    FillTree(TRUE);
    change.Report();
}

void CCheckedTreeCtrl::ToggleNoteProperty(const char* pszProperty, const char* pszValue)
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    CNotePropertyChange change;
    if (pNote->HasProperty(pszProperty)) {
        change.Remove(pNote, pszProperty);
    } else {
        change.Add(pNote, pszProperty, pszValue);
        if (strcmp(pszProperty, "hide") == 0) {
            CXMLTree* pFolder = GetCurrentFolder();
            CElementArray aChain;  // the note, its parent, ... its top-level note
            pFolder->GetAncestors(aChain, pNote);
            change.MoveSelectedMark(*pFolder, aChain.GetSize() > 1 ? aChain[1] : nullptr, pNote);
        }
    }
    CModelHooks::SetModified();
    FillTree(TRUE);
    change.Report();
}

void CCheckedTreeCtrl::SetNoteName(const CString& strName)
{
    XMLelement* pNote = SelectedNoteToWrite();
    if (!pNote)
        return;
    pNote->SetValue("name", strName);
    if (GetCurrentFolder()->m_bShared)
        CNoteFolderDirectory::WriteFile(pNote, NoteDirectoryFiles::kName, strName);
    FillTree(TRUE);
}

void CCheckedTreeCtrl::SetNameToCurrentDate()
{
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
    CString strText = GetViewSelectedText();
    if (strText.IsEmpty())
    {
        CNoteTreeHooks::pfnShowWarning("Selection is empty", "Warning");
        return;
    }
    SetNoteName(strText);
}
