#pragma once
// "Paragraph Properties": indents, spacing before and after, alignment and page break of
// the selected paragraphs, in the measuring unit of the rich-text options.
#include <windows.h>
#include <richedit.h>
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CFormatParaDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CFormatParaDlg)
public:
    CFormatParaDlg(const PARAFORMAT2& pf, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    PARAFORMAT2 m_pf;
    int m_nWordWrap = 1;      // the view's: with 0 the alignment cannot change
    int m_nAlignment;         // -1 none, 0 left, 1 right, 2 center
    int m_nFirstIndent = INT_MAX;
    int m_nLeftIndent = INT_MAX;
    int m_nRightIndent = INT_MAX;
    int m_bPageBreak = 0;
    int m_nSpaceBefore;       // whole points
    int m_nSpaceAfter;
    CButtonST m_btnOK, m_btnCancel;

    // The alignment index of a paragraph alignment, -1 for none of the three.
    static int IndexOfAlignment(const PARAFORMAT2& pf);

protected:
    void OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
