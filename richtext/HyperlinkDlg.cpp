/*
 * Lets the user pick a folder, a note in it and a text, and inserts a link to them into the active
 * rich-text view. The folder list holds CXMLTree pointers as item data; FillTree shows the notes
 * of the selected folder and runs again whenever the selection changes. OnOK reads both choices
 * back from the item data, has BuildLink turn them into a link and passes it to InsertLink, which
 * falls back to plain text if the control drops the field. The dialog borrows the folders and
 * notes and frees neither.
 */
#include "richtext/HyperlinkDlg.h"
#include "app/BasedApp.h"
#include "app/Translator.h"
#include "framework/RichEditCtrl.h"
#include "mainwnd/CheckedTreeCtrl.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/XMLTree.h"
#include "resources/RichTextIds.h"
#include "resources/resource.h"
#include "richtext/InternalLink.h"
#include "richtext/RTFView.h"

IMPLEMENT_DYNAMIC(CHyperlinkDlg, CBaseDlg)

BEGIN_MESSAGE_MAP(CHyperlinkDlg, CBaseDlg)
    ON_LBN_SELCHANGE(IDC_LINK_FOLDERS, OnFolderChange)
    ON_NOTIFY(NM_DBLCLK, IDC_LINK_NOTES, OnTreeDoubleClick)
END_MESSAGE_MAP()

BEGIN_DYNAMIC_MAP(CHyperlinkDlg)
    DYNAMIC_MAP_XY_ENTRY(1504, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_LINK_TEXT, mdResize, mdNone)
    DYNAMIC_MAP_XY_ENTRY(IDC_LINK_FOLDERS, mdNone, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDC_LINK_NOTES, mdResize, mdResize)
    DYNAMIC_MAP_XY_ENTRY(IDOK, mdRepos, mdRepos)
    DYNAMIC_MAP_XY_ENTRY(IDCANCEL, mdRepos, mdRepos)
END_DYNAMIC_MAP()

namespace
{
const char* const kHyperlinkSection = "CHyperlinkDlg";

// The class check makes the cast valid; callers get null when there is no active view or it is of
// another kind, and then skip the view.
CRTFView* RichTextView()
{
    return g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)) ? static_cast<CRTFView*>(g_pActiveView)
                                                                             : nullptr;
}

CFolderList* Folders()
{
    CCheckedTreeCtrl* pTree = CNoteViews::GetConnectedTree();
    return pTree ? &pTree->GetFolders() : nullptr;
}
}

CHyperlinkDlg::CHyperlinkDlg(CWnd* pParent) : CBaseDlg(IDD_HYPERLINK, pParent)
{
    m_strName = "CHyperlinkDlg";
}

void CHyperlinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_LINK_TEXT, m_editText);
    DDX_Control(pDX, IDC_LINK_NOTES, m_tree);
    DDX_Control(pDX, IDC_LINK_FOLDERS, m_listFolders);
}

BOOL CHyperlinkDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_btnOK.SetIcon(IDI_BUTTON_OK, 16, 16);
    m_btnOK.UseBalloonTooltip();
    m_btnOK.SetTooltipText(TranslateText("Set internal link"));
    m_btnCancel.Decorate(IDI_BUTTON_CANCEL, TranslateText("Cancel and close this dialog"), TranslateText("Cancel"));
    SetWindowText(TranslateText("Insert Internal Hyperlink"));
    const struct { int nID; const char* pszText; } kTexts[] = {
        { 1504, " Internal Hyperlink " }, { 1144, "Text" }, { 1142, "Folder" }, { 1143, "Note" },
    };
    for (const auto& t : kTexts)
        SetDlgItemText(t.nID, TranslateText(t.pszText));

    // Text selected in the view is offered as the link text.
    if (CRTFView* pView = RichTextView())
        m_editText.SetWindowText(pView->GetSelectedText());
    int nFolders = 0;
    if (CFolderList* pFolders = Folders()) {
        nFolders = (int)pFolders->m_arFolders.GetSize();
        // The pointer is attached to the row that AddString returns, so the two stay together even
        // if the list box sorts its entries.
        for (int i = 0; i < nFolders; ++i)
            m_listFolders.SetItemDataPtr(m_listFolders.AddString(pFolders->m_arFolders[i]->m_strName),
                                         pFolders->m_arFolders[i]);
    }
    // The row last stored by OnFolderChange, or the first one if nothing was stored.
    int nSelected = g_pBasedApp ? g_pBasedApp->GetSettingInt(kHyperlinkSection, "iCurSel", 0) : 0;
    if (nSelected >= nFolders)
        --nSelected;
    if (nSelected >= 0)
        m_listFolders.SetCurSel(nSelected);
    m_tree.InitImageLists();
    // Selecting a row from code sends no LBN_SELCHANGE, so the tree has to be filled explicitly.
    FillTree();
    return TRUE;
}

void CHyperlinkDlg::FillTree()
{
    // Redrawing is off while the tree is rebuilt, to avoid flicker. No path returns early, because
    // the tree would then stay frozen; without a selected folder it just ends up empty.
    m_tree.SendMessage(WM_SETREDRAW, FALSE);
    m_tree.DeleteAllItems();
    m_tree.RemoveAllItemStyles();
    int nRow = m_listFolders.GetCurSel();
    if (nRow >= 0) {
        CXMLTree* pFolder = static_cast<CXMLTree*>(m_listFolders.GetItemDataPtr(nRow));
        CElementArray& aNotes = pFolder->GetElements();
        // Null entries and elements that are not notes are passed over; BuildLink applies the same
        // test when it collects the paths.
        for (int i = 0; i < aNotes.GetSize(); ++i)
            if (aNotes[i] && aNotes[i]->IsNote())
                FillTreeCtrl(m_tree, aNotes[i], TVI_ROOT, FALSE, pFolder->m_bShowHidden);
    }
    m_tree.SendMessage(WM_SETREDRAW, TRUE);
    m_tree.Invalidate();
}

