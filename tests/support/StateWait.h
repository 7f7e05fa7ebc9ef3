// Waiting for a state a test needs: a box shown, a page parsed, a process ended.
#pragma once

#include <functional>

// How long a test waits for a state before it gives up: on a machine loaded by other work a box
// can take tens of seconds to come up. A state that comes sooner ends the wait at once.
const int kStateLimitMs = 90000;

// Asks until done() holds or nMs have passed; done()'s last answer.
bool WaitFor(const std::function<bool()>& done, int nMs = kStateLimitMs);
// The same, running this thread's loop between the asks as the program's loop does (PumpWaiting).
bool PumpUntil(const std::function<bool()>& done, int nMs = kStateLimitMs);
// For a check that something does not happen: runs this thread's loop until a timer of nMs set now
// has gone off. A timer's message comes only when no posted one waits, so by then what was posted
// before has been handled, and a timer of that period or shorter has gone off too.
bool PumpPastTimer(unsigned nMs);
