// Copies between a file and a compound-file stream in pieces, never the whole content in
// memory at once. Each failure leaves a text naming the file and the cause.
#pragma once

#include <windows.h>
#include <objbase.h>
#include "framework/String.h"

namespace StreamCopy
{
const ULONG kPieceSize = 64 * 1024;

// The file's bytes into the stream (written from its current position).
BOOL FileToStream(const CString& strPath, IStream* pStream, CString& strError);
// The stream's bytes from its current position into the file, written beside it first and
// then put in its place, so a failed copy leaves a file of that name as it was.
BOOL StreamToFile(IStream* pStream, const CString& strPath, CString& strError);
}
