#pragma once
// The document's reminders in a grid: added, edited, deleted, cloned, switched on and off
// and pointed at a note. Every change holds at once and marks the document modified.
#include "toolkit/BasedGridDlg.h"
#include "toolkit/ButtonST.h"

class CRemind;
class CVelmoraDoc;

class CRemindesDlg : public CBasedGridDlg
{
    DECLARE_DYNAMIC(CRemindesDlg)
public:
    explicit CRemindesDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillGrid() override;
    void UpdateButtons() override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnToggleActive();
    void OnClone();
    void OnSetNote();

    // The grid's cells of one reminder, in column order.
    static void CellsOf(const CRemind& remind, CStringArray& aCells);

    CVelmoraDoc* m_pDoc;

protected:
    CRemind* Selected(BOOL bWarn = FALSE);
    void Changed();
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    CButtonST m_btnAdd, m_btnEdit, m_btnDelete, m_btnDeleteAll, m_btnActive, m_btnClone, m_btnSetNote, m_btnClose;
};