void CHyperlinkDlg::OnFolderChange()
{
    if (g_pBasedApp)
        g_pBasedApp->WriteSettingInt(kHyperlinkSection, "iCurSel", m_listFolders.GetCurSel());
    FillTree();
}

// Takes the same path as the OK button. The item comes from the tree's selection, not from the
// notification.
void CHyperlinkDlg::OnTreeDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}

namespace
{
// Whether the view's character is white space, or lies outside the text.
BOOL IsBlankAt(CWnd& view, LONG nChar)
{
    // A caret at the very start asks for character -1, which is answered as blank without querying
    // the control.
    const CString strChar = nChar < 0 ? CString() : CRichEditCtrl::GetTextRange(view.m_hWnd, nChar, nChar + 1);
    return strChar.IsEmpty() || strChar.FindOneOf(" \t\r\n") == 0;  // empty: the text's start or end
}
}

// Tries the field first and tells from the text length whether the control kept it. The selection
// and the length have to be read beforehand, since EM_SETTEXTEX replaces the selection.
void CHyperlinkDlg::InsertLink(CWnd& view, const CString& strLink, const CString& strShown)
{
    CHARRANGE selection = {};
    view.SendMessage(EM_EXGETSEL, 0, (LPARAM)&selection);
    const LRESULT nLengthBefore = view.SendMessage(WM_GETTEXTLENGTH);
    CString strRtf = CInternalLink::FieldRtf(strLink, strShown);
    // ST_SELECTION limits the replacement to the selection instead of the whole text, and
    // ST_KEEPUNDO keeps the undo stack.
    SETTEXTEX st = { ST_KEEPUNDO | ST_SELECTION, CP_ACP };
    view.SendMessage(EM_SETTEXTEX, (WPARAM)&st, (LPARAM)(const char*)strRtf);
    // A rich edit that reads no fields drops the whole field: the link then goes in as its own
    // text, which the view's URL detection shows and follows as a link once blanks part it from
    // the words beside it.
    const LRESULT nLengthAfter = view.SendMessage(WM_GETTEXTLENGTH);
    // If only the selection vanished, nothing was inserted. With 100 characters and 10 to 15
    // selected, a length of 95 means the field was dropped; any other length counts as inserted.
    if (nLengthAfter != nLengthBefore - (selection.cpMax - selection.cpMin))
        return;
    CString strText = strLink;
    // With the selection gone, cpMin - 1 and cpMin are the characters on either side of the caret.
    // Between "see" and "here" both are letters, so the link gets a blank at each end; at the end
    // of the text after a space it gets none. Both are checked before the insertion, while these
    // positions still hold.
    if (!IsBlankAt(view, selection.cpMin - 1))
        strText = " " + strText;
    if (!IsBlankAt(view, selection.cpMin))
        strText += " ";
    view.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strText);
}

// Collects the notes and their paths into two arrays that share an index, then takes the path at
// the index of pNote. Elements are compared by address, so notes with equal names are told apart.
// With a null pNote the path stays empty and the link is built from the folder and the text alone.
CString CHyperlinkDlg::BuildLink(CXMLTree* pFolder, XMLelement* pNote, const CString& strText)
{
    CString strPath;
    CElementArray aNotes;
    CStringArray aPaths;
    CElementArray& aTop = pFolder->GetElements();
    for (int i = 0; i < aTop.GetSize(); ++i)
        if (aTop[i] && aTop[i]->IsNote())
            aTop[i]->CollectNotes(aNotes, &aPaths, CString());
    for (int i = 0; pNote && i < aNotes.GetSize(); ++i)
        if (aNotes[i] == pNote)
            strPath = aPaths[i];
    return CInternalLink::Build(pFolder->m_strName, strPath, strText);
}

void CHyperlinkDlg::OnOK()
{
    int nRow = m_listFolders.GetCurSel();
    // A folder is required and the dialog stays open without one; a note is optional.
    if (nRow < 0) {
        CNoteTreeHooks::pfnShowInformation(TranslateText("Please select a Folder."));
        return;
    }
    CXMLTree* pFolder = static_cast<CXMLTree*>(m_listFolders.GetItemDataPtr(nRow));
    HTREEITEM hItem = m_tree.GetSelectedItem();
    XMLelement* pNote = hItem ? reinterpret_cast<XMLelement*>(m_tree.GetItemData(hItem)) : nullptr;
    CString strText;
    m_editText.GetWindowText(strText);
    CString strLink = BuildLink(pFolder, pNote, strText);
    // With no text typed, the link itself is shown behind a fixed prefix, so the field has
    // something visible to click.
    CString strShown = strText.IsEmpty() ? "internal link - " + strLink : strText;
    // Without a rich-text view nothing is inserted, but the dialog still closes.
    if (CRTFView* pView = RichTextView())
        InsertLink(*pView, strLink, strShown);
    EndDialog(IDOK);
}
