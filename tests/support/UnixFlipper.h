// A file that another program on the machine keeps turning, as fast as it can, into a symbolic
// link to a file elsewhere and back into a file of its own (each turn a rename, as such a program
// makes it): whatever checks the path and then opens it meets the other one now and then.
#pragma once

#include <string>
#include "TempFolder.h"

class UnixFlipper
{
public:
    // Windows paths: the file to turn (its own text is what it holds now) and the link's target.
    // Turning once the constructor returns (at most 20,000 turns), or Started() says not.
    UnixFlipper(const std::string& file, const std::string& target);
    // Stops turning and waits until the file is its own again.
    ~UnixFlipper();
    UnixFlipper(const UnixFlipper&) = delete;
    UnixFlipper& operator=(const UnixFlipper&) = delete;

    bool Started() const { return m_started; }
    // The turns made so far, each to the link and back.
    size_t Turns() const;

private:
    TempFolder m_control;
    bool m_started;
};
