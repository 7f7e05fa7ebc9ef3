/*
 * Parses bytes into a new document and serializes it; the document is reference-counted, so
 * Release gives it up instead of delete.
 */
#include "support/DomText.h"
#include "framework/DomDocument.h"
#include "framework/DomSerializer.h"

std::wstring SerializedDocument(const std::string& bytes)
{
    CDomDocument* pDocument = new CDomDocument;
    pDocument->LoadText(bytes.data(), bytes.size());
    std::wstring html;
    CDomSerializer::Write(pDocument, false, html);
    pDocument->Release();
    return html;
}
