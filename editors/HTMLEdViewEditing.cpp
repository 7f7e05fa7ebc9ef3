// The HTML view's editing commands: the caret edits of the source road (wraps, alignments,
// tables, rules, templates, paste), the command routing and its states, the keys and the
// context menu.
#include "editors/HTMLEdView.h"
#include "app/OverwriteKey.h"
#include "app/CommandTables.h"
#include "app/ClipboardHelpers.h"
#include "app/VelmoraApp.h"
#include "editors/HrProperties.h"
#include "editors/HtmlBlockEdits.h"
#include "editors/HtmlDocument.h"
#include "editors/HtmlHR.h"
#include "editors/HtmlPreviewDialect.h"
#include "editors/HtmlSourceCaret.h"
#include "editors/HtmlTable.h"
#include "editors/TableProperties.h"
#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/HtmlEngine.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteTreeHooks.h"
#include "mainwnd/NoteViews.h"
#include "model/PasteLimit.h"
#include "resources/resource.h"
#include "toolkit/BaseInputStringDlg.h"
#include "toolkit/FileDialogST.h"

namespace
{
using View = CHTMLEdView;
const UINT kFont = 32779;
const UINT kInsertPane = 59140;
const UINT kPaste = 57637, kPasteSpecial = 57639;
// Find and Replace over the source, while it can be edited.
const UINT kSearches[] = {57636, 57641};

struct CWrap
{
    // The id finds the row, the two strings go round the selection when the command is switched
    // on, and pszTag serves to switch it off.
    UINT nID;
    const char* pszOpen;
    const char* pszClose;
    const wchar_t* pszTag;  // the element whose presence at the caret checks the command and takes it off
};
// The tag names are compared letter for letter with those of the caret state, so a new row must
// write its tag in the same case as these.
const CWrap kWraps[] = {
    {View::cmdBold, "<B>", "</B>", L"B"},
    {View::cmdItalic, "<I>", "</I>", L"I"},
    {View::cmdUnderline, "<U>", "</U>", L"U"},
    {View::cmdBullets, "<UL><LI>", "</LI></UL>", L"UL"},
    {View::cmdNumbers, "<OL><LI>", "</LI></OL>", L"OL"},
};

struct CAlignment
{
    UINT nID;
    const char* pszAlign;
};
const CAlignment kAlignments[] = {{View::cmdLeft, "left"}, {View::cmdCenter, "center"}, {View::cmdRight, "right"}};

const CAlignment* FindAlignment(UINT nID)
{
    for (const CAlignment& alignment : kAlignments)
        if (alignment.nID == nID)
            return &alignment;
    return nullptr;
}

const CWrap* FindWrap(UINT nID)
{
    for (const CWrap& wrap : kWraps)
        if (wrap.nID == nID)
            return &wrap;
    return nullptr;
}

// The commands that change the parsed page rather than insert text. IsOwnCommand claims them
// together with the wraps, the alignments and its kOthers, and with that decides which ids reach
// RunCommand from OnCmdMsg.
const UINT kTableCommands[] = {
    View::cmdColumnLeft,      View::cmdColumnRight,   View::cmdDeleteColumn,  View::cmdDeleteRow,
    View::cmdRowAbove,        View::cmdRowBelow,      View::cmdCellColour,    View::cmdCombineCells,
    View::cmdSplitCell,       View::cmdBackground,    View::cmdTableProperties, View::cmdRuleProperties,
    View::cmdIndent,          View::cmdOutdent,       View::cmdImageAbsolute, View::cmdImageStatic,
    View::cmdImageAbsoluteToo, View::cmdImageStaticToo};

bool IsOneOf(UINT nID, const UINT* pIds, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (pIds[i] == nID)
            return true;
    return false;
}

bool IsOwnCommand(UINT nID)
{
    static const UINT kOthers[] = {View::cmdTextColour, View::cmdFillColour,   View::cmdImage,
                                   View::cmdHyperlink,  View::cmdInsertTable,  View::cmdRule,
                                   View::cmdEditMode,   View::cmdNothing,      View::cmdBlockFormat,
                                   View::cmdInsertTemplate};
    return FindWrap(nID) || FindAlignment(nID) ||
           IsOneOf(nID, kTableCommands, sizeof kTableCommands / sizeof kTableCommands[0]) ||
           IsOneOf(nID, kOthers, sizeof kOthers / sizeof kOthers[0]);
}

// A character of a template's key.
bool IsWordChar(wchar_t c)
{
    // isalnum is defined just for small values, so the range is tested first. A letter beyond
    // ASCII, such as an umlaut, therefore ends the word.
    return (c < 128 && isalnum((int)c)) || c == L'_';
}

CString ResourceText(const char* pszName)
{
    // Resource data has no terminating null, so the length comes from SizeofResource. A resource
    // that can't be found or loaded gives an empty string.
    HRSRC hInfo = ::FindResourceA(nullptr, pszName, MAKEINTRESOURCEA(23));
    HGLOBAL hData = hInfo ? ::LoadResource(nullptr, hInfo) : nullptr;
    const char* pText = hData ? (const char*)::LockResource(hData) : nullptr;
    return pText ? CString(pText, (int)::SizeofResource(nullptr, hInfo)) : CString();
}

// The pointer returned is borrowed. The reference from GetNode is given back at once, so the root
// may be used just as long as the document holds its page; it is null when there is no page of the
// own DOM.
CDomNode* DomRoot(CHtmlEditor::cHtmlDocument& doc)
{
    CHtmlNode* pNode = doc.GetEngineDocument() ? doc.GetEngineDocument()->GetNode() : nullptr;
    CDomNode* pRoot = dynamic_cast<CDomNode*>(pNode);
    if (pNode)
        pNode->Release();  // the document holds it
    return pRoot;
}
}

