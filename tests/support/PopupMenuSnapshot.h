#pragma once
// The rows of the popup menu that an action opens, read from a timer that the menu's modal
// loop runs (an owner-drawn menu's rows from the texts it draws); then the keys given go to
// the menu, or it ends when there are none.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

struct PopupMenuSnapshot
{
    struct Row
    {
        std::string text;
        UINT nID, nState;
    };
    std::vector<Row> rows;  // empty when no menu opened
    RECT rect = {};         // the menu's window, on the screen

    std::vector<std::string> Texts() const;
    // The text of the checked row, "" when none is.
    std::string Checked() const;
    // The state of the row of the command, (UINT)-1 when no row has it.
    UINT StateOf(UINT nID) const;

    // Runs the action that opens a popup menu, with the keys to press in it.
    static PopupMenuSnapshot Take(std::vector<WORD> keys, const std::function<void()>& open);
};
