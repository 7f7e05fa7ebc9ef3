// What the TreePad and KeyNote exchange share: the messages of a refused
// file, the export's line breaks and its write.
#pragma once

#include <windows.h>
#include "framework/String.h"

// The cause shown for a file that ends inside a note.
extern const char* const kTruncatedCause;
class CImportLines;
// The number of the line read last, as text.
CString FormatLineNumber(const CImportLines& lines);

// The text with every carriage return + line feed and lone carriage return made a line feed.
CString ToLineFeeds(const CString& strText);
// The text with every lone line feed made carriage return + line feed; carriage return +
// line feed and a lone carriage return stay as they are, so a second pass changes nothing.
CString NormalizeLineEnds(const CString& strText);
// Each line (split at line feeds) that is one of the markers, with or without blanks after
// it, gets a blank appended, so that no body line reads as a marker.
CString GuardMarkerLines(const CString& strText, const char* const* ppszMarkers, int nMarkers);
// A body line as it was before GuardMarkerLines: a marker followed by blanks loses one blank.
CString UnguardMarkerLine(const CString& strLine, const char* const* ppszMarkers, int nMarkers);
// A name on one line: line breaks become blanks.
CString OneLineName(const CString& strName);
// The system's text for an error code.
CString SystemErrorText(DWORD dwError);
// Writes the text as the file's whole content (created or truncated), its line ends
// normalised (NormalizeLineEnds). FALSE with the system's cause when it cannot.
BOOL WriteCrLfFile(const CString& strPath, const CString& strText, CString& strCause);
// The bytes as the file's whole content; FALSE with the system's cause when it cannot.
// A read-only file is refused and keeps its bytes.
BOOL WriteFileBytes(const CString& strPath, const CString& strBytes, CString& strCause);
// Either of them (line ends normalised, or the bytes as they are); FALSE with the
// message (file and cause) shown when it cannot.
BOOL WriteExportFile(const CString& strPath, const CString& strText, BOOL bCrLf = TRUE);
// Shows "cause:" and the file's path with the caption "Warning".
void ShowImportWarning(const CString& strCause, const CString& strPath);

// Where the file name starts in a path (after the last "\" or "/").
int FileNameStart(const CString& strPath);
// The text after the last "." of the path's file name; empty when it has none.
CString GetExtensionOf(const CString& strPath);
// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, also before an extension.
BOOL IsReservedDeviceName(const CString& strFileName);
// Not starting at a drive's root nor at a root folder.
BOOL IsRelativePath(const CString& strPath);
// No network, device, "\\.\" or "\\?\" path, nor a drive letter without a root.
BOOL IsLocalFilePath(const CString& strPath);
// A regular local file opened for reading, with its size: no device, "\\.\", "\\?\" or network
// path. INVALID_HANDLE_VALUE when it cannot be opened so.
HANDLE OpenLocalFile(const CString& strPath, ULONGLONG& nSize);
// The bytes of a regular local file: no device, "\\.\", "\\?\" or network path. FALSE when it cannot be read.
BOOL ReadLocalFile(const CString& strPath, CString& strBytes);