// Gives the tags, font and alignment at the start of the selection. Buttons and combos ask for it
// on each update, so a known answer is used again while m_nStatusChanges still equals m_nChanges;
// after a change the source is read anew.
const CHtmlCaretState::State& CHTMLEdView::CaretState()
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const CHtmlCaretState::State* pKnown = m_nChanges == m_nStatusChanges ? m_caretState.Known(nStart) : nullptr;
    if (pKnown)
        return *pKnown;
    m_nStatusChanges = m_nChanges;
    return m_caretState.Read(GetDocumentHTML(), nStart);
}

// Runs the typing given as a function and compares the source before and after. If it was one
// plain character, the caret state is carried forward instead of being read again from the whole
// text, which keeps typing quick in a long page.
void CHTMLEdView::OnSourceChar(const std::function<void()>& type)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const long nLength = CHtmlRichEditCtrl::LengthOf(m_source.m_hWnd);
    // Example: caret 10, length 200, change count 5. After one typed character they must be 11,
    // 201 and 6. Typing over a selection, or an edit that counts twice, fails the test, and the
    // next CaretState call reads everything.
    const int nChanges = m_nChanges;
    type();
    long nCaret = 0, nCaretEnd = 0;
    m_source.GetSel(nCaret, nCaretEnd);
    // One change, one character more, the caret just after it: the character went in at the caret.
    const BOOL bOneInserted = nStart == nEnd && nCaret == nStart + 1 && nCaretEnd == nCaret &&
                              m_nChanges == nChanges + 1 && CHtmlRichEditCtrl::LengthOf(m_source.m_hWnd) == nLength + 1;
    // The second test makes sure the state was up to date before the key; a stale one can't be
    // carried forward by a single character.
    if (!bOneInserted || m_nStatusChanges != nChanges)
        return;
    const CString strTyped = CHtmlRichEditCtrl::PlainRangeOf(m_source.m_hWnd, nStart, nCaret);
    // The count is moved on just when the state accepts the character. Otherwise it stays behind,
    // and that mismatch forces the next full read.
    if (strTyped.GetLength() == 1 && m_caretState.Inserted(nStart, strTyped[0]))
        m_nStatusChanges = m_nChanges;
}

BOOL CHTMLEdView::IsCaretInside(const wchar_t* pszTag)
{
    for (const std::wstring& strTag : CaretState().tags)
        if (strTag == pszTag)
            return TRUE;
    return FALSE;
}

