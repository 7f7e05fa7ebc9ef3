#include "model/NoteXmlExport.h"
#include <memory>
#include "framework/StdioFile.h"
#include "model/ElementWalk.h"
#include "model/Utf8Text.h"
#include "model/XMLelement.h"

namespace
{
// The value in UTF-8, with each control character that XML cannot hold, even as a reference,
// given as the replacement character.
CString XmlValue(const CString& strAnsi)
{
    const CString strUtf8 = Utf8Text::FromAnsi(strAnsi);
    CString strValue;
    for (int i = 0; i < strUtf8.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(strUtf8[i]);
        if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            strValue += "\xEF\xBF\xBD";
        else
            strValue += static_cast<char>(ch);
    }
    return strValue;
}
}

// Values go out in UTF-8, as the declaration says; names are plain ASCII already.
void NoteXmlExport::Write(CStdioFile& file, const XMLelement& note)
{
    std::unique_ptr<XMLelement> pCopy(note.Clone());
    WalkElements(pCopy.get(), [](XMLelement* pElement, int) {
        pElement->m_strValue = XmlValue(pElement->m_strValue);
        pElement->m_properties.Edit([](const CString& strName, CString& strValue, int&) {
            strValue = strName == "password" ? CString() : XmlValue(strValue);
            return TRUE;
        });
        return true;
    });
    file.WriteString(kDeclaration);
    file.WriteString("\n");
    pCopy->WriteXml(file, "");
}
