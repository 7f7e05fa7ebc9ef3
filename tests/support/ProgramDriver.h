// Velmora.exe as its own process in a program folder of its own, seen and driven from
// outside: windows are read with messages whose pointers point into the program's memory,
// and the user's part is played with real input (SendInput) at places read from the windows.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <functional>
#include <string>
#include <vector>
#include "StateWait.h"

std::string ClassOf(HWND h);
std::string TextOf(HWND h);
// The first window below hParent, at any depth, with the control id nId.
HWND DescendantWithId(HWND hParent, int nId);
// The rows of text a grid shows, top to bottom, as client y of their middles, read from the screen.
std::vector<int> TextRowsOnScreen(HWND hGrid);

// Memory inside another process, for the messages whose pointers the system does not carry across.
class RemoteBuffer
{
public:
    RemoteBuffer(HANDLE hProcess, size_t nBytes);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    char* At(size_t nOffset) const { return static_cast<char*>(m_p) + nOffset; }
    void Write(const void* pData, size_t n, size_t nOffset = 0) const;
    void Read(void* pData, size_t n, size_t nOffset = 0) const;

private:
    HANDLE m_hProcess;
    void* m_p;
};

// The keyboard and the mouse, as the system's input queue receives them. Each event is given
// once the program's thread has taken the one before, however busy the machine is.
namespace UserInput
{
// Waits until the program's threads in front and under the pointer have taken what was queued for
// them and finished the step it started (or are busy with a long one of their own).
void WaitUntilTaken();
// The mouse moves to the point, no button held; a click moves there first so that it lands where aimed.
void MoveTo(POINT ptScreen);
void Click(POINT ptScreen, bool bRight = false);
void DoubleClick(POINT ptScreen);
// The left button pressed at one point and moved in steps to another, still held; Release lets it
// go at the point it was moved to.
void PressAndMove(POINT ptFrom, POINT ptTo);
void Release(POINT ptScreen);
// A drag with the left button from one point to another, keys (Ctrl) held from its end to the drop.
void Drag(POINT ptFrom, POINT ptTo, std::initializer_list<WORD> held = {});
// A key with modifiers, pressed and released: Key(VK_F2), Key('A', {VK_CONTROL}).
void Key(WORD vk, std::initializer_list<WORD> modifiers = {});
// The same, queued only: for a test that acts on the program while the step the key starts runs.
void QueueKey(WORD vk, std::initializer_list<WORD> modifiers = {});
// Characters as a keyboard would type them (Unicode key events).
void Type(const std::string& text);
}

class ProgramDriver
{
public:
    static const int kTreeId = 1002;
    static const int kPaneView = 0xE900;  // the view's pane id

    ProgramDriver() = default;
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;
    ~ProgramDriver() { Kill(); }

    // Starts the program in strFolder; waits for the frame with its tree and view unless told not to.
    bool Start(const std::string& strFolder, const std::string& strArgs, bool bWaitForFrame = true);
    bool Running() const;
    // Ends the process at once, as a test ends it; the driver can start the program again.
    void Kill();
    // Posts the close and waits for the end; the exit code, or -1 when it does not end.
    int Close();
    // Waits for the process to end by itself; its exit code, or -1.
    int WaitForExit(int nMs = kStateLimitMs) const;
    // What the user sees of the program now, for a test that gives up: the window in front,
    // the box's texts, an open menu.
    std::string Seen() const;

    // A visible window of the program without an owner (the frame) or of the class.
    HWND TopWindow(const char* pszClass) const;
    // A visible top-level window of the program with that title; WaitForWindow waits for it.
    HWND Window(const std::string& strTitle) const;
    HWND WaitForWindow(const std::string& strTitle) const;
    HWND Child(const char* pszClass, int nId = -1) const;
    HWND Tree() const { return Child(WC_TREEVIEWA, kTreeId); }
    // The rich edit of the note view in the right pane: the view, or its rich edit child.
    HWND View() const;
    HWND Focus() const;
    // The main window, found again once it has changed.
    HWND Frame() const;

    // Items of the note tree, or of another tree view of the program when hTree is given.
    std::string ItemText(HTREEITEM hItem, HWND hTree = nullptr) const;
    std::vector<std::string> TopLevelNames() const;
    HTREEITEM TopLevelItem(int nIndex) const;
    // The first top-level item with that text; NULL when none has it.
    HTREEITEM TopLevelItemNamed(const std::string& strName) const;
    HTREEITEM Selection() const;
    std::string StatusPane(int nPane) const;
    // The pane's text is exactly the text, and the screen shows it there in the status bar's font.
    bool StatusPaneShows(int nPane, const std::string& text) const;
    std::string ViewText() const { return View() ? TextOf(View()) : std::string("<no view>"); }
    // The text of a plain-text note's editor (the "Scintilla" window).
    std::string EditorText(HWND hEditor) const;
    // The text and child texts of the box (or dialog) in front, "no box" when there is none.
    std::string BoxText() const;
    // A static text of the box in front is exactly the text, and the screen shows each of its words
    // (and each part of a path) there in the message font.
    bool BoxShows(const std::string& text) const;
    // The selection's character format in the view.
    CHARFORMATA ViewCharFormat() const;
    bool MenuItemEnabled(UINT nPos, UINT nId) const;

    // Real input at what the user sees.
    // Brings the main window to the front; false when it does not come.
    bool Activate() const;
    // Alt with the menu's letter, once the main window is in front; true once the menu is open.
    bool OpenMenu(WORD wLetter) const;
    // Once an edit field of the box in front has the keyboard focus (a file box is ready for
    // the name), types the text and Enter; false when no box takes the keys.
    bool EnterInBox(const std::string& text) const;
    void ClickWindow(HWND h, POINT ptClient, bool bRight = false) const;
    void ClickCenter(HWND h) const;
    // A click that selects the item and gives the tree the keys, starting no rename.
    void ClickItem(HTREEITEM hItem, HWND hTree = nullptr) const;
    bool ItemRect(HTREEITEM hItem, RECT& rc, HWND hTree = nullptr) const;

    PROCESS_INFORMATION m_pi = {};
    mutable HWND m_hMain = nullptr;
};

// A program folder of its own, holding the program, its plain-text editor and its presets: new notes are rich text,
// closing ends the program, no tip of the day, no recent file.
class ProgramFolder
{
public:
    explicit ProgramFolder(const std::string& strName);
    ~ProgramFolder();
    const std::string& Path() const { return m_strFolder; }
    std::string operator/(const std::string& name) const { return m_strFolder + name; }

private:
    void DeleteFiles();
    std::string m_strFolder;
};