// Carries out an edit that needs the page's structure. The source is parsed into a fresh document,
// the caret is placed on the matching node, the edit changes the tree, and the tree is written
// back over the source. When the edit reports FALSE the source is not touched.
BOOL CHTMLEdView::EditAtCaret(UINT nID)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    cHtmlDocument& doc = GetDocumentWrapper();
    doc.Attach(CHtmlEngine::CreateOwnDocument(), this);
    const CString strSource = GetDocumentHTML();
    doc.SetHTML(strSource);
    m_bCleanupPending = FALSE;
    CDomNode* pRoot = DomRoot(doc);
    CDomNode* pAt = CHtmlBlockEdits::NodeAt(pRoot, nStart);
    // Held: the caret's node may leave the page in the edit.
    if (pAt)
        pAt->AddRef();
    const CHtmlRef<CDomNode> holdAt(pAt);
    int nInside = 0;
    if (pAt)
    {
        // The caret's offset in the source becomes an offset in the node's text, held to the
        // node's length: 7 in a text of 5 becomes 5. A caret on something other than text counts
        // as 0.
        nInside = pAt->Kind() == CHtmlNode::kindText
                      ? (int)std::min(CHtmlSourceCaret::UnitsInto(strSource, pAt->m_nSourceStart, nStart),
                                      pAt->TextLength())
                      : 0;
        // The table and rule commands find their target through the document's selection, so the
        // caret must be set here before the switch.
        doc.GetEngineDocument()->SelectText(pAt, nInside, pAt, nInside);
    }
    BOOL bDone = FALSE;
    // Fills both objects and succeeds just when the caret is in a cell of a table. The cases put
    // it before && so that the edit isn't tried on an invalid cell, and bDone stays FALSE.
    auto currentCell = [&](cHtmlTableCell& cell, cHtmlTable& table) {
        cell = doc.GetCurrentCell();
        table = cell.IsValid() ? cell.GetTable() : cHtmlTable();
        return table.IsValid();
    };
    cHtmlTableCell cell;
    cHtmlTable table;
    switch (nID)
    {
    case cmdColumnLeft: bDone = doc.InsertColumnAtCursor(FALSE); break;
    case cmdColumnRight: bDone = doc.InsertColumnAtCursor(TRUE); break;
    case cmdRowAbove: bDone = doc.InsertRowAtCursor(FALSE); break;
    case cmdRowBelow: bDone = doc.InsertRowAtCursor(TRUE); break;
    case cmdDeleteColumn:
        bDone = currentCell(cell, table) && table.DeleteColumn(cell.GetColumnIndex());
        break;
    case cmdDeleteRow:
        bDone = currentCell(cell, table) && table.DeleteRow(cell.GetRowIndex());
        break;
    case cmdSplitCell:
        bDone = currentCell(cell, table) && cell.Split();
        break;
    case cmdCombineCells:
        if (currentCell(cell, table))
        {
            // Merging goes to the right alone, so the last cell of a row gets the message. Outside
            // a table this case does nothing and stays silent.
            bDone = cell.MergeRight();
            if (!bDone)
                ShowMessage("You can only combine cells which have a right neighbour.", "Error", MB_OK | MB_ICONSTOP);
        }
        break;
    case cmdCellColour:
        if (currentCell(cell, table))
            bDone = cell.SetBgColor(m_strColour);
        break;
    case cmdBackground:
        bDone = doc.GetBody(TRUE).SetAttribute("bgcolor", m_strColour);
        break;
    case cmdIndent:
        if (!(bDone = CHtmlBlockEdits::Indent(pAt)))
            ShowError(kInvalidHere);
        break;
    case cmdTableProperties:
        bDone = EditTableProperties(doc);
        break;
    case cmdOutdent:
        // Nothing to take back is no error.
        if (!(bDone = CHtmlBlockEdits::Outdent(pAt)))
            return TRUE;
        break;
    case cmdImageAbsolute:
    case cmdImageAbsoluteToo:
    case cmdImageStatic:
    case cmdImageStaticToo:
        bDone = CHtmlBlockEdits::SetImagePosition(CHtmlBlockEdits::ElementAt(pRoot, nStart, L"IMG"),
                                                  nID == cmdImageAbsolute || nID == cmdImageAbsoluteToo);
        if (!bDone)
            ShowError(kInvalidHere);
        break;
    default:
        // OnBlockFormat has already made sure that the menu exists and has a row for this id, so
        // the pointer is used without a test. An id outside the range falls through with bDone
        // FALSE.
        if (nID >= CFormatMenu::kFirstId && nID <= CFormatMenu::kLastId)
        {
            CString strFormat;
            m_pFormatMenu->NameOf(nID, strFormat);
            if (!(bDone = CHtmlBlockEdits::SetBlockFormat(pAt, strFormat)))
                ShowError(kInvalidHere);
        }
        break;
    case cmdRuleProperties:
        bDone = EditHorizontalRule(doc);
        break;
    case cmdBold:
    case cmdItalic:
    case cmdUnderline:
        // RunCommand comes here when the caret is already inside the tag, so the button's second
        // press takes the formatting off. The first press goes to Wrap.
        bDone = CHtmlBlockEdits::RemoveTag(pAt, FindWrap(nID)->pszTag);
        break;
    case cmdBullets:
    case cmdNumbers:
        bDone = CHtmlBlockEdits::LeaveList(pAt, FindWrap(nID)->pszTag);
        break;
    case cmdLeft:
    case cmdCenter:
    case cmdRight:
        // Alignment gets both ends of the selection, not just the caret's node, so it can act on
        // the blocks in between.
        if (!(bDone = CHtmlBlockEdits::SetAlign(pRoot, nStart, nEnd, FindAlignment(nID)->pszAlign)))
            ShowError(kInvalidHere);
        break;
    }
    if (bDone)
    {
        // Written out anew, one tag a line: the caret stays in its content.
        const CString strPage = doc.GetDocumentHTML();
        SetDocumentHTML(strPage);
        // Writing the page moves the text, so the old position no longer fits. The node held since
        // before the edit is looked up in the new text; if it is no longer there the answer is
        // negative, and the old position is used, moved out of a tag if need be.
        long nCaret = CHtmlSourceCaret::InWrittenPage(dynamic_cast<CDomNode*>(doc.GetHtmlElement().GetNode()), pAt,
                                                      (size_t)nInside, strPage);
        if (nCaret < 0)
            nCaret = CHtmlSourceCaret::OutsideTag(GetDocumentHTML(), nStart);
        m_source.SetSel(nCaret, nCaret);
    }
    return bDone;
}

