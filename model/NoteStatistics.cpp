/*
 * Gathers figures about a note and the notes below it, and lays them out as an HTML page of small
 * tables. The constructor does all the counting: it walks the elements, gets each body's text
 * through the caller's reader and takes the editor's text as a parameter. BuildPage only formats
 * those results, together with a few properties it reads from the note.
 */
#include "model/NoteStatistics.h"
#include "model/ElementWalk.h"
#include "model/XMLTree.h"
#include "model/XMLelement.h"
#include "app/GridReport.h"
#include "app/StringHelpers.h"

#include <cstdlib>

namespace
{
const char kPageHead[] =
    "<DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.0 Transitional//EN'>"
    "<html><head><title>Untitled</title><style>"
    "body,table,td{ font-family:arial; font-size:12px; vertical-align:center; }"
    "a{ text-decoration:none; color:navy;}"
    "a:hover{ text-decoration:underline; color:red;}"
    "a.a1:hover{ text-decoration:none; color:red;}"
    "table.t1{ border:1px solid silver;}\t"
    ".f1{ font-size:20; font-weight:bold; }"
    "hr{ height=1;}"
    "td.td1{ vertical-align:middle; text-align:center; }"
    "td.td2{ vertical-align:middle; text-align:left; }"
    "p.p1{ margin:5px;}"
    "</style></head><body bgcolor='#FFFFFF' topmargin='10' rightmargin='0' leftmargin='0' "
    "rightmargin='0'><center>"
    "<form action='app:dialog' method='post'>";

const char kRowEnd[] = "</td></tr></table>";

// The value goes into the page as it stands, so callers escape any text that comes from the note.
// The ending has to close the cell, row and table opened here.
CString Row(const char* pszLabel, const CString& strValue, const char* pszEnd = kRowEnd)
{
    return CString("<table width=90%><tr><td class=td1 bgcolor=#f0f0ff width=30%><b>") + pszLabel +
           "</b></td><td class=td2 bgcolor=#f0f0ff>&nbsp;&nbsp;&nbsp;" + strValue + pszEnd;
}

CString YesNo(BOOL b)
{
    return b ? "Yes" : "No";
}

CString Number(int n)
{
    return FormatInteger(n, FALSE);
}
}

CNoteStatistics::CNoteStatistics(XMLelement& note, const CBodyArray& aBodies, const TextReader& readText,
                                 const CString& strViewText, int nViewLines)
    : m_note(note)
{
    int nNotes = 0;
    // For a note, the count includes the note itself, so one is taken off. A folder is not a note
    // and needs no correction.
    m_nSubnotes = note.CountByName("source", nNotes) - (note.IsNote() ? 1 : 0);

    WalkElements(&note, [&](XMLelement* pElement, int) {
        const CString* pKey = pElement->m_properties.Find("content");
        CBaseContentNode* pBody = pKey ? CBaseContentNode::FindByKey(aBodies, *pKey) : nullptr;
        // The kind is used as an index into the two arrays, so a body outside 0 to 2 is not
        // counted. BuildPage shows 0 as text, 1 as HTML and 2 as RTF.
        if (pBody && pBody->m_nKind >= 0 && pBody->m_nKind <= 2) {
            // The size is the length of what the reader returns for this element.
            int nLength = readText(*pElement).GetLength();
            ++m_aCount[pBody->m_nKind];
            m_aBytes[pBody->m_nKind] += nLength;
            if (pElement == &note)
                m_nSize = nLength;
        }
        return true;
    });

    // Characters, words and lines are worked out only for type 2, from the view's text rather than
    // from the stored body.
    if (atoi(note.GetValue("type")) == 2)
    {
        m_nCharacters = strViewText.GetLength();
        m_nWords = CountWords(strViewText);
        m_nLines = nViewLines;
    }
}

// Counts the spaces between words and adds one: "one two\r\nthree" becomes "one two three", with
// two spaces and so three words.
int CNoteStatistics::CountWords(const CString& strText)
{
    CString str = strText;
    str.Replace("  ", " ");
    // The pair is replaced before the single characters; otherwise a Windows line end would become
    // two spaces and count as an extra word.
    str.Replace("\r\n", " ");
    str.Replace("\n", " ");
    str.Replace("\r", " ");
    str.Trim(" \t");
    int nWords = 0;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] == ' ')
            ++nWords;
    // Text of nothing but blanks is empty after the trim and counts as no words.
    if (strText.GetLength() > 0 && str.GetLength() > 0)
        ++nWords;
    return nWords;
}

const char* CNoteStatistics::PageHead()
{
    return kPageHead;
}

CString CNoteStatistics::BuildPage() const
{
    CString strDescription = m_note.GetValue("description");
    if (strDescription == NOT_FOUND_VALUE)
        strDescription.Empty();
    BOOL bPassword = CXMLTree::HasViewPassword(&m_note);

    CString strPage = CString(kPageHead) + "<br><br><h5> <b>Node statistic</b> </h5>";
    // the note's own texts may come from a shared directory or a received document
    strPage += "<p>" + Row("Creation Data:", EscapeHtmlText(m_note.GetValue("Create time")));
    strPage += Row("Modification Date:", EscapeHtmlText(m_note.GetValue("Modificate time")));
    strPage += Row("Size:", Number(m_nSize));
    strPage += Row("Characters:", Number(m_nCharacters));
    strPage += Row("Words:", Number(m_nWords));
    strPage += Row("Lines:", Number(m_nLines));
    strPage += Row("Password Set:", YesNo(bPassword));
    // Only the exact text "true" shows as Yes; a missing property shows as No.
    strPage += Row("Readonly Set:", YesNo(m_note.GetValue("readonly") == "true"));
    strPage += kRowEnd;
    strPage += Row("Count of Subnotes", IntToStr(m_nSubnotes));
    strPage += Row(" TEXT", IntToStr(m_aCount[0]), " </td></tr></table>");
    strPage += Row("\t  size (byte) :", IntToStr(m_aBytes[0]));
    strPage += Row("HTML", IntToStr(m_aCount[1]));
    strPage += Row(" \t  size (byte) :", IntToStr(m_aBytes[1]));
    strPage += Row("RTF", IntToStr(m_aCount[2]));
    strPage += Row("\t  size (byte) :", IntToStr(m_aBytes[2]));
    strPage += Row("Description:", EscapeHtmlText(strDescription));
    return strPage;
}
