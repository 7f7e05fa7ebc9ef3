/*
 * Converts a note's attachment list between three forms: numbered properties on the note, an array
 * of heap records, and the text a shared folder keeps. Load and LoadSharedText append to the array
 * without clearing it, so a caller that reuses one runs DeleteAll first. Write works the other way
 * and takes the array as the whole truth. The last two functions judge or repair a name, either as
 * a stream of the document or as a file on the disk.
 */
#include "model/NoteAttachments.h"
#include <algorithm>
#include <cstdlib>
#include "app/StringHelpers.h"
#include "model/ModelHooks.h"
#include "model/XMLelement.h"

namespace
{
const char* const kName = "attachment";
const char* const kDate = "attdatecreate";
const char* const kCount = "attcount";
// The compound file format limits a stream name to 31 characters.
const int kMaxStreamName = 31;

// The number after the prefix when the whole name is prefix + decimal digits, else -1.
int NumberAfter(const CString& strName, const char* pszPrefix)
{
    int nPrefix = (int)strlen(pszPrefix);
    // At most nine digits keeps the value within an int. "attachment12" gives 12, while
    // "attachment" and "attachment1x" give -1.
    if (strName.GetLength() <= nPrefix || strName.GetLength() > nPrefix + 9 || strName.Left(nPrefix) != pszPrefix)
        return -1;
    for (int i = nPrefix; i < strName.GetLength(); ++i)
        if (strName[i] < '0' || strName[i] > '9')
            return -1;
    return atoi((const char*)strName + nPrefix);
}

// The count as stored; -1 when it is missing or no plain non-negative number.
int StoredCount(const XMLelement& note)
{
    CString strCount = note.GetValue(kCount);
    strCount.TrimLeft();
    strCount.TrimRight();
    // The not-found text counts as 0, so Load lists nothing. Other text, such as "abc" or "-1",
    // gives -1 and lets Load go by the names present.
    if (strCount.IsEmpty() || strCount.GetLength() > 9 || strCount.SpanIncluding("0123456789") != strCount)
        return strCount == NOT_FOUND_VALUE ? 0 : -1;
    return atoi(strCount);
}

// "attcount" does not match either prefix, so Write keeps that property and only updates its
// value.
bool IsNumberedProperty(const CString& strName)
{
    return NumberAfter(strName, kName) >= 0 || NumberAfter(strName, kDate) >= 0;
}

// "a:b?. " becomes "a_b_". The result can be empty, which TempFileName has to handle.
CString Cleaned(const CString& strText)
{
    CString strClean;
    for (int i = 0; i < strText.GetLength(); ++i) {
        char ch = strText[i];
        strClean += ((unsigned char)ch < 32 || strchr("<>:\"/\\|?*", ch)) ? '_' : ch;
    }
    strClean.Trim(" .");
    return strClean;
}

// Windows reserves these names in any case and also with an extension, so the title is tested
// without its extension.
bool IsDeviceName(const CString& strTitle)
{
    static const char* const kDevices[] = { "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5",
                                            "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4",
                                            "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    for (const char* pszDevice : kDevices)
        if (strTitle.CompareNoCase(pszDevice) == 0)
            return true;
    return false;
}
}

void NoteAttachments::Load(const XMLelement& note, CAttachmentArray& aList)
{
    int nLastPresent = -1;
    note.m_properties.ForEach([&](const CString& strName, const CString&, int) {
        nLastPresent = std::max(nLastPresent, NumberAfter(strName, kName));
    });
    int nCount = StoredCount(note);
    // The last name present bounds the loop however large the stored count is. A count of 5 with
    // attachment0 and attachment2 gives an end of 3 and two records.
    int nEnd = nCount < 0 ? nLastPresent + 1 : std::min(nCount, nLastPresent + 1);
    for (int i = 0; i < nEnd; ++i) {
        CString strNumber = FormatInteger(i, FALSE);
        const CString* pName = note.m_properties.Find(kName + strNumber);
        if (!pName)
            continue;
        CAttachment* pAttachment = new CAttachment;
        pAttachment->m_strName = *pName;
        pAttachment->m_strCreateDate = note.GetValue(kDate + strNumber);
        aList.Add(pAttachment);
    }
}

void NoteAttachments::Write(XMLelement& note, const CAttachmentArray& aList)
{
    // The old numbered entries go first. When a list shrinks from three to one, attachment1 and
    // attachment2 would otherwise stay behind.
    note.m_properties.Edit([](const CString& strName, CString&, int&) { return !IsNumberedProperty(strName); });
    // new properties go after the note's sub-notes
    const int nPosition = (int)note.m_aChildren.GetSize();
    CString strCount = FormatInteger((int)aList.GetSize(), FALSE);
    // A result of 0 is taken to mean that the note has no count yet, so one is appended.
    if (note.m_properties.SetValue(kCount, strCount, FALSE) == 0)
        note.m_properties.Append(kCount, strCount, 1, nPosition);
    for (int i = 0; i < aList.GetSize(); ++i) {
        note.m_properties.Append(kName + FormatInteger(i, FALSE), aList[i]->m_strName, 1, nPosition);
        note.m_properties.Append(kDate + FormatInteger(i, FALSE), aList[i]->m_strCreateDate, 1, nPosition);
    }
    CModelHooks::SetModified();
}

CString NoteAttachments::ToSharedText(const CAttachmentArray& aList)
{
    CString strText;
    // An empty date still gets its own line, which keeps names and dates paired for
    // LoadSharedText.
    for (int i = 0; i < aList.GetSize(); ++i)
        strText += aList[i]->m_strName + "\r\n" + aList[i]->m_strCreateDate + "\r\n";
    return strText;
}

void NoteAttachments::LoadSharedText(const CString& strText, CAttachmentArray& aList)
{
    CString strLines = strText;
    strLines.Remove('\r');
    // a name on one line, its date on the next
    for (int nAt = 0; nAt >= 0 && nAt < strLines.GetLength();) {
        CString strName = GetNextLine(strLines, nAt, nAt);
        // Text that ends right after a name still gives a record, with an empty date.
        CString strDate = nAt >= 0 ? GetNextLine(strLines, nAt, nAt) : CString();
        // The date line has been read by now, so skipping a nameless pair leaves the following
        // pairs in step.
        if (strName.IsEmpty())
            continue;
        CAttachment* pAttachment = new CAttachment;
        pAttachment->m_strName = strName;
        pAttachment->m_strCreateDate = strDate;
        aList.Add(pAttachment);
    }
}

void NoteAttachments::DeleteAll(CAttachmentArray& aList)
{
    for (int i = 0; i < aList.GetSize(); ++i)
        delete aList[i];
    aList.RemoveAll();
}

int NoteAttachments::Find(const CAttachmentArray& aList, const CString& strName)
{
    for (int i = 0; i < aList.GetSize(); ++i)
        if (aList[i]->m_strName.CompareNoCase(strName) == 0)
            return i;
    return -1;
}

// The first problem found is the one returned. A name of 31 characters passes the length test and
// one of 32 does not.
CString NoteAttachments::StreamNameProblem(const CString& strName)
{
    if (strName.IsEmpty())
        return "the name is empty";
    if (strName.GetLength() > kMaxStreamName)
        return "the name is longer than 31 characters";
    if (strName.FindOneOf("\\/:!") >= 0)
        return "the name holds one of the characters \\ / : !";
    for (const char* pszOwn : { "CommonInformation", "Contents", "Bookmark", "Reminds" })
        if (strName.CompareNoCase(pszOwn) == 0)
            return "the name is one of the document's own streams";
    return CString();
}

CString NoteAttachments::TempFileName(const CString& strName)
{
    CString strFile = strName;
    // Without any slash the result is -1, so Mid(0) keeps the whole name.
    int nSlash = std::max(strFile.ReverseFind('\\'), strFile.ReverseFind('/'));
    strFile = strFile.Mid(nSlash + 1);
    if (strFile.GetLength() >= 2 && strFile[1] == ':')
        strFile = strFile.Mid(2);
    CString strTitle = strFile, strExtension;
    int nDot = strFile.ReverseFind('.');
    if (nDot >= 0) {
        strTitle = strFile.Left(nDot);
        // "photo.jp?g" gets the extension "jpg". Only the last dot splits the name, so
        // "Report.final.pdf" keeps "Report.final" as its title.
        for (int i = nDot + 1; i < strFile.GetLength() && strExtension.GetLength() < 10; ++i)
            if (isalnum((unsigned char)strFile[i]))
                strExtension += strFile[i];
    }
    strTitle = Cleaned(strTitle);
    if (strTitle.IsEmpty())
        strTitle = "attachment";
    // This runs after the cleaning, since " con .txt" becomes the device name "con" only once it
    // is trimmed. The file is then called "_con.txt".
    if (IsDeviceName(strTitle))
        strTitle = "_" + strTitle;
    return strExtension.IsEmpty() ? strTitle : strTitle + "." + strExtension;
}
