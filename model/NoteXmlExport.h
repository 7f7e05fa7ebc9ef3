// Notes > Export Notes To XML File: the note with its sub-notes as XML in UTF-8, without
// the value of any view password.
#pragma once

class CStdioFile;
class XMLelement;

namespace NoteXmlExport
{
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
void Write(CStdioFile& file, const XMLelement& note);
}