// Serves both roads: EditAtCaret passes its working copy of the source, RunDesignCommand the page
// itself. FALSE means no table or Cancel, and then nothing has been changed.
BOOL CHTMLEdView::EditTableProperties(cHtmlDocument& doc)
{
    cHtmlElement selected = doc.GetSelectedElement(TRUE);
    cHtmlTable table(selected.IsValid() ? selected.FindAncestor("TABLE").GetRef() : cHtmlDomNode::NodeRef());
    if (!table.IsValid())
    {
        ShowError("Please set the cursor into a table!");
        return FALSE;
    }
    CTableProperties dialog(this);
    dialog.m_nRules = table.GetRules();
    dialog.m_sBgColor = table.GetBgColor();
    dialog.m_sBorderColor = table.GetBorderColor();
    dialog.m_sBorder = table.GetBorder();
    dialog.m_sCellSpacing = table.GetCellSpacing();
    dialog.m_sCellPadding = table.GetCellPadding();
    cHtmlStyle style = table.GetStyle();
    dialog.m_sWidth = style.GetProperty(cHtmlStyle::propWidth);
    dialog.m_sHeight = style.GetProperty(cHtmlStyle::propHeight);
    // The user sees plain numbers, and CssLength puts the unit back on the way out: "120px" is
    // shown as "120" and stored as "120px" again, while "50%" passes through both ways.
    dialog.m_sWidth.Replace("px", "");
    dialog.m_sHeight.Replace("px", "");
    if (pfnRunDialog(dialog) != IDOK)
        return FALSE;
    // From here the values are written whether they were edited or not, and the function reports a
    // change even if the user just pressed OK.
    table.SetRules(dialog.m_nRules);
    table.SetBgColor(dialog.m_sBgColor);
    table.SetBorderColor(dialog.m_sBorderColor);
    table.SetBorder(dialog.m_sBorder);
    table.SetCellSpacing(dialog.m_sCellSpacing);
    table.SetCellPadding(dialog.m_sCellPadding);
    style.SetProperty(cHtmlStyle::propWidth, CssLength(dialog.m_sWidth));
    style.SetProperty(cHtmlStyle::propHeight, CssLength(dialog.m_sHeight));
    return TRUE;
}

// Works on the selected element itself and doesn't search its surroundings, so the line has to be
// the selection. Like EditTableProperties it serves both roads and writes nothing on Cancel.
BOOL CHTMLEdView::EditHorizontalRule(cHtmlDocument& doc)
{
    cHtmlHR rule(doc.GetSelectedElement(TRUE).GetRef());
    if (!rule.IsValid())
    {
        ShowError("Please select a <HR> element. (horizontal line)");
        return FALSE;
    }
    CHrProperties dialog(this);
    dialog.m_sColor = rule.GetProperty(cHtmlHR::propColor);
    dialog.m_sWidth = rule.GetProperty(cHtmlHR::propWidth);
    dialog.m_sSize = rule.GetProperty(cHtmlHR::propSize);
    dialog.m_nShade = rule.GetShade() ? 1 : 0;
    if (pfnRunDialog(dialog) != IDOK)
        return FALSE;
    rule.SetProperty(cHtmlHR::propColor, dialog.m_sColor);
    rule.SetProperty(cHtmlHR::propWidth, dialog.m_sWidth);
    rule.SetProperty(cHtmlHR::propSize, dialog.m_sSize);
    // Index 1 of the sorted list is "Shade": "No Shade" takes the shade away.
    rule.SetShade(dialog.m_nShade == 1);
    return TRUE;
}

CString CHTMLEdView::CssLength(const CString& strValue)
{
    // A bare number gets the unit: "120" becomes "120px". An empty value stays empty, so no length
    // made of the unit alone is written, and a percentage is left as it is.
    return strValue.IsEmpty() || strValue.Find('%') >= 0 ? strValue : strValue + "px";
}

// Puts two texts round the selection directly in the source, without parsing the page. The ends
// are not checked against existing elements. The replacement can be undone, and colours and
// preview are brought up to date afterwards.
void CHTMLEdView::Wrap(const CString& strOpen, const CString& strClose)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    const CString strText = GetDocumentHTML();
    // An end that lies inside a tag is moved out first, or the new text would split that tag. The
    // end of the selection is kept from falling before its start.
    nStart = CHtmlSourceCaret::OutsideTag(strText, nStart);
    nEnd = std::max(nStart, CHtmlSourceCaret::OutsideTag(strText, nEnd));
    m_source.SetSel(nStart, nEnd);
    const CString strSelected = m_source.GetSelText();
    m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)(strOpen + strSelected + strClose));
    // Selects the original text again between the new tags. With "<B>" round 10 to 14 the new
    // selection is 13 to 17; with nothing selected the caret stands between the tags, ready for
    // typing.
    m_source.SetSel(nStart + strOpen.GetLength(), nStart + strOpen.GetLength() + (long)(nEnd - nStart));
    m_colours.ColourAllOf(m_source.m_hWnd);
    RefreshPreview();
}

void CHTMLEdView::InsertAtCaret(const CString& strText)
{
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    // Inserts behind the selection and leaves the selected text in place. The position is moved
    // out of a tag for the same reason as in Wrap.
    nEnd = CHtmlSourceCaret::OutsideTag(GetDocumentHTML(), nEnd);
    m_source.SetSel(nEnd, nEnd);
    m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strText);
    m_colours.ColourAllOf(m_source.m_hWnd);
    RefreshPreview();
}

