// Notes > Export Notes To XML File: the note with its sub-notes as XML, without the value
// of any view password.
#pragma once

class CStdioFile;
class XMLelement;

namespace NoteXmlExport
{
void Write(CStdioFile& file, const XMLelement& note);
}
