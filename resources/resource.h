#pragma once
// Resource ids shared by the .rc file and the code.
#define IDR_MAINFRAME 105
