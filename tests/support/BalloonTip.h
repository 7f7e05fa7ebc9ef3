// The program's balloon tip (its "CPPToolTip" window) as the screen shows it.
#pragma once

#include <windows.h>
#include <string>

class ProgramDriver;

// Rests the pointer at the point on the screen; true once the program's balloon shows the text
// there in the font of its body, Verdana at 10 points.
bool BalloonShowsAt(const ProgramDriver& program, POINT ptScreen, const std::string& strTip);
