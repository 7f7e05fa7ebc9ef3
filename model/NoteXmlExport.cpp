#include "model/NoteXmlExport.h"
#include <memory>
#include "framework/StdioFile.h"
#include "model/ElementWalk.h"
#include "model/Utf8Text.h"
#include "model/XMLelement.h"

// Values go out in UTF-8, as the declaration says; names are plain ASCII already.
void NoteXmlExport::Write(CStdioFile& file, const XMLelement& note)
{
    std::unique_ptr<XMLelement> pCopy(note.Clone());
    WalkElements(pCopy.get(), [](XMLelement* pElement, int) {
        pElement->m_strValue = Utf8Text::FromAnsi(pElement->m_strValue);
        pElement->m_properties.Edit([](const CString& strName, CString& strValue, int&) {
            strValue = strName == "password" ? CString() : Utf8Text::FromAnsi(strValue);
            return TRUE;
        });
        return true;
    });
    file.WriteString(kDeclaration);
    file.WriteString("\n");
    pCopy->WriteXml(file, "");
}
