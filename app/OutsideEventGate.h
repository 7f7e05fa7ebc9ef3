#pragma once
// Events that come from outside the command being run: the reminder popup's click, a document
// handed over by a second start or dropped on the window, the paste hot key, clipboard tracking,
// the tray menu's commands, a close asked from outside, the save after a minimize. Each may
// refill the note tree, replace the document or end the program. While a modal box of the
// program is up, the command that opened it still acts on its notes afterwards, so such an
// event waits until no box is up, then runs once.
#include <functional>

class COutsideEventGate
{
public:
    enum Event {
        kOpenNoteLink, kHandedOverFile, kDroppedFiles, kPasteHotKey, kTrackedClipboard, kTrayCommand,
        kCloseRequest, kMinimizeSave
    };

    // Runs the action now when no modal box is up; else keeps it until then. A note link or a
    // document to open waits in place of one of the same event already waiting (the latest
    // wins); every other event waits after those that came before it, each to run once.
    static void Run(Event event, std::function<void()> action);
    // The waiting actions, in the order they came, once no modal box is up; from the
    // program's idle time.
    static void RunWaiting();
    // A modal box disables the window it is over: a top-level window of this thread is disabled
    // that is visible, or that the program made (hidden to the tray with its box, it still waits).
    static bool IsModalBoxUp();
    // A box that a command of the program's loop waits for. A box of the start (the tip of the
    // day) holds no command: what closes the program need not wait for it.
    static bool IsCommandBoxUp();
    // The program's loop runs: from now on a box is a command's.
    static void LoopStarted();
};
