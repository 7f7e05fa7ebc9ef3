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
const int kMaxStreamName = 31;

// The number after the prefix when the whole name is prefix + decimal digits, else -1.
int NumberAfter(const CString& strName, const char* pszPrefix)
{
    int nPrefix = (int)strlen(pszPrefix);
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
    if (strCount.IsEmpty() || strCount.GetLength() > 9 || strCount.SpanIncluding("0123456789") != strCount)
        return strCount == NOT_FOUND_VALUE ? 0 : -1;
    return atoi(strCount);
}

bool IsNumberedProperty(const XMLelement& child)
{
    return !child.IsNote() && (NumberAfter(child.m_strName, kName) >= 0 || NumberAfter(child.m_strName, kDate) >= 0);
}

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
    for (int i = 0; i < note.m_aChildren.GetSize(); ++i)
        if (!note.m_aChildren[i]->IsNote())
            nLastPresent = std::max(nLastPresent, NumberAfter(note.m_aChildren[i]->m_strName, kName));
    int nCount = StoredCount(note);
    int nEnd = nCount < 0 ? nLastPresent + 1 : std::min(nCount, nLastPresent + 1);
    for (int i = 0; i < nEnd; ++i) {
        CString strNumber = FormatInteger(i, FALSE);
        XMLelement* pName = note.FindChild(kName + strNumber);
        if (!pName)
            continue;
        CAttachment* pAttachment = new CAttachment;
        pAttachment->m_strName = pName->m_strValue;
        pAttachment->m_strCreateDate = note.GetValue(kDate + strNumber);
        aList.Add(pAttachment);
    }
}

void NoteAttachments::Write(XMLelement& note, const CAttachmentArray& aList)
{
    for (int i = (int)note.m_aChildren.GetSize() - 1; i >= 0; --i)
        if (IsNumberedProperty(*note.m_aChildren[i])) {
            delete note.m_aChildren[i];
            note.m_aChildren.RemoveAt(i);
        }
    auto append = [&note](const CString& strName, const CString& strValue) {
        XMLelement* pProperty = new XMLelement;
        pProperty->m_nFlag = 1;
        pProperty->m_strName = strName;
        pProperty->m_strValue = strValue;
        note.m_aChildren.Add(pProperty);
    };
    CString strCount = FormatInteger((int)aList.GetSize(), FALSE);
    if (XMLelement* pCount = note.FindChild(kCount))
        pCount->m_strValue = strCount;
    else
        append(kCount, strCount);
    for (int i = 0; i < aList.GetSize(); ++i) {
        append(kName + FormatInteger(i, FALSE), aList[i]->m_strName);
        append(kDate + FormatInteger(i, FALSE), aList[i]->m_strCreateDate);
    }
    CModelHooks::SetModified();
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
    int nSlash = std::max(strFile.ReverseFind('\\'), strFile.ReverseFind('/'));
    strFile = strFile.Mid(nSlash + 1);
    if (strFile.GetLength() >= 2 && strFile[1] == ':')
        strFile = strFile.Mid(2);
    CString strTitle = strFile, strExtension;
    int nDot = strFile.ReverseFind('.');
    if (nDot >= 0) {
        strTitle = strFile.Left(nDot);
        for (int i = nDot + 1; i < strFile.GetLength() && strExtension.GetLength() < 10; ++i)
            if (isalnum((unsigned char)strFile[i]))
                strExtension += strFile[i];
    }
    strTitle = Cleaned(strTitle);
    if (strTitle.IsEmpty())
        strTitle = "attachment";
    if (IsDeviceName(strTitle))
        strTitle = "_" + strTitle;
    return strExtension.IsEmpty() ? strTitle : strTitle + "." + strExtension;
}
