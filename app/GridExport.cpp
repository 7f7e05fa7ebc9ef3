#include "app/GridExport.h"
#include <shellapi.h>
#include <vector>
#include "app/GridReport.h"
#include "app/StringHelpers.h"
#include "framework/StdioFile.h"
#include "framework/WaitCursor.h"
#include "toolkit/FileDialogST.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/ProgressBar.h"

namespace {

std::vector<CStringArray> GridRows(CGridCtrl& grid, CProgressBar* pProgress)
{
    int nRows = grid.GetRowCount();
    std::vector<CStringArray> rows((size_t)(nRows > 0 ? nRows : 0));
    for (int r = 0; r < nRows; ++r) {
        if (pProgress && r > 0) {
            int nPercent = (int)((double)r / nRows * 100);
            pProgress->SetText(FormatInteger(nPercent, FALSE) + "% - generate html report file");
            pProgress->SetPos(nPercent);
        }
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            rows[(size_t)r].Add(grid.GetItemText(r, c));
    }
    return rows;
}

BOOL WriteWholeText(const CString& strPath, const CString& strText)
{
    CStdioFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return FALSE;
    try {
        file.WriteString(strText);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL ExportGridToHtml(const CString& strPath, CGridCtrl& grid, const CString& strTitle, CProgressBar* pProgress,
                      BOOL bOpen)
{
    if (pProgress && pProgress->GetSafeHwnd())
        pProgress->ShowWindow(SW_SHOW);
    BOOL bWritten;
    {
        CWaitCursor wait;
        std::vector<CStringArray> rows = GridRows(grid, pProgress);
        bWritten = WriteWholeText(strPath, FormatHtmlReport(strTitle, rows.data(), (int)rows.size()));
        if (bWritten && bOpen)
            ::ShellExecuteA(nullptr, "open", strPath, nullptr, nullptr, SW_SHOW);
    }
    if (pProgress) {
        pProgress->SetText("Done");
        if (pProgress->GetSafeHwnd())
            pProgress->ShowWindow(SW_HIDE);
    }
    return bWritten;
}

BOOL ExportGridToCsv(CString strPath, CGridCtrl& grid)
{
    if (strPath.IsEmpty()) {
        CFileDialogST dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV files\0*.csv\0\0");
        dlg.m_ofn.lpstrTitle = "Select target file";
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strPath = dlg.GetPathName();
    }
    CWaitCursor wait;
    std::vector<CStringArray> rows = GridRows(grid, nullptr);
    if (!WriteWholeText(strPath, FormatCsvReport(rows.data(), (int)rows.size())))
        return FALSE;
    ::ShellExecuteA(nullptr, "open", strPath, nullptr, nullptr, SW_SHOW);
    return TRUE;
}
