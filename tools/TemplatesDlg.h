#pragma once
// Edit > Edit Templates...: the application's text templates, keys in a list and the text in
// a Scintilla editor; the array changes in place (the command saves or reloads the file).
#include "editors/ScintillaWnd.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CVelmoraTemplate;
class CVelmoraApp;

// The foreground colour of an editor style without a stored one.
COLORREF GetDefaultStyleColor(int nStyle);

class CTemplatesDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CTemplatesDlg)
public:
    enum { kStyleCount = 35, kNullLexer = 1 };

    explicit CTemplatesDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChangeTemplates();
    void ShowTemplate();
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnSave();
    void OnOK() override { OnSave(); }

    void FillTemplateList();
    void UpdateButtons();
    void ApplyStyle(int nStyle);

    CListBox m_listKeys;
    CEdit m_editKey;
    CScintillaWnd m_editor;
    CButtonST m_btnAdd, m_btnDelete, m_btnDeleteAll, m_btnSave, m_btnClose;
    CVelmoraTemplate* m_pCurrent = nullptr;

protected:
    CVelmoraApp& App() const;
    // The key edit and the editor into the current template.
    void StoreCurrent();
    void Show(const CVelmoraTemplate* pTemplate);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
