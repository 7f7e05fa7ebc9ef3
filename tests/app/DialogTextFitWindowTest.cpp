// Every dialog template of the program, made as the system makes it, and every label,
// button, check box and group title in it measured with the control's own font against
// the control's rectangle: a text that does not fit is cut or wraps under its neighbours.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <sstream>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "app/MessageBoxWithCheck.h"
#include "support/DialogDriver.h"
#include "support/ProgramDriver.h"

namespace {

// What a styled push button keeps for its image: the image origin and a 16 x 16 icon on the
// left, and its border and pressed offset on the right.
const int kIconRoom = 3 + 16;
const int kButtonEdges = 3;
// The box of a check box or radio button and the gap before its text.
const int kCheckRoom = 13 + 4;
// The frame of a group box on each side of its title.
const int kGroupTitleEdges = 2 * 8;

// The size of the text drawn in the font, wrapped at nWidth when bWrap.
SIZE Measure(HFONT hFont, const std::string& text, int nWidth, bool bWrap)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = { 0, 0, nWidth, 0 };
    ::DrawTextA(hdc, text.c_str(), -1, &rc, DT_CALCRECT | DT_EXPANDTABS | (bWrap ? DT_WORDBREAK : DT_SINGLELINE));
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return SIZE{ rc.right - rc.left, rc.bottom - rc.top };
}

// The face the system gives for the font.
std::string FaceOf(HFONT hFont)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(hdc, sizeof face, face);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return face;
}

// The font the template names, as Windows would make it: what this machine has under that
// name for the dialog's own font size.
HFONT WindowsFontLike(HFONT hFont, const char* pszFace)
{
    LOGFONTA lf = {};
    ::GetObjectA(hFont, sizeof lf, &lf);
    lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}

struct Fault
{
    std::string text;
    std::string what;
};

// The push buttons of the program's dialogs that get no icon: a browse button of three dots.
bool IsPlainButton(HWND hButton)
{
    return TextOf(hButton) == "...";
}

