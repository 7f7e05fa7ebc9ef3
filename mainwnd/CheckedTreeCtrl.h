#pragma once
// The note tree: owner of the open folders of the document. It shows the notes
// of the current folder, rebuilds its items from the folder (FillTree) and
// carries the note commands that do not depend on the view switch.
#include <deque>
#include <functional>
#include "framework/ImageList.h"
#include "toolkit/TreeCtrlEx.h"
#include "mainwnd/TreeDropTarget.h"
#include "model/FolderList.h"
#include "model/HeldNote.h"
#include "model/NewNote.h"
#include "model/NoteStore.h"

class CArchive;
class CBasedApp;
class CXMLTree;
class XMLelement;

typedef CTreeCtrlEx CNoteTreeBase;

class CCheckedTreeCtrl : public CNoteTreeBase
{
    DECLARE_DYNAMIC(CCheckedTreeCtrl)
public:
    CCheckedTreeCtrl();
    ~CCheckedTreeCtrl() override;

    // Folders.
    CFolderList& GetFolders() { return m_folders; }
    // Throws the invalid-argument exception when the index is outside the folders.
    CXMLTree* GetCurrentFolder() const { return m_folders.GetCurrentFolder(); }
    int GetCurrentFolderIndex() const { return m_folders.m_iCurFolder; }
    void SetCurrentFolderIndex(int iFolder) { m_folders.m_iCurFolder = iFolder; }
    CXMLTree* ResetFolders(const CString& strName) { return m_folders.ResetFolders(strName); }
    CXMLTree* FindFolderByName(const CString& strName) const;
    // Replaces the current folder by one built from the XML file; FALSE (and the
    // folder kept) when the file cannot be read.
    BOOL LoadFolderFromXmlFile(const CString& strPath);
    // The "Contents" container in either direction; a load refills the tree.
    virtual void SerializeFolders(CArchive& ar, BYTE bReplace, const CString& strName);

    XMLelement* GetSelectedNote() const;
    BOOL HasSelectedNote() const { return GetSelectedNote() != nullptr; }

    // Rebuilds the items from the current folder and shows its selected note.
    // bRememberScroll keeps the scroll positions in the folder first.
    void FillTree(BOOL bRememberScroll);
    // The items scroll to the current folder's stored positions, as the bars show them.
    void ScrollToStoredPositions();
    void SetupImageLists();

    // The tree's own keys while no name is being edited; while one is, every key goes
    // to the name box.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void SwitchView(int /*nMode*/) {}
    // Another note is shown: the frame's bars show its state.
    virtual void OnNoteShown() {}
    virtual void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void AddNoteAfter();
    virtual void AddNoteBefore();
    virtual void AddSubnote();
    virtual void AddNoteFromSelection();

    // Note commands.
    void RenameNote();
    // A rename under way ends now, its name stored on the note it began on; a click's
    // rename that has not begun yet never begins. Every refill ends one first.
    void EndRename();
    void DeleteSelectedNote();
    void DeleteSubnotes();
    void ConvertNoteType();
    void EditDescription();
    void SetViewPassword();
    void ToggleReadOnly();
    // Removes the property, or adds it with the value; a note being hidden hands the
    // selection to its parent.
    void ToggleNoteProperty(const char* pszProperty, const char* pszValue);
    void SetNameToCurrentDate();
    void SetNameToCurrentDateTime();
    void SetNameToCurrentTime();
    void SetNameFromClipboard();
    void SetNameFromSelection();
    // Makes the note (or none) current in the current folder, every note on the way to it
    // expanded, the selected mark moved to it from the note the tree shows; the caller has
    // stored the shown note and refills the tree.
    void RevealNote(XMLelement* pNote);
    // The attachments dialog for the caret note; nothing without one.
    void OrganizeAttachments();
    // The attachments dialog for a note of a folder, owned by pParent.
    void OrganizeAttachments(CXMLTree* pFolder, XMLelement* pNote, CWnd* pParent);
    // The caret note's statistics page in the statistics dialog; nothing without a note.
    void WriteSelectedNoteStatistics();
    // A note's statistics page; a rich-text note that is not shown is counted from its stored text.
    void WriteNoteStatistics(CXMLTree* pFolder, XMLelement* pNote);
    // The selected note's outline of names, or the note as XML, into a chosen file.
    void ExportNotesToText();
    void ExportNotesToXml();

    // Structure commands: moves, sorts, expansion, the note clipboard, numbering.
    void MoveSelectedNoteUp();
    void MoveSelectedNoteDown();
    void MoveSelectedNoteLeft();
    void MoveSelectedNoteRight();
    void SortSubnotesByName();
    void SortSubnotesByCreationTime();
    void SortSubnotesByModificationTime();
    void SortAllByName();
    void SortAllByCreationTime();
    void SortAllByModificationTime();
    void CollapseAll();
    void CollapseSubnotes();
    void CollapseSingleLevel();
    void ExpandSubnotes();
    void ExpandAll();
    void ExpandSingleLevel();
    void CopySelectedNote();
    void CutSelectedNote();
    void PasteIntoSelectedNote();
    void AutoNumberNotes();
    // Selection commands: the arrow keys posted to the tree, the folder's history,
    // the top-level note above the selected one.
    void NavigateUp();
    void NavigateDown();
    void NavigateLeft();
    void NavigateRight();
    void NavigateToParent();
    void NavigateToRoot();
    void NavigateBack();
    void NavigateForward();

