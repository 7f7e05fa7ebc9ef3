// A PostScript printer printing to a file, the system's default while it lives: this Wine
// has none. Its description comes from Wine's own generic one.
#pragma once

#include <string>

class StandInPrinter
{
public:
    static constexpr const char* kName = "Velmora Test Printer";
    static constexpr const char* kDriver = "Wine PostScript Driver";
    static constexpr const char* kPort = "FILE:";
    StandInPrinter();
    ~StandInPrinter();
    StandInPrinter(const StandInPrinter&) = delete;
    StandInPrinter& operator=(const StandInPrinter&) = delete;
    bool Ready() const { return m_bReady; }

private:
    char m_szOldDefault[256] = "";
    std::string m_strDescription;
    bool m_bReady = false;
};
