/*
 * Runs a shell script that keeps replacing a file with a symbolic link and then with a copy of its
 * original text. Object and script talk only through files in the control folder: "turns" grows
 * with each pass, "stop" asks for the end and "done" confirms it.
 */
#include "UnixFlipper.h"
#include "StateWait.h"
#include "UnixCommand.h"

#include <windows.h>

UnixFlipper::UnixFlipper(const std::string& file, const std::string& target) : m_started(false)
{
    const std::string unixFile = UnixPath(file), unixTarget = UnixPath(target);
    const std::string& control = m_control.Path();
    const std::string unixControl = UnixPath(control.substr(0, control.size() - 1));
    if (unixFile.empty() || unixTarget.empty() || unixControl.empty())
        return;
    // Saved before the script starts, as its first pass already replaces the file.
    TempFolder::WriteFile(m_control / "own", TempFolder::ReadFile(file));
    // the new link and the copy are made beside the file, so that each rename is one step
    TempFolder::WriteFile(m_control / "flip.sh",
                          "cd '" + unixControl + "'\n"
                          // a test that ends without stopping it leaves no endless loop behind
                          "n=0\n"
                          "while [ ! -e stop ] && [ $n -lt 20000 ]; do\n"
                          "  n=$((n + 1))\n"
                          "  ln -sfn '" + unixTarget + "' '" + unixFile + ".link' && mv -fT '" + unixFile + ".link' '" + unixFile + "'\n"
                          "  cp -f own '" + unixFile + ".own' && mv -fT '" + unixFile + ".own' '" + unixFile + "'\n"
                          "  printf x >> turns\n"
                          "done\n"
                          "touch done\n");
    if (!RunUnix("Z:\\bin\\sh", "\"" + unixControl + "/flip.sh\""))
        return;
    // "turns" first appears at the end of a pass, after both renames were tried.
    m_started = WaitFor([&] { return TempFolder::Exists(m_control / "turns"); });
}

UnixFlipper::~UnixFlipper()
{
    if (!m_started)
        return;
    // The script checks for "stop" only between passes, so the pass under way still reaches its
    // second rename.
    TempFolder::WriteFile(m_control / "stop", "");
    WaitFor([&] { return TempFolder::Exists(m_control / "done"); });
}

size_t UnixFlipper::Turns() const
{
    // Each pass appends one byte, so "xxx" means 3 turns.
    return TempFolder::ReadFile(m_control / "turns").size();
}