void CHTMLEdView::PasteText()
{
    if (!m_bEditMode || !IsWritable())
        return;
    long nStart = 0, nEnd = 0;
    m_source.GetSel(nStart, nEnd);
    CString strPasted;
    // The size check comes before the text is fetched. It gets the present length and the length
    // about to be replaced, so pasting over a selection counts the room that it frees.
    if (!CPasteLimit::AllowsClipboard(m_source.GetTextLength(), nEnd - nStart) || !GetClipboardText(strPasted, m_source.m_hWnd) ||
        strPasted.IsEmpty())
        return;
    // Line breaks are brought to one form first, so that the comparison below and the caret's
    // position count the same characters.
    strPasted = SameBreaks(strPasted);
    const CString strText = GetDocumentHTML();
    BOOL bChanged = FALSE;
    // Cleaning is tried on the whole text as it would be after the paste, because a fragment may
    // need cleaning just in combination with its surroundings.
    const CString strCleaned =
        CleanedText(strText.Left((int)nStart) + strPasted + strText.Mid((int)nEnd), bChanged);
    // If there is nothing to clean, the pasted text alone replaces the selection, and the rest of
    // the source isn't loaded again.
    if (!bChanged)
    {
        m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)strPasted);
        m_colours.ColourAllOf(m_source.m_hWnd);
        RefreshPreview();
        return;
    }
    SetDocumentHTML(strCleaned);  // one step: the undo brings back the text before the paste
    // Cleaning may have shortened the text, so the caret is held to its end: start 100 and 50
    // pasted characters in a cleaned text of 130 give 130.
    const long nCaret = std::min<long>(nStart + strPasted.GetLength(), strCleaned.GetLength());
    m_source.SetSel(nCaret, nCaret);
}

// Finds the key of a template on the page and leaves it selected, so that the following paste
// replaces it. It fails when the selection isn't text or no word stands before the caret.
BOOL CHTMLEdView::SelectDesignWordBeforeCaret(CString& strWord)
{
    CHtmlEngineDocument* pDocument = GetDocumentWrapper().GetEngineDocument();
    if (!pDocument || pDocument->GetSelectionType() != CHtmlEngineDocument::selectionText)
        return FALSE;
    // A selection is the word as it stands; from a caret the start walks back over the word.
    strWord = GetSelectedText();
    if (!strWord.IsEmpty())
        return TRUE;
    // The start moves left one character at a time, and the selection's first character is tested.
    // After "see sig" it takes in g, i and s, meets the blank and goes one step back, which leaves
    // "sig". At the start of the page the move fails and ends the loop.
    while (pDocument->MoveSelectionStart(-1))
    {
        BSTR text = pDocument->GetSelectionText();
        const bool bWord = text && IsWordChar(text[0]);
        ::SysFreeString(text);
        if (!bWord)
        {
            pDocument->MoveSelectionStart(1);
            break;
        }
    }
    strWord = GetSelectedText();
    return !strWord.IsEmpty();
}

// Replaces the word before the caret by the template with that name. Each road finds the word in
// its own way, but both leave pTemplate null when there is no word or no such template, and the
// question at the end depends on that alone.
void CHTMLEdView::InsertTemplate()
{
    CVelmoraApp* pApp = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    if (!pApp || !IsEditMode() || !IsWritable())
        return;
    CVelmoraTemplate* pTemplate = nullptr;
    if (IsDesignRoad())
    {
        CString strWord;
        pTemplate = SelectDesignWordBeforeCaret(strWord) ? pApp->FindTemplate(strWord) : nullptr;
        if (pTemplate && !GetDocumentWrapper().PasteHTML(pTemplate->m_strText))
            ShowError(kInvalidHere);
    }
    else
    {
        long nStart = 0, nEnd = 0;
        m_source.GetSel(nStart, nEnd);
        const CString strText = GetDocumentHTML();
        // Walks back from the end of the selection: in "Hi sig" with the caret at 6 it stops at 3
        // and looks up the three characters from there. If nWord doesn't move, there is no word.
        long nWord = nEnd;
        while (nWord > 0 && IsWordChar((unsigned char)strText[(int)nWord - 1]))
            nWord--;
        pTemplate = nWord < nEnd ? pApp->FindTemplate(strText.Mid((int)nWord, (int)(nEnd - nWord))) : nullptr;
        if (pTemplate)
        {
            m_source.SetSel(nWord, nEnd);
            m_source.SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(const char*)pTemplate->m_strText);
            m_colours.ColourAllOf(m_source.m_hWnd);
            RefreshPreview();
        }
    }
    if (!pTemplate && CNoteTreeHooks::pfnAskOnce(TranslateText("Template not found! Do you want edit templates?"),
                                                 "Velmora", "Question") == IDYES)
    {
        // Posted, not sent, so the template editor opens after this command has returned.
        if (CWnd* pMain = GetParentFrame())
            pMain->PostMessage(WM_COMMAND, cmdEditTemplates);
    }
}

