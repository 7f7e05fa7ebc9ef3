/*
 * Builds the RTF as one string: a header, then for each row its borders, cell edges and empty
 * cells, then a closing paragraph. Without rows the header and that paragraph remain.
 */
#include "richtext/TableRtf.h"

CString TableRtf(int nColumns, int nRows)
{
    if (nColumns < 1)
        nColumns = 1;
    // Whole twips, so the table can end a little short: 7 columns of 1249 make 8743.
    const int nWidth = 8748 / nColumns;
    CString strRtf("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
                   "Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1");
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        strRtf += "\\trowd\\trgaph108\\trleft8\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
                  "\\trbrdrb\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3";
        // \cellx takes the right edge of a cell, not its width: 4 columns give 2187, 4374, 6561
        // and 8748.
        for (int i = 1; i <= nColumns; ++i)
            strRtf.AppendFormat("\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb"
                                "\\brdrw10\\brdrs\\cellx%d",
                                i * nWidth);
        strRtf += "\\pard\\intbl";
        for (int i = 0; i < nColumns; ++i)
            strRtf += "\\cell";
        strRtf += "\\row";
    }
    // the paragraph after the table leaves it (\pard): a \par still inside the last row
    // makes the rich edit of Wine crash
    strRtf += "\\pard\\par}";
    return strRtf;
}
