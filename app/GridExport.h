#pragma once
// A grid's text written to a file as an HTML page or as comma-separated values.
#include "framework/String.h"

class CGridCtrl;
class CProgressBar;

// FALSE when the file could not be written; the progress bar may be null.
BOOL ExportGridToHtml(const CString& strPath, CGridCtrl& grid, const CString& strTitle, CProgressBar* pProgress,
                      BOOL bOpen);
// An empty path asks for the file first (FALSE when cancelled); the file is opened afterwards.
BOOL ExportGridToCsv(CString strPath, CGridCtrl& grid);
