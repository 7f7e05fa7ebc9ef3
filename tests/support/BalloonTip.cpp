/*
 * Moves the pointer to the given place and polls until the tip window shows the expected text in
 * the expected font.
 */
#include "support/BalloonTip.h"
#include "support/ProgramDriver.h"
#include "support/ScreenPixels.h"
#include "support/StateWait.h"

bool BalloonShowsAt(const ProgramDriver& program, POINT ptScreen, const std::string& strTip)
{
    UserInput::MoveTo(ptScreen);
    HDC hScreen = ::GetDC(nullptr);
    LOGFONTA lf = {};
    // Ten points in pixels: at 96 dots per inch, 10 * 96 / 72 gives 13.
    lf.lfHeight = 10 * ::GetDeviceCaps(hScreen, LOGPIXELSY) / 72;
    ::ReleaseDC(nullptr, hScreen);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Verdana", LF_FACESIZE);
    return WaitFor([&] {
        HWND hTip = program.TopWindow("CPPToolTip");
        RECT rcTip = {};
        return hTip && ::GetClientRect(hTip, &rcTip) && ScreenPixels(hTip, rcTip).ShowsText(strTip, lf);
    });
}
