/*
 * Converts a colour between byte RGB and float HLS on demand. A flag per form says whether it is
 * current, and at least one of them is set at any time, so ToHls and ToRgb can rebuild the stale
 * form from the other. Getters bring their own form up to date first. Setters do the same, change
 * one component and then mark the other form stale.
 */
#include "toolkit/HlsColor.h"
#include <algorithm>

CHlsColor::CHlsColor(COLORREF color)
    : m_red(GetRValue(color)), m_green(GetGValue(color)), m_blue(GetBValue(color))
{
}

CHlsColor::CHlsColor(BYTE red, BYTE green, BYTE blue) : m_red(red), m_green(green), m_blue(blue)
{
}

CHlsColor::CHlsColor(float hue, float lightness, float saturation)
    : m_hue(hue), m_saturation(saturation), m_lightness(lightness), m_bRgbValid(false), m_bHlsValid(true)
{
}

void CHlsColor::ToHls()
{
    if (m_bHlsValid)
        return;
    int maxc = std::max({ m_red, m_green, m_blue });
    int minc = std::min({ m_red, m_green, m_blue });
    // 510 is twice 255, so this is the mean of the largest and smallest channel on a 0-1 scale.
    m_lightness = (maxc + minc) / 510.0f;
    if (maxc == minc) {
        m_saturation = 0;
        m_hue = 0;
    } else {
        float delta = (float)(maxc - minc);
        // Neither divisor can be zero here, because the channels differ: the sum is above 0 and
        // below 510.
        m_saturation = m_lightness <= 0.5f ? delta / (maxc + minc) : delta / (510 - maxc - minc);
        float dr = (maxc - m_red) / delta, dg = (maxc - m_green) / delta, db = (maxc - m_blue) / delta;
        // the last test that holds wins
        if (m_red == maxc)
            m_hue = (6 + db - dg) * 60;
        if (m_green == maxc)
            m_hue = (2 + dr - db) * 60;
        if (m_blue == maxc)
            m_hue = (4 + dg - dr) * 60;
        // Red with more green than blue lands above 360: (255, 128, 0) gives about 390, which
        // becomes 30. Pure red stays at 360.
        if (m_hue > 360)
            m_hue -= 360;
    }
    m_bHlsValid = true;
}

BYTE CHlsColor::Channel(float m1, float m2, float hue)
{
    // One turn is enough, as ToRgb passes hue plus or minus 120, which is -120 to 480 for a hue of
    // 0-360.
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    float v;
    if (hue < 60)
        v = m1 + (m2 - m1) * hue / 60;
    else if (hue < 180)
        v = m2;
    else if (hue < 240)
        v = m1 + (m2 - m1) * (240 - hue) / 60;
    else
        v = m1;
    // The cast cuts the fraction off, so 0.999 becomes 254.
    return (BYTE)(v * 255);
}

void CHlsColor::ToRgb()
{
    if (m_bRgbValid)
        return;
    if (m_saturation == 0) {
        m_red = m_green = m_blue = (BYTE)(m_lightness * 255);
    } else {
        float m2 = m_lightness <= 0.5f ? m_lightness * (1 + m_saturation)
                                       : m_lightness + m_saturation - m_lightness * m_saturation;
        // m1 and m2 lie evenly around the lightness: lightness 0.5 with saturation 1 gives m2 = 1
        // and m1 = 0.
        float m1 = 2 * m_lightness - m2;
        m_red = Channel(m1, m2, m_hue + 120);
        m_green = Channel(m1, m2, m_hue);
        m_blue = Channel(m1, m2, m_hue - 120);
    }
    m_bRgbValid = true;
}

float CHlsColor::GetHue() { ToHls(); return m_hue; }
float CHlsColor::GetLightness() { ToHls(); return m_lightness; }
float CHlsColor::GetSaturation() { ToHls(); return m_saturation; }
// ToHls has to run before the flag is cleared, or the other two components would be lost with the
// RGB form.
void CHlsColor::SetHue(float hue) { ToHls(); m_hue = hue; m_bRgbValid = false; }
void CHlsColor::SetLightness(float lightness) { ToHls(); m_lightness = lightness; m_bRgbValid = false; }
void CHlsColor::SetSaturation(float saturation) { ToHls(); m_saturation = saturation; m_bRgbValid = false; }
BYTE CHlsColor::GetRed() { ToRgb(); return m_red; }
BYTE CHlsColor::GetGreen() { ToRgb(); return m_green; }
BYTE CHlsColor::GetBlue() { ToRgb(); return m_blue; }
void CHlsColor::SetRed(BYTE red) { ToRgb(); m_red = red; m_bHlsValid = false; }
void CHlsColor::SetGreen(BYTE green) { ToRgb(); m_green = green; m_bHlsValid = false; }
void CHlsColor::SetBlue(BYTE blue) { ToRgb(); m_blue = blue; m_bHlsValid = false; }
COLORREF CHlsColor::GetColor() { ToRgb(); return RGB(m_red, m_green, m_blue); }