void CHTMLEdView::SaveAsFile()
{
    if (IsWritable())
    {
        BOOL bChanged = FALSE;
        const CString strCleaned = CleanedText(GetDocumentHTML(), bChanged);
        // The cleaned text goes into the view before the user picks a file, so it stays there even
        // if the dialog is cancelled.
        if (bChanged)
            SetDocumentHTML(strCleaned);
    }
    CFileDialogST dialog(FALSE, "htm", "DhtmlEdit.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "HTML files (*.htm;*.html)\0*.htm;*.html\0All files (*.*)\0*.*\0", this);
    if (dialog.DoModal() != IDOK)
        return;
    CString strText = GetDocumentHTML();
    // Relies on a carriage return alone as the line break in the source; each becomes the pair
    // used in Windows text files.
    strText.Replace("\r", "\r\n");
    if (!g_pBasedApp || !g_pBasedApp->WriteTextFile(dialog.GetPathName(), strText, TRUE))
        ShowError("Error saving the file");
}

void CHTMLEdView::ShowHelpPage()
{
    if (IsDesignRoad())
    {
        // Not loaded into the page, where a store would keep it in place of the note: it
        // covers the page until edit mode comes back.
        Layout();
        ::SetWindowPos(m_wndPreview.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    else
        SetEditMode(FALSE);
    // Set last on both roads, so the help text replaces a page that the switch above may have put
    // into the preview.
    m_wndPreview.SetPage(HtmlTextPreviewDialect(ResourceText(kHelpResource)));
}

void CHTMLEdView::ShowError(const char* pszText)
{
    ShowMessage(pszText, "Error", MB_OK | MB_ICONSTOP);
}

void CHTMLEdView::ExecTableCommand(UINT nID)
{
    // Keeps the low 16 bits, the command part of WM_COMMAND's first parameter, and passes 0 as the
    // second, which makes OnCommand treat it as a command and not as a control's notification.
    OnCommand(nID & 0xFFFF, 0);
}

// Runs a command on the source road. It returns TRUE even when the page can't be edited, so that
// the command ends here and isn't routed to a handler that would act on something else.
BOOL CHTMLEdView::RunCommand(UINT nID)
{
    if (nID == cmdNothing)
        return TRUE;
    if (nID == cmdEditMode)
    {
        // The source is cleaned before the mode changes, if it may be written. The switch itself
        // comes before the test for a writable page, so a read-only note can still change its
        // mode.
        BOOL bChanged = FALSE;
        if (IsWritable())
        {
            const CString strCleaned = CleanedText(GetDocumentHTML(), bChanged);
            if (bChanged)
                SetDocumentHTML(strCleaned);
        }
        SetEditMode(!m_bEditMode);
        return TRUE;
    }
    const CWrap* pWrap = FindWrap(nID);
    if (!IsWritable() || !m_bEditMode)
        return TRUE;
    if (pWrap && IsCaretInside(pWrap->pszTag))
        EditAtCaret(nID);  // on at the caret, as the button's check shows: taken off
    else if (pWrap)
        Wrap(pWrap->pszOpen, pWrap->pszClose);
    else if (nID == cmdTextColour && PickColour(CursorPoint()))
        ApplyColour(0);
    else if (nID == cmdFillColour && (!m_strColour.IsEmpty() || PickColour(CursorPoint())))
        ApplyColour(1);
    else if (nID == cmdBackground && (!m_strColour.IsEmpty() || PickColour(CursorPoint())))
        ApplyColour(2);
    else if (nID == cmdBlockFormat)
        ShowBlockFormatMenuAtButton();
    else if (nID == cmdInsertTemplate)
        InsertTemplate();
    else if (nID == cmdRule)
        InsertAtCaret("<HR>");
    else if (nID == cmdInsertTable)
        InsertAtCaret(kSampleTable);
    else if (nID == cmdImage)
    {
        CFileDialogST dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                             "Images\0*.gif;*.jpg;*.jpeg;*.png;*.bmp\0All files\0*.*\0", this);
        if (dialog.DoModal() == IDOK)
            InsertAtCaret("<IMG src=\"" + dialog.GetPathName() + "\">");
    }
    else if (nID == cmdHyperlink)
    {
        CBaseInputStringDlg dialog("http://", "Hyperlink address", IDD_INPUT_STRING, this);
        if (dialog.DoModal() == IDOK && !dialog.m_strResult.IsEmpty())
        {
            CString strAddress = dialog.m_strResult;
            // The address stands between double quotes in the tag, so a quote inside it would end
            // the attribute early: a"b is written as a%22b.
            strAddress.Replace("\"", "%22");
            Wrap("<A href=\"" + strAddress + "\">", "</A>");
        }
    }
    else
        EditAtCaret(nID);
    return TRUE;
}

// Sets the state of the buttons on the source road. It follows the conditions of RunCommand: the
// mode switch depends on the window alone, the others on edit mode and a writable page.
BOOL CHTMLEdView::UpdateCommand(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    if (nID == cmdEditMode)
    {
        pCmdUI->Enable(IsWindowEnabled());
        pCmdUI->SetCheck(m_bEditMode);
        return TRUE;
    }
    if (nID == cmdNothing)
    {
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    const CWrap* pWrap = FindWrap(nID);
    pCmdUI->Enable(m_bEditMode && IsWritable());
    // The check shows what the next press will do: checked means that RunCommand takes the tag
    // off. The tests before IsCaretInside spare the reading of the source when the page can't be
    // edited.
    if (pWrap)
        pCmdUI->SetCheck(m_bEditMode && IsWritable() && IsCaretInside(pWrap->pszTag));
    if (const CAlignment* pAlignment = FindAlignment(nID))
        pCmdUI->SetCheck(m_bEditMode && IsWritable() && CaretState().strAlign == pAlignment->pszAlign);
    if (nID == cmdFontName || nID == cmdFontSize)
        SyncFontCombo(pCmdUI);
    return TRUE;
}

// Takes commands sent straight to this window. A design page gets the first chance; what it
// doesn't claim is looked up in the aliases, then among the cases below, and the rest goes to the
// base class.
BOOL CHTMLEdView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Ids that only a command sent to this window carries (no menu row or button sends them).
    static const struct { UINT nID, nCommand; } aliases[] = {
        {1300, cmdBold},    {1301, cmdItalic}, {1302, cmdUnderline}, {1303, cmdLeft},  {1304, cmdCenter},
        {1305, cmdBullets}, {1306, cmdRight},  {1307, cmdNumbers},   {1309, cmdImage}, {1311, cmdHyperlink}};
    const UINT nID = LOWORD(wParam);
    if (lParam)
        return CHtmlEditor::OnCommand(wParam, lParam);  // a control's notification
    if (IsDesignRoad() && DesignCmdMsg(nID, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    for (const auto& alias : aliases)
        if (alias.nID == nID)
            return RunCommand(alias.nCommand);
    const BOOL bEditable = m_bEditMode && IsWritable();
    switch (nID)
    {
    case cmdSaveAs:
        if (IsWindowEnabled())  // not a locked note's placeholder
            SaveAsFile();
        return TRUE;
    case cmdHelp:
        if (IsWindowEnabled())
            ShowHelpPage();
        return TRUE;
    case cmdNobr:
        if (bEditable)
            Wrap("<Nobr>", "</Nobr>");
        return TRUE;
    case cmdRedText:
        if (bEditable)
            Wrap("<FONT color=red>", "</FONT>");
        return TRUE;
    case cmdNewDocument:
        if (bEditable)
            SetDocumentHTML(CString());
        return TRUE;
    case cmdEngineOnly:
        return TRUE;  // an engine command that the own DOM has no meaning for
    }
    return CHtmlEditor::OnCommand(wParam, lParam);
}

// Routes commands and state requests for both roads. When pHandlerInfo is set the caller just asks
// whether the command has a handler; the branches here then answer without running it, and
// ShowContextMenuAt relies on that.
BOOL CHTMLEdView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Comes before the roads part, so the pane shows the typing mode for both.
    if (nID == kInsertPane && nCode == CN_UPDATE_COMMAND_UI && pExtra)
    {
        if (!pHandlerInfo)
        {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            static_cast<CCmdUI*>(pExtra)->SetText(m_bInsertMode ? "INS" : "OVR");
        }
        return TRUE;
    }
    if (IsDesignRoad())
        return DesignCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
               CHtmlEditor::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // For an id in the format range that is not a row of the menu, OnBlockFormat returns FALSE and
    // the command goes on down the list.
    if (nCode == CN_COMMAND && nID >= CFormatMenu::kFirstId && nID <= CFormatMenu::kLastId && !pHandlerInfo &&
        OnBlockFormat(nID))
        return TRUE;
    if (nCode == CN_COMMAND && IsOwnCommand(nID))
        return pHandlerInfo ? TRUE : RunCommand(nID);
    if (nCode == CN_COMMAND && nID == kFont)
        return pHandlerInfo ? TRUE : (PickFont(), TRUE);
    // Paste and Paste Special both end in PasteText, so they insert plain text under the size
    // limit and with the same cleaning.
    if (nCode == CN_COMMAND && (nID == kPaste || nID == kPasteSpecial))
        return pHandlerInfo ? TRUE : (PasteText(), TRUE);
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && nID == kPasteSpecial)
    {
        if (!pHandlerInfo)
            static_cast<CCmdUI*>(pExtra)->Enable(m_bEditMode && IsWritable() && ::IsClipboardFormatAvailable(CF_TEXT));
        return TRUE;
    }
    const bool bSearch = IsOneOf(nID, kSearches, sizeof kSearches / sizeof kSearches[0]);
    // Find and Replace are claimed without effect, or they would pass down to the source control
    // and search a text that can't be edited now.
    if (nCode == CN_COMMAND && bSearch && !(m_bEditMode && IsWritable()))
        return TRUE;  // no source to search
    const bool bFontCombo = nID == cmdFontName || nID == cmdFontSize;
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && (IsOwnCommand(nID) || nID == kFont || bFontCombo || bSearch))
        return pHandlerInfo ? TRUE : UpdateCommand(static_cast<CCmdUI*>(pExtra));
    // The view's own handlers, then the source's (the edit commands and find), then the document's.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) || m_source.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
           (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo));
}

