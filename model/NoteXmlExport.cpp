#include "model/NoteXmlExport.h"
#include <memory>
#include "model/ElementWalk.h"
#include "model/XMLelement.h"

void NoteXmlExport::Write(CStdioFile& file, const XMLelement& note)
{
    std::unique_ptr<XMLelement> pCopy(note.Clone());
    WalkElements(pCopy.get(), [](XMLelement* pElement, int) {
        pElement->m_properties.Edit([](const CString& strName, CString& strValue, int&) {
            if (strName == "password")
                strValue.Empty();
            return TRUE;
        });
        return true;
    });
    pCopy->WriteXml(file, "");
}
