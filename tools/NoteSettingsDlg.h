#pragma once
// One note's name, colours, tree flags, icon and description in one dialog; Apply and OK
// write them into the note.
#include "model/HeldNote.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"

class CXMLTree;
class XMLelement;

class CNoteSettingsDlg : public CBaseDlg
{
    DECLARE_DYNAMIC(CNoteSettingsDlg)
public:
    enum { kFlagCount = 9 };
    // The flags in the order they are written, each with its property and check box.
    static const char* const kFlagProperties[kFlagCount];
    static const int kFlagControls[kFlagCount];

    // The note of the folder; the dialog finds it again after each refill its Apply makes.
    CNoteSettingsDlg(CXMLTree* pFolder, XMLelement* pNote, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The values as the dialog opens on the note (the tree's colours for a note without any).
    void ReadFromNote(const XMLelement& note);
    // Writes the values into the note, those that changed and the flags through the folder's
    // note store; a ticked flag is added only when the note does not carry it yet.
    void ApplyToNote(XMLelement& note, CXMLTree& folder);

    CHeldNote m_note;
    CString m_strOpenedName;  // for the message when the note is gone
    CString m_strNoteName;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = 0;
    int m_nIcon = 0;
    CString m_strDescription;
    int m_aFlags[kFlagCount] = {};

protected:
    // The note now; NULL, with the user told, when it is gone.
    XMLelement* Note();
    BOOL Apply();
    void OnApply() { Apply(); }
    void OnSetIcon();
    void OnDescription();
    void OnAttachments();
    void OnStatistic();
    DECLARE_MESSAGE_MAP()

    CCJColorPicker m_pickText, m_pickBack;
    CButtonST m_btnOK, m_btnCancel, m_btnApply, m_btnSetIcon, m_btnDescription, m_btnAttachments, m_btnStatistic;
};
