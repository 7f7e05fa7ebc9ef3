// Lowers the note-text limit for as long as it lives, for this process and for the
// programs it starts, through the variable that MaxNoteTextBytes reads.
#pragma once

#include <windows.h>
#include <string>

class ScopedNoteTextLimit
{
public:
    explicit ScopedNoteTextLimit(unsigned long long nBytes)
    {
        ::SetEnvironmentVariableA(kName, std::to_string(nBytes).c_str());
    }
    ~ScopedNoteTextLimit() { ::SetEnvironmentVariableA(kName, nullptr); }
    ScopedNoteTextLimit(const ScopedNoteTextLimit&) = delete;
    ScopedNoteTextLimit& operator=(const ScopedNoteTextLimit&) = delete;

private:
    static constexpr const char* kName = "VELMORA_TEST_NOTE_TEXT_LIMIT";
};
