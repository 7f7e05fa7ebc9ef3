// Linux programs run beside the tests as other programs on the machine run them.
#pragma once

#include <string>

// The Linux path of a Windows path; empty outside Wine.
std::string UnixPath(const std::string& path);
// Starts a Linux program (by its Windows path, "Z:\\bin\\ln") with its arguments, each quoted.
// Wine hands back such a process at once: what it does is waited for by what it leaves.
bool RunUnix(const std::string& program, const std::string& arguments);
