// A note's attachments as its properties list them: "attcount", then "attachment" + i
// (the name, which is also the name of its stream in the document) and "attdatecreate"
// + i, for i from 0. The rules for their names, as streams and as temporary files.
#pragma once

#include "app/Attachment.h"
#include "framework/Array.h"

class XMLelement;

typedef CArray<CAttachment*, CAttachment*> CAttachmentArray;

namespace NoteAttachments
{
// The attachments the note lists, in order: "attcount" of them at most, and never past
// the last "attachment" + i present (a count that is no number reads as that many);
// numbers without a name are skipped. The caller owns the records.
void Load(const XMLelement& note, CAttachmentArray& aList);
// Rewrites the note's attachment properties from the list in its order, numbered from 0,
// removing every numbered one left from before, and marks the document modified.
void Write(XMLelement& note, const CAttachmentArray& aList);
void DeleteAll(CAttachmentArray& aList);

// A shared folder's note keeps its list in a file of its directory
// (NoteDirectoryFiles::kAttachments), read back at every refill: for each attachment its
// name on one line and its date on the next.
CString ToSharedText(const CAttachmentArray& aList);
void LoadSharedText(const CString& strText, CAttachmentArray& aList);

// The index of the attachment of that name, compared ignoring case as the compound file
// does; -1 when there is none.
int Find(const CAttachmentArray& aList, const CString& strName);
// Why the name cannot be a stream of the document; empty when it can.
CString StreamNameProblem(const CString& strName);
// A file name for a temporary copy: folders and drive dropped, characters that file
// names do not take replaced, the extension letters and digits only, at most 10.
CString TempFileName(const CString& strName);
}