// Shown with its dialog (the dialogs here are made hidden).
bool Shown(HWND h)
{
    return (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Measures one control; a fault when its text does not fit. Push buttons of the program's
// dialogs are styled buttons with an icon; those of a box built in memory are plain.
bool CheckControl(HWND hCtrl, bool bStyledButtons, Fault& fault)
{
    const std::string text = TextOf(hCtrl);
    if (text.empty() || !Shown(hCtrl))
        return true;
    const DWORD dwStyle = (DWORD)::GetWindowLongA(hCtrl, GWL_STYLE);
    const std::string cls = ClassOf(hCtrl);
    RECT rc;
    ::GetClientRect(hCtrl, &rc);
    const int cx = rc.right, cy = rc.bottom;
    HFONT hFont = (HFONT)::SendMessageA(hCtrl, WM_GETFONT, 0, 0);
    int nRoom = cx;
    bool bWrap = false, bCheckHeight = true;
    const char* pszKind = nullptr;
    if (lstrcmpiA(cls.c_str(), "Static") == 0) {
        const DWORD dwType = dwStyle & SS_TYPEMASK;
        if (dwType != SS_LEFT && dwType != SS_CENTER && dwType != SS_RIGHT && dwType != SS_SIMPLE &&
            dwType != SS_LEFTNOWORDWRAP)
            return true;
        bWrap = dwType == SS_LEFT || dwType == SS_CENTER || dwType == SS_RIGHT;
        pszKind = "label";
    } else if (lstrcmpiA(cls.c_str(), "Button") == 0) {
        const DWORD dwType = dwStyle & BS_TYPEMASK;
        if (dwStyle & (BS_ICON | BS_BITMAP))
            return true;
        if (dwType == BS_GROUPBOX) {
            nRoom = cx - kGroupTitleEdges;
            bCheckHeight = false;
            pszKind = "group title";
        } else if ((dwType == BS_CHECKBOX || dwType == BS_AUTOCHECKBOX || dwType == BS_3STATE ||
                    dwType == BS_AUTO3STATE || dwType == BS_RADIOBUTTON || dwType == BS_AUTORADIOBUTTON) &&
                   !(dwStyle & BS_PUSHLIKE)) {
            nRoom = cx - kCheckRoom;
            bWrap = (dwStyle & BS_MULTILINE) != 0;
            pszKind = "check box";
        } else {
            // A push-like check box keeps its plain look; so do the buttons the program gives no icon.
            const bool bIcon = bStyledButtons && !(dwStyle & BS_PUSHLIKE) && !IsPlainButton(hCtrl);
            nRoom = cx - (bIcon ? kIconRoom : 0) - kButtonEdges;
            pszKind = "button";
        }
    } else {
        return true;
    }
    const SIZE size = Measure(hFont, text, nRoom, bWrap);
    if (size.cx <= nRoom && (!bCheckHeight || size.cy <= cy))
        return true;
    std::ostringstream what;
    what << pszKind << " of " << nRoom << " x " << cy << " pixels needs " << Measure(hFont, text, 0, false).cx
         << " in one line (" << FaceOf(hFont) << ")";
    if (HFONT hWindows = WindowsFontLike(hFont, "MS Sans Serif")) {
        what << ", " << Measure(hWindows, text, 0, false).cx << " in " << FaceOf(hWindows);
        ::DeleteObject(hWindows);
    }
    fault = { text, what.str() };
    return false;
}

// Frames and group boxes enclose other controls; an up-down control sits on its buddy.
bool IsFrameOrGroup(HWND h)
{
    const DWORD dwStyle = (DWORD)::GetWindowLongA(h, GWL_STYLE);
    const std::string cls = ClassOf(h);
    if (lstrcmpiA(cls.c_str(), UPDOWN_CLASSA) == 0)
        return true;
    if (lstrcmpiA(cls.c_str(), "Button") == 0)
        return (dwStyle & BS_TYPEMASK) == BS_GROUPBOX;
    if (lstrcmpiA(cls.c_str(), "Static") == 0) {
        const DWORD dwType = dwStyle & SS_TYPEMASK;
        return (dwType >= SS_BLACKRECT && dwType <= SS_WHITEFRAME) || dwType >= SS_ETCHEDHORZ;
    }
    return false;
}

// What does not fit in a dialog that is up.
std::vector<std::string> FaultsOfWindow(HWND hDlg, bool bStyledButtons)
{
    std::vector<std::string> faults;
    std::vector<HWND> controls;
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        controls.push_back(h);
    for (HWND h : controls) {
        Fault fault;
        if (!CheckControl(h, bStyledButtons, fault))
            faults.push_back("\"" + fault.text + "\" " + fault.what);
    }
    // Controls that are shown side by side must not cover each other.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            HWND a = controls[i], b = controls[j];
            if (!Shown(a) || !Shown(b) || IsFrameOrGroup(a) || IsFrameOrGroup(b))
                continue;
            RECT ra, rb, both;
            ::GetWindowRect(a, &ra);
            ::GetWindowRect(b, &rb);
            if (::IntersectRect(&both, &ra, &rb))
                faults.push_back("\"" + TextOf(a) + "\" (" + std::to_string(::GetDlgCtrlID(a)) + ", " + ClassOf(a) +
                                 ") overlaps \"" + TextOf(b) + "\" (" + std::to_string(::GetDlgCtrlID(b)) + ", " +
                                 ClassOf(b) + ")");
        }
    return faults;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A copy of the template that is made even where one of its controls cannot be.
std::vector<BYTE> TemplateThatNeverFails(const void* pData, DWORD nSize)
{
    std::vector<BYTE> bytes((const BYTE*)pData, (const BYTE*)pData + nSize);
    const bool bExtended = nSize > 4 && *(const WORD*)(bytes.data() + 2) == 0xFFFF;
    DWORD* pStyle = (DWORD*)(bytes.data() + (bExtended ? 12 : 0));
    *pStyle = (*pStyle | DS_NOFAILCREATE) & ~WS_VISIBLE;
    return bytes;
}

BOOL CALLBACK CollectDialog(HMODULE, LPCSTR, LPSTR pszName, LONG_PTR lParam)
{
    reinterpret_cast<std::vector<ULONG_PTR>*>(lParam)->push_back((ULONG_PTR)pszName);
    return TRUE;
}

class DialogTextFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_HOTKEY_CLASS };
        ::InitCommonControlsEx(&icc);
        m_hRichEdit = ::LoadLibraryA("msftedit.dll");
        const std::string strExe = (const char*)GetAppFolder() + std::string("..\\") + VELMORA_EXE_NAME;
        m_hProgram = ::LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(m_hProgram) << strExe;
        m_hOwner = ::CreateWindowExA(0, "Static", "owner", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hOwner);
        if (m_hProgram)
            ::FreeLibrary(m_hProgram);
        if (m_hRichEdit)
            ::FreeLibrary(m_hRichEdit);
    }

    // Makes the dialog of the template and returns what does not fit in it.
    std::vector<std::string> FaultsOf(ULONG_PTR nId)
    {
        std::vector<std::string> faults;
        HRSRC hRes = ::FindResourceA(m_hProgram, (LPCSTR)nId, (LPCSTR)RT_DIALOG);
        if (!hRes)
            return { "no template" };
        std::vector<BYTE> bytes = TemplateThatNeverFails(::LockResource(::LoadResource(m_hProgram, hRes)),
                                                          ::SizeofResource(m_hProgram, hRes));
        HWND hDlg = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), (LPCDLGTEMPLATEA)bytes.data(),
                                                 m_hOwner, PlainDialogProc, 0);
        if (!hDlg)
            return { "the dialog cannot be made" };
        faults = FaultsOfWindow(hDlg, true);
        ::DestroyWindow(hDlg);
        return faults;
    }

    HMODULE m_hProgram = nullptr;
    HMODULE m_hRichEdit = nullptr;
    HWND m_hOwner = nullptr;
};

