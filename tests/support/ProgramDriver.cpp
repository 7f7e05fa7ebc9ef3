#include "ProgramDriver.h"
#include <richedit.h>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include "RealInput.h"
#include "ScreenText.h"
#include "TempFolder.h"
#include "app/FolderHelpers.h"
#include "scilexer/ScintillaMessages.h"

std::string ClassOf(HWND h)
{
    char sz[64] = {};
    ::GetClassNameA(h, sz, sizeof sz);
    return sz;
}

std::string TextOf(HWND h)
{
    char sz[4096] = {};
    ::SendMessageTimeoutA(h, WM_GETTEXT, sizeof sz, (LPARAM)sz, SMTO_ABORTIFHUNG, 5000, nullptr);
    return sz;
}

RemoteBuffer::RemoteBuffer(HANDLE hProcess, size_t nBytes) : m_hProcess(hProcess)
{
    m_p = ::VirtualAllocEx(hProcess, nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() { ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE); }

void RemoteBuffer::Write(const void* pData, size_t n, size_t nOffset) const
{
    ::WriteProcessMemory(m_hProcess, At(nOffset), pData, n, nullptr);
}

void RemoteBuffer::Read(void* pData, size_t n, size_t nOffset) const
{
    ::ReadProcessMemory(m_hProcess, At(nOffset), pData, n, nullptr);
}

// ---- real input ----

namespace UserInput
{
namespace
{
// The thread of a window of another process, which the input now queued goes to.
HWND OtherProcessWindow(HWND h)
{
    DWORD dwProcess = 0;
    return h && ::GetWindowThreadProcessId(h, &dwProcess) && dwProcess != ::GetCurrentProcessId() ? h : nullptr;
}

void Send(std::vector<INPUT>& inputs)
{
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    WaitUntilTaken();
    ::Sleep(30);
}

std::vector<INPUT> KeyChord(WORD vk, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> inputs;
    for (WORD m : modifiers)
        inputs.push_back(KeyEvent(m, false));
    inputs.push_back(KeyEvent(vk, false));
    inputs.push_back(KeyEvent(vk, true));
    for (auto it = modifiers.end(); it != modifiers.begin();)
        inputs.push_back(KeyEvent(*--it, true));
    return inputs;
}

INPUT UnicodeEvent(wchar_t wc, bool bUp)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = wc;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (bUp ? KEYEVENTF_KEYUP : 0);
    return in;
}

// A button going down or up at a point of the screen. Under Wine not every move moves the X
// pointer, and a window mapped or unmapped (a box closing) makes the program's X connection
// report where the X pointer is, which moves the pointer back there: a press without a point of
// its own would land there.
INPUT ButtonEvent(POINT ptScreen, DWORD dwButton)
{
    INPUT in = MouseMoveEvent(ptScreen);
    in.mi.dwFlags |= dwButton;
    return in;
}

void ButtonAt(POINT ptScreen, DWORD dwButton)
{
    std::vector<INPUT> inputs{ ButtonEvent(ptScreen, dwButton) };
    Send(inputs);
}
}

// Waits until the threads that the queued input goes to (the one in front for keys, the one under
// the pointer for the mouse) have taken it. A message sent to a thread is answered when the
// thread next looks at its queue; one sent after that look is answered only once what the thread
// took then (the input, which may have waited behind the first) has been handled or has started a
// loop of its own. So two round trips. A thread still busy after a while is in a long step of its
// own (a save that waits for a file, say), which a test may have to act on meanwhile: the wait
// ends there, as a user's next key would not wait either.
void WaitUntilTaken()
{
    const DWORD kBusyMs = 2000, dwStart = ::GetTickCount();
    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    HWND windows[] = { OtherProcessWindow(::GetForegroundWindow()), OtherProcessWindow(::WindowFromPoint(ptCursor)) };
    if (windows[1] && ::GetWindowThreadProcessId(windows[1], nullptr) == ::GetWindowThreadProcessId(windows[0], nullptr))
        windows[1] = nullptr;  // one thread, asked once a trip
    for (int nTrip = 0; nTrip < 2; ++nTrip)
        for (HWND h : windows) {
            const DWORD dwSpent = ::GetTickCount() - dwStart;
            if (h && dwSpent < kBusyMs)
                ::SendMessageTimeoutA(h, WM_NULL, 0, 0, SMTO_NORMAL, kBusyMs - dwSpent, nullptr);
        }
}

void MoveTo(POINT ptScreen)
{
    std::vector<INPUT> inputs{ MouseMoveEvent(ptScreen) };
    Send(inputs);
}

void Click(POINT ptScreen, bool bRight)
{
    MoveTo(ptScreen);
    ButtonAt(ptScreen, bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    ButtonAt(ptScreen, bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    ::Sleep(100);
}

void DoubleClick(POINT ptScreen)
{
    MoveTo(ptScreen);
    // queued at once, so that the clicks stay within the double-click time however long the
    // program takes for the first
    std::vector<INPUT> inputs;
    for (int i = 0; i < 2; ++i)
        for (DWORD dwFlags : { MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP })
            inputs.push_back(ButtonEvent(ptScreen, dwFlags));
    Send(inputs);
    ::Sleep(100);
}

// A press goes to the window holding the capture when the press is queued: a drag in another
// process starts once that process has let go of the drag before (its button-up taken).
void WaitForCaptureReleased(POINT pt)
{
    DWORD dwProcess = 0;
    DWORD dwThread = ::GetWindowThreadProcessId(::WindowFromPoint(pt), &dwProcess);
    if (!dwThread || dwProcess == ::GetCurrentProcessId())
        return;
    WaitFor([dwThread] {
        GUITHREADINFO info = { sizeof(info) };
        return ::GetGUIThreadInfo(dwThread, &info) && !info.hwndCapture;
    });
}

void PressAndMove(POINT ptFrom, POINT ptTo)
{
    WaitForCaptureReleased(ptFrom);
    MoveTo(ptFrom);
    ButtonAt(ptFrom, MOUSEEVENTF_LEFTDOWN);
    const int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        MoveTo(POINT{ ptFrom.x + (ptTo.x - ptFrom.x) * i / kSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / kSteps });
}

void Release(POINT ptScreen)
{
    ButtonAt(ptScreen, MOUSEEVENTF_LEFTUP);
}

void Drag(POINT ptFrom, POINT ptTo, std::initializer_list<WORD> held)
{
    PressAndMove(ptFrom, ptTo);
    // the keys go down once the mouse has stopped: Wine takes the modifiers of each pointer move from X
    std::vector<INPUT> keys;
    for (WORD vk : held)
        keys.push_back(KeyEvent(vk, false));
    if (!keys.empty())
        Send(keys);
    Release(ptTo);
    keys.clear();
    for (auto it = held.end(); it != held.begin();)
        keys.push_back(KeyEvent(*--it, true));
    if (!keys.empty())
        Send(keys);
    ::Sleep(100);
}

void Key(WORD vk, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> inputs = KeyChord(vk, modifiers);
    Send(inputs);
    ::Sleep(70);
}

void QueueKey(WORD vk, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> inputs = KeyChord(vk, modifiers);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void Type(const std::string& text)
{
    for (char c : text) {
        wchar_t wc = 0;
        ::MultiByteToWideChar(CP_ACP, 0, &c, 1, &wc, 1);
        std::vector<INPUT> inputs{ UnicodeEvent(wc, false), UnicodeEvent(wc, true) };
        Send(inputs);
    }
    ::Sleep(70);
}
}

// ---- the program ----

void ProgramDriver::Kill()
{
    if (m_pi.hProcess) {
        if (Running())
            ::TerminateProcess(m_pi.hProcess, 1);
        ::WaitForSingleObject(m_pi.hProcess, kStateLimitMs);
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
    }
    m_pi = PROCESS_INFORMATION{};
    m_hMain = nullptr;
}

bool ProgramDriver::Start(const std::string& strFolder, const std::string& strArgs, bool bWaitForFrame)
{
    std::string cmd = "\"" + strFolder + VELMORA_EXE_NAME + "\" " + strArgs;
    STARTUPINFOA si = { sizeof(si) };
    Kill();
    if (!::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, strFolder.c_str(), &si, &m_pi)) {
        DWORD dwError = ::GetLastError();
        fprintf(stderr, "CreateProcess %s: error %lu, %s exists: %d\n", cmd.c_str(), dwError,
                (strFolder + VELMORA_EXE_NAME).c_str(),
                ::GetFileAttributesA((strFolder + VELMORA_EXE_NAME).c_str()) != INVALID_FILE_ATTRIBUTES);
        return false;
    }
    ::WaitForInputIdle(m_pi.hProcess, kStateLimitMs);
    if (!bWaitForFrame)
        return true;
    return WaitFor([this] {
        m_hMain = TopWindow("");
        return m_hMain && Tree() && View() && !TopWindow("#32770");
    });
}

bool ProgramDriver::Running() const
{
    return m_pi.hProcess && ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

int ProgramDriver::Close()
{
    if (Frame())
        ::PostMessageA(Frame(), WM_CLOSE, 0, 0);
    return WaitForExit();
}

int ProgramDriver::WaitForExit(int nMs) const
{
    if (::WaitForSingleObject(m_pi.hProcess, nMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 99;
    ::GetExitCodeProcess(m_pi.hProcess, &code);
    return (int)code;
}

HWND ProgramDriver::TopWindow(const char* pszClass) const
{
    struct Search { DWORD pid; const char* pszClass; HWND found; } s = { m_pi.dwProcessId, pszClass, nullptr };
    ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid != s->pid || !::IsWindowVisible(h))
            return TRUE;
        if (*s->pszClass ? ClassOf(h) == s->pszClass : !::GetWindow(h, GW_OWNER) && ClassOf(h) != "#32770") {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&s);
    return s.found;
}

HWND DescendantWithId(HWND hParent, int nId)
{
    std::pair<int, HWND> search(nId, nullptr);
    ::EnumChildWindows(hParent, [](HWND h, LPARAM l) -> BOOL {
        auto* p = reinterpret_cast<std::pair<int, HWND>*>(l);
        if (::GetDlgCtrlID(h) != p->first)
            return TRUE;
        p->second = h;
        return FALSE;
    }, (LPARAM)&search);
    return search.second;
}

// The rows of text a grid shows, top to bottom: the vertical middle of each band of lines
// whose pixels in the first column differ from the line's own background, read from the screen.
std::vector<int> TextRowsOnScreen(HWND hGrid)
{
    RECT rc;
    ::GetClientRect(hGrid, &rc);
    POINT origin = { 0, 0 };
    ::ClientToScreen(hGrid, &origin);
    const int cx = rc.right < 90 ? rc.right : 90, cy = rc.bottom;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, origin.x, origin.y, SRCCOPY);
    auto Distance = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
    };
    std::vector<int> rows;
    int nBandTop = -1;
    for (int y = 0; y <= cy; ++y) {
        int nInk = 0;
        COLORREF clrBack = y < cy ? ::GetPixel(hMem, 2, y) : 0;
        for (int x = 3; y < cy && x < cx; ++x)
            if (Distance(::GetPixel(hMem, x, y), clrBack) > 150)
                ++nInk;
        if (nInk >= 2 && nBandTop < 0)
            nBandTop = y;
        else if (nInk < 2 && nBandTop >= 0) {
            if (y - nBandTop >= 4)  // text, not a line
                rows.push_back((nBandTop + y) / 2);
            nBandTop = -1;
        }
    }
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return rows;
}

HWND ProgramDriver::Child(const char* pszClass, int nId) const
{
    struct Search { const char* pszClass; int nId; HWND found; } s = { pszClass, nId, nullptr };
    ::EnumChildWindows(Frame(), [](HWND h, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        if (_stricmp(ClassOf(h).c_str(), s->pszClass) == 0 && (s->nId < 0 || ::GetDlgCtrlID(h) == s->nId)) {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&s);
    return s.found;
}

HWND ProgramDriver::Frame() const
{
    if (!m_hMain || !::IsWindow(m_hMain))
        m_hMain = TopWindow("");
    return m_hMain;
}

HWND ProgramDriver::View() const
{
    HWND h = ::GetDlgItem(Frame(), kPaneView);
    if (!h || _stricmp(ClassOf(h).c_str(), "RICHEDIT50W") == 0)
        return h;
    return ::FindWindowExA(h, nullptr, "RICHEDIT50W", nullptr);  // a view that edits in a child
}

HWND ProgramDriver::Focus() const
{
    GUITHREADINFO info = { sizeof(info) };
    ::GetGUIThreadInfo(m_pi.dwThreadId, &info);
    return info.hwndFocus;
}

std::string ProgramDriver::ItemText(HTREEITEM hItem, HWND hTree) const
{
    RemoteBuffer buffer(m_pi.hProcess, sizeof(TVITEMA) + 256);
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = buffer.At(sizeof(TVITEMA));
    item.cchTextMax = 256;
    buffer.Write(&item, sizeof item);
    ::SendMessageA(hTree ? hTree : Tree(), TVM_GETITEMA, 0, (LPARAM)buffer.At(0));
    char sz[256] = {};
    buffer.Read(sz, sizeof sz - 1, sizeof(TVITEMA));
    return sz;
}

std::vector<std::string> ProgramDriver::TopLevelNames() const
{
    std::vector<std::string> names;
    for (HTREEITEM h = TreeView_GetRoot(Tree()); h; h = TreeView_GetNextSibling(Tree(), h))
        names.push_back(ItemText(h));
    return names;
}

HTREEITEM ProgramDriver::TopLevelItem(int nIndex) const
{
    HTREEITEM h = TreeView_GetRoot(Tree());
    while (h && nIndex-- > 0)
        h = TreeView_GetNextSibling(Tree(), h);
    return h;
}

HTREEITEM ProgramDriver::TopLevelItemNamed(const std::string& strName) const
{
    HTREEITEM h = TreeView_GetRoot(Tree());
    while (h && ItemText(h) != strName)
        h = TreeView_GetNextSibling(Tree(), h);
    return h;
}

HTREEITEM ProgramDriver::Selection() const { return TreeView_GetSelection(Tree()); }

std::string ProgramDriver::EditorText(HWND hEditor) const
{
    int nLength = (int)::SendMessageA(hEditor, SCI_GETTEXTLENGTH, 0, 0);
    RemoteBuffer buffer(m_pi.hProcess, nLength + 1);
    ::SendMessageA(hEditor, SCI_GETTEXT, nLength + 1, (LPARAM)buffer.At(0));
    std::string text(nLength, '\0');
    buffer.Read(&text[0], nLength);
    return text;
}

std::string ProgramDriver::StatusPane(int nPane) const
{
    RemoteBuffer buffer(m_pi.hProcess, 256);
    ::SendMessageA(Child(STATUSCLASSNAMEA), SB_GETTEXTA, nPane, (LPARAM)buffer.At(0));
    char sz[256] = {};
    buffer.Read(sz, sizeof sz - 1);
    return sz;
}

bool ProgramDriver::StatusPaneShows(int nPane, const std::string& text) const
{
    HWND hStatus = Child(STATUSCLASSNAMEA);
    RemoteBuffer buffer(m_pi.hProcess, sizeof(RECT));
    if (StatusPane(nPane) != text || !::SendMessageA(hStatus, SB_GETRECT, nPane, (LPARAM)buffer.At(0)))
        return false;
    RECT rc = {};
    buffer.Read(&rc, sizeof rc);
    return ScreenShowsText(hStatus, rc, text, (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

std::string ProgramDriver::BoxText() const
{
    HWND hBox = TopWindow("#32770");
    if (!hBox)
        return "no box";
    std::string text = TextOf(hBox);
    ::EnumChildWindows(hBox, [](HWND h, LPARAM l) -> BOOL {
        *reinterpret_cast<std::string*>(l) += " | " + TextOf(h);
        return TRUE;
    }, (LPARAM)&text);
    return text;
}

bool ProgramDriver::BoxShows(const std::string& text) const
{
    HWND hBox = TopWindow("#32770");
    for (HWND h = hBox ? ::FindWindowExA(hBox, nullptr, "Static", nullptr) : nullptr; h;
         h = ::FindWindowExA(hBox, h, "Static", nullptr)) {
        if (TextOf(h) != text)
            continue;
        HFONT hFont = CreateMetricsFont(&NONCLIENTMETRICSA::lfMessageFont);
        RECT rc;
        ::GetClientRect(h, &rc);
        // word by word and line by line, a path part by part: a long text wraps in the box, after a hyphen too
        bool bShown = true;
        for (size_t nStart = 0; bShown && nStart < text.size();) {
            size_t nEnd = text.find_first_of(" \\-\n", nStart);
            if (nEnd == std::string::npos)
                nEnd = text.size();
            if (nEnd > nStart)
                bShown = ScreenShowsText(h, rc, text.substr(nStart, nEnd - nStart), hFont);
            nStart = nEnd + 1;
        }
        ::DeleteObject(hFont);
        return bShown;
    }
    return false;
}

CHARFORMATA ProgramDriver::ViewCharFormat() const
{
    RemoteBuffer buffer(m_pi.hProcess, sizeof(CHARFORMATA));
    CHARFORMATA cf = {};
    cf.cbSize = sizeof cf;
    buffer.Write(&cf, sizeof cf);
    ::SendMessageA(View(), EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)buffer.At(0));
    buffer.Read(&cf, sizeof cf);
    return cf;
}

bool ProgramDriver::MenuItemEnabled(UINT nPos, UINT nId) const
{
    HMENU hMenu = ::GetSubMenu(::GetMenu(Frame()), (int)nPos);
    MENUITEMINFOA info = { sizeof(info) };
    info.fMask = MIIM_STATE;
    return hMenu && ::GetMenuItemInfoA(hMenu, nId, FALSE, &info) && !(info.fState & MFS_DISABLED);
}

bool ProgramDriver::Activate() const
{
    ::SetForegroundWindow(Frame());
    // the program's thread has made the frame its active window: a box it hid a moment ago (Wine
    // waits up to 2 s for the hidden window's unmapping) holds the keys until then
    if (!WaitFor([this] {
            GUITHREADINFO info = { sizeof(info) };
            return ::GetForegroundWindow() == Frame() && ::GetGUIThreadInfo(m_pi.dwThreadId, &info) &&
                   info.hwndActive == Frame() && info.hwndFocus && ::IsWindowVisible(info.hwndFocus);
        }))
        return false;
    // the program's thread has taken the change of focus (and the key state it brings with it)
    // before the next key comes
    UserInput::WaitUntilTaken();
    return true;
}

bool ProgramDriver::OpenMenu(WORD wLetter) const
{
    if (!Activate())
        return false;
    UserInput::Key(wLetter, { VK_MENU });
    return WaitFor([this] { return TopWindow("#32768") != nullptr; });
}

bool ProgramDriver::EnterInBox(const std::string& text) const
{
    if (!WaitFor([this] {
            HWND hBox = TopWindow("#32770"), hFocus = Focus();
            return hBox && hFocus && ::IsChild(hBox, hFocus) && ClassOf(hFocus) == "Edit";
        }))
        return false;
    UserInput::Type(text);
    UserInput::Key(VK_RETURN);
    return true;
}

std::string ProgramDriver::Seen() const
{
    if (!Running())
        return "the program has ended with " + std::to_string(WaitForExit(0));
    HWND hFront = ::GetForegroundWindow();
    return "in front: " + ClassOf(hFront) + " \"" + TextOf(hFront) + "\", focus: " + ClassOf(Focus()) +
           (TopWindow("#32768") ? ", a menu open" : "") + ", box: " + BoxText();
}

void ProgramDriver::ClickWindow(HWND h, POINT ptClient, bool bRight) const
{
    ::ClientToScreen(h, &ptClient);
    UserInput::Click(ptClient, bRight);
}

void ProgramDriver::ClickCenter(HWND h) const
{
    RECT rc;
    ::GetClientRect(h, &rc);
    ClickWindow(h, POINT{ rc.right / 2, rc.bottom / 2 });
}

bool ProgramDriver::ItemRect(HTREEITEM hItem, RECT& rc, HWND hTree) const
{
    RemoteBuffer buffer(m_pi.hProcess, sizeof(RECT));
    *reinterpret_cast<HTREEITEM*>(&rc) = hItem;
    buffer.Write(&rc, sizeof rc);
    if (!::SendMessageA(hTree ? hTree : Tree(), TVM_GETITEMRECT, TRUE, (LPARAM)buffer.At(0)))
        return false;
    buffer.Read(&rc, sizeof rc);
    return true;
}

void ProgramDriver::ClickItem(HTREEITEM hItem, HWND hTree) const
{
    hTree = hTree ? hTree : Tree();
    RECT rc;
    if (!ItemRect(hItem, rc, hTree))
        return;
    POINT pt = { (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 };
    // a click on the name of the item selected already starts renaming it once the double-click
    // time has passed: that one is clicked on its picture
    if (hItem == (HTREEITEM)::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0) &&
        ::SendMessageA(hTree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0))
        pt.x = rc.left - 8;
    ClickWindow(hTree, pt);
}

// ---- the program's folder ----

namespace
{
const char kProductKey[] = "Software\\Velmora\\Velmora";

// The bar layout a closing program leaves in the registry ("MainT-..."), so that each program starts
// with the bars where its creation puts them.
void DeleteSavedBarState()
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ | KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        if (::RegEnumKeyExA(hKey, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (strncmp(name, "MainT-", 6) == 0)
            names.push_back(name);
    }
    for (const std::string& key : names)
        ::RegDeleteKeyA(hKey, key.c_str());
    ::RegCloseKey(hKey);
}
}

ProgramFolder::ProgramFolder(const std::string& strName)
{
    m_strFolder = (const char*)GetAppFolder() + strName + "\\";
    DeleteFiles();
    ::CreateDirectoryA(m_strFolder.c_str(), nullptr);
    std::string strExe = (const char*)GetAppFolder() + std::string("..\\") + VELMORA_EXE_NAME;
    std::string strDll = (const char*)GetAppFolder() + std::string("scilexer.dll");  // shipped beside the program
    // A program of the previous test may still hold its files for a moment after it ended.
    WaitFor([&] {
        return ::CopyFileA(strExe.c_str(), (m_strFolder + VELMORA_EXE_NAME).c_str(), FALSE) &&
               ::CopyFileA(strDll.c_str(), (m_strFolder + "scilexer.dll").c_str(), FALSE);
    });
    std::string ini = m_strFolder + "VlmSettings.ini";
    const char* presets[][2] = {
        { "bSetDef", "1" }, { "iDefType", "2" },         // new notes are rich text, without asking
        { "m_bMinimizeByClose", "0" },                   // closing ends the program
        { "m_bAllowOneInstance", "0" },
        { "m_bMinimizeAtStart", "0" },
        { "DelNode", "1" }, { "AllChild", "1" }, { "DelPage", "1" }, { "OnNodeSetpassword", "1" },
        { "OnNotesColorReset", "1" },
    };
    for (auto& p : presets)
        ::WritePrivateProfileStringA("Settings", p[0], p[1], ini.c_str());
    ::WritePrivateProfileStringA("Tip", "StartUp", "1", ini.c_str());  // no tip of the day
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List");
    DeleteSavedBarState();
}

ProgramFolder::~ProgramFolder()
{
    DeleteFiles();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List");
    DeleteSavedBarState();
}

void ProgramFolder::DeleteFiles()
{
    TempFolder::Remove(m_strFolder.substr(0, m_strFolder.size() - 1));
}

HWND ProgramDriver::Window(const std::string& strTitle) const
{
    struct Search
    {
        DWORD dwProcess;
        std::string title;
        HWND hFound;
    } search = { m_pi.dwProcessId, strTitle, nullptr };
    ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
        Search* s = reinterpret_cast<Search*>(l);
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(h, &dwProcess);
        if (dwProcess == s->dwProcess && ::IsWindowVisible(h) && TextOf(h) == s->title) {
            s->hFound = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&search);
    return search.hFound;
}

HWND ProgramDriver::WaitForWindow(const std::string& strTitle) const
{
    HWND h = nullptr;
    WaitFor([&] { return (h = Window(strTitle)) != nullptr; });
    return h;
}