// Looks at keys before the focused window gets them. The typing mode and the user's gesture are
// noted first, because the design road leaves the function right after.
BOOL CHTMLEdView::PreTranslateMessage(MSG* pMsg)
{
    if (TogglesOverwrite(pMsg))
        m_bInsertMode = !m_bInsertMode;
    NoteUserGesture(pMsg);
    if (IsDesignRoad())
        return DesignKey(pMsg) || CHtmlEditor::PreTranslateMessage(pMsg);
    const bool bCtrlOnly = (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000) &&
                           !(::GetKeyState(VK_MENU) & 0x8000);
    const bool bShiftOnly = (::GetKeyState(VK_SHIFT) & 0x8000) && !(::GetKeyState(VK_CONTROL) & 0x8000) &&
                            !(::GetKeyState(VK_MENU) & 0x8000);
    // The control's own paste would skip the limit and the cleaning, so this key is taken from it.
    // The window test leaves the key alone when another control has the focus; Ctrl+V below is
    // handled alike.
    if (pMsg->message == WM_KEYDOWN && bShiftOnly && pMsg->wParam == VK_INSERT && pMsg->hwnd == m_source.m_hWnd)
    {
        PasteText();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && bCtrlOnly)
    {
        // These go through the frame like a menu choice. Ctrl+R is left out on purpose of the list
        // order: while editing it belongs to editorKeys and inserts a row, whereas on the design
        // road it aligns to the right.
        static const CKeyCommand keys[] = {
            {'B', cmdBold}, {'E', cmdCenter}, {'I', cmdItalic}, {'L', cmdLeft}, {'U', cmdUnderline},
            {VK_DOWN, cmdInsertTemplate}};
        // The editor's own keys, taken before the view's while it edits.
        static const struct { UINT vk, nCommand; } editorKeys[] = {
            {'H', cmdRule}, {'O', cmdColumnRight}, {'R', cmdRowBelow}};
        if (m_bEditMode)
        {
            for (const auto& key : editorKeys)
                if (pMsg->wParam == key.vk)
                    return RunCommand(key.nCommand);
            if (pMsg->wParam == 'T')
            {
                // A page that can't be written still uses up the key, so it doesn't reach the
                // source control.
                if (IsWritable())
                    InsertAtCaret(cHtmlDocument::TableHTML(2, 2));
                return TRUE;
            }
        }
        if (pMsg->wParam == VK_TAB)
        {
            CNoteViews::GoBackToPreviousNote();
            return TRUE;
        }
        if (pMsg->wParam == 'V' && pMsg->hwnd == m_source.m_hWnd)
        {
            PasteText();
            return TRUE;
        }
        if (pMsg->wParam == 'Z' || pMsg->wParam == 'Y')
        {
            // Undo and redo go to the source as changes of text; the flag is true for Ctrl+Y,
            // which redoes.
            CHtmlRichEditCtrl::UndoTextChange(m_source.m_hWnd, pMsg->wParam == 'Y');
            return TRUE;
        }
        if (SendKeyCommand(keys, sizeof keys / sizeof keys[0], pMsg->wParam))
            return TRUE;
    }
    return CHtmlEditor::PreTranslateMessage(pMsg);
}

