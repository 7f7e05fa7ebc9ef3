#pragma once
// CHlsColor: a colour held as red, green and blue bytes and as hue, lightness and
// saturation, each form worked out from the other when it is asked for.
#include <windows.h>

class CHlsColor
{
public:
    explicit CHlsColor(COLORREF color = 0);
    CHlsColor(BYTE red, BYTE green, BYTE blue);
    // hue in degrees 0-360, lightness and saturation 0-1
    CHlsColor(float hue, float lightness, float saturation);

    float GetHue();
    float GetLightness();
    float GetSaturation();
    void SetHue(float hue);
    void SetLightness(float lightness);
    void SetSaturation(float saturation);
    BYTE GetRed();
    BYTE GetGreen();
    BYTE GetBlue();
    void SetRed(BYTE red);
    void SetGreen(BYTE green);
    void SetBlue(BYTE blue);
    COLORREF GetColor();

private:
    BYTE m_red = 0, m_green = 0, m_blue = 0;
    float m_hue = 0, m_saturation = 0, m_lightness = 0;
    bool m_bRgbValid = true, m_bHlsValid = false;

    void ToHls();
    void ToRgb();
    static BYTE Channel(float m1, float m2, float hue);
};