    // The view's selected text, "" without a view.
    static CString GetViewSelectedText();
    // Has the shown view store its note before the model changes.
    static void StoreActiveView();
    // The selected note carried across a command's own box (a question, a text, file or
    // password box, a picker): box(note) runs it, FALSE when cancelled. After the box the note
    // is found again by the holder's rule, or said gone, and then the shown view stores its
    // note; NULL otherwise (a cancelled box still has the view store its note). ppFolder gets
    // the note's folder.
    XMLelement* SelectedNoteAcrossBox(const std::function<BOOL(XMLelement& note)>& box, CXMLTree** ppFolder = nullptr);
    // The same for a Yes of the user to the question (answered once for all under pszKey).
    XMLelement* SelectedNoteAfterYes(const char* pszQuestion, const char* pszKey, CXMLTree** ppFolder = nullptr);
    // The current folder carried across a command's own box the same way: NULL when the box is
    // cancelled, or when the folder was closed under it, which is said.
    CXMLTree* CurrentFolderAcrossBox(const std::function<BOOL(CXMLTree& folder)>& box);
    // FALSE, with a warning, when the notes of pSubtree (NULL: one new note) put below
    // pParent would lie deeper than a document may hold.
    BOOL FitsBelowOrWarn(const XMLelement* pParent, const XMLelement* pSubtree);

    BYTE m_bKeyboardNav;
    CBasedApp* m_pApp;
    CString m_strNewItemText;
    BYTE m_bFilling;
    CImageList m_imgState;
    CTreeDropTarget m_dropTarget;  // registered with the tree window by the left pane

protected:
    using Place = CNoteStore::EPlace;
    enum Direction { kUp, kDown, kLeft, kRight };
    void MoveSelectedNote(Direction direction);
    void SortNotes(BOOL bSubnotes, const char* pszProperty, const char* pszKey);
    void SetExpanded(XMLelement* pNote, BOOL bExpand);
    void PostTreeKey(UINT nKey);
    void NavigateHistory(BOOL bBack);
    // Moves "selected" to the note and refills, which shows it.
    void SelectThroughRefill(XMLelement* pTarget);
    // The shared steps of a new note: place, model, item, caret; NULL when the
    // place does not allow one. nIcon < 0 gives the item no image.
    XMLelement* InsertNewNote(Place place, int nType, int nIcon, const CString& strName,
                              BOOL bLinked, const CString& strPath);
    // A new note with label editing started on its item.
    void AddNoteAs(Place place, int nType, int nIcon, BOOL bLinked, const CString& strPath);
    void AddNoteFromSelectionAs(int nType, int nIcon);
    // A new note of a shared folder, made by the note store at its place; the refill shows it
    // selected. FALSE once the store's answer is said.
    BOOL AddSharedNote(Place place, const CNewNote& note);
    // The note and its subnotes onto the note clipboard; FALSE when not copied, with a note of the
    // subtree that another user's change took said not found and the tree refilled.
    BOOL CopyOrSayGone(XMLelement* pNote);
    XMLelement* NoteOf(HTREEITEM hItem) const;
    // The current folder's note before a change is written for it: in a shared folder only while
    // its directory still holds it. A note another user's change renumbered is found in its new
    // directory (the tree is refilled, unless it is being filled); NULL, once "Note with name
    // '...' not found." is said, when another note is in its place.
    XMLelement* NoteToWrite(XMLelement* pNote);
    // The selected note, once the view has stored its note, as NoteToWrite gives it; NULL without one.
    XMLelement* SelectedNoteToWrite();
    // The item that shows the note; NULL for none.
    HTREEITEM ItemOfNote(const XMLelement* pNote) const;
    void SetNoteName(const CString& strName);
    void ExportSelectedNote(BOOL bXml);
    void BeginRename(HTREEITEM hItem);
    // A key of the tree's own map; FALSE when the key is not one of them.
    BOOL RunTreeKey(UINT nKey);
    // Alt or F10 pressed and let go alone activates the menu bar, as over any window: the
    // tree control keeps these keys to itself. TRUE when the bar was activated.
    BOOL RunMenuBarKey(const MSG* pMsg);
    UINT m_nMenuKeyDown = 0;  // Alt or F10 while down with no other key, else 0

    // A drag of the caret note: the note shown is stored first; whatever the drop did (or
    // a refused or cancelled drag), no note is selected after it and the tree is refilled.
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    // A click on a note's check box toggles it once the click is over: a shared note that another
    // user's change renumbered is found again then, through a refill of the tree.
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnToggleClickedCheck(WPARAM, LPARAM);
    void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The user's click or key does not leave a note whose edit the note cannot take.
    void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChangedReflect(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    // A rename begins when a command asks for it, or on the note clicked while it was the
    // caret when the tree still has the keys and nothing was refilled since.
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    // The name goes to the note the rename began on, while the item still shows it.
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CFolderList m_folders;

private:
    CHeldNote m_renamed;                 // the note of the rename under way
    std::deque<CHeldNote> m_checkClicks;  // the notes whose check boxes were clicked, in order
    BOOL m_bRenameAsked = FALSE;         // a command begins the rename now
    HTREEITEM m_hClickedCaret = nullptr;  // the caret item clicked, whose rename may begin
    friend class CNoteItemFiller;
    friend class CTreeDropTarget;
};