BOOL CHTMLEdView::SendKeyCommand(const CKeyCommand* pRows, size_t nRows, WPARAM vk)
{
    for (size_t i = 0; i < nRows; i++)
        if (pRows[i].vk == vk)
        {
            // Sent to the frame and not run here, so the key takes the same route as the menu row.
            // A key in the list counts as used even if there is no frame.
            if (CWnd* pMain = GetParentFrame())
                pMain->SendMessage(WM_COMMAND, pRows[i].nCommand);
            return TRUE;
        }
    return FALSE;
}

void CHTMLEdView::OnContextMenu(CWnd*, CPoint point)
{
    ShowContextMenuAt(point);
}

HRESULT CHTMLEdView::OnShowContextMenu(DWORD, LPPOINT ppt, IUnknown*, IDispatch*)
{
    // Without a point the menu gets (-1, -1), the value Windows uses for a menu opened from the
    // keyboard, and ContextMenuPoint finds a place for it later.
    ShowContextMenuAt(ppt ? CPoint(ppt->x, ppt->y) : CPoint(-1, -1));
    return S_OK;  // the browser shows none of its own
}

// Loads the menu, translates it, sets the state of its rows by asking the command routing, and
// runs the chosen row. Rows inside submenus are skipped by the loop and keep the state they were
// loaded with.
void CHTMLEdView::ShowContextMenuAt(CPoint point)
{
    if (!IsWindowEnabled())
        return;  // a locked note's page offers nothing
    BCMenu menu;
    if (!menu.LoadMenu(IDR_HTML_VIEW_MENU))
        return;
    menu.LoadToolbar(119);
    menu.LoadToolbar(261);
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    HMENU hPopup = pPopup->m_hMenu;
    if (g_pTranslator)
        TranslateContextMenu(hPopup, *g_pTranslator);
    for (int i = 0; i < ::GetMenuItemCount(hPopup); i++)
    {
        const UINT nID = ::GetMenuItemID(hPopup, i);
        if (nID == 0 || nID == (UINT)-1)
            continue;  // a separator or a submenu
        // Each row as the command's status says: the view's update handler, else the control's.
        struct CProbe : CCmdUI
        {
            // Starts as FALSE, so a row whose handler answers without calling Enable is shown
            // grey.
            BOOL bEnabled = FALSE;
            int nCheck = 0;
            void Enable(BOOL bOn) override { bEnabled = bOn; m_bEnableChanged = TRUE; }
            void SetCheck(int nState) override { nCheck = nState; }
            void SetText(const char*) override {}
        } probe;
        probe.m_nID = nID;
        // If nothing answers the state request, the row is enabled when some handler exists for
        // its command. The non-null last argument makes this a question; with a null there,
        // opening the menu would run the command.
        if (!OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr))
            probe.bEnabled = OnCmdMsg(nID, CN_COMMAND, nullptr, (void*)1);
        ::EnableMenuItem(hPopup, (UINT)i, MF_BYPOSITION | (probe.bEnabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(hPopup, (UINT)i, MF_BYPOSITION | (probe.nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    point = BCMenu::ContextMenuPoint(this, point);  // from the keyboard: at the focused part
    // TPM_RETURNCMD gives back the chosen id instead of sending it, or 0 if the menu was
    // dismissed. That lets the menu be destroyed before the command runs.
    const UINT nCommand = (UINT)pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x,
                                                       point.y, this);
    menu.DestroyMenu();
    if (nCommand)
        SendMessage(WM_COMMAND, nCommand);
}