TEST_F(DialogTextFit, EveryTextOfEveryDialogTemplateFitsItsControl)
{
    std::vector<ULONG_PTR> ids;
    ::EnumResourceNamesA(m_hProgram, (LPCSTR)RT_DIALOG, CollectDialog, (LONG_PTR)&ids);
    ASSERT_GT(ids.size(), 50u);
    for (ULONG_PTR nId : ids) {
        ASSERT_TRUE(IS_INTRESOURCE(nId));
        for (const std::string& fault : FaultsOf(nId))
            ADD_FAILURE() << "dialog " << nId << ": " << fault;
    }
}

}  // namespace

TEST_F(DialogTextFit, EveryTextOfTheMessageBoxBuiltInMemoryFitsItsControl)
{
    const struct { UINT uFlags; const char* text; } boxes[] = {
        { MB_YESNO | MB_ICONQUESTION | MB_DONT_ASK_AGAIN, "Are you sure to delete all external tools ?" },
        { MB_OK | MB_ICONINFORMATION | MB_DONT_TELL_AGAIN, "Please select a external tool" },
        { MB_ABORTRETRYIGNORE | MB_ICONWARNING, "A longer question that the box has to wrap over more than one "
                                                "line of its text, so that it grows in height as it lays itself out" },
    };
    for (const auto& box : boxes) {
        std::vector<std::string> faults;
        DialogDriver driver([&](HWND hDlg) {
            faults = FaultsOfWindow(hDlg, false);
            for (int nId : { IDNO, IDOK, IDABORT })
                if (::GetDlgItem(hDlg, nId)) {
                    ClickButton(hDlg, nId);
                    break;
                }
        });
        MessageBoxWithCheck(nullptr, box.text, "Question", box.uFlags, 0);
        EXPECT_TRUE(DialogDriver::Acted());
        for (const std::string& fault : faults)
            ADD_FAILURE() << box.text << ": " << fault;
    }
}
