/*
 * Moves one document type's two bar layouts and its wrap mode between memory and the application's
 * settings, in the section the caller names. Saving and loading share three keys, so a key renamed
 * in one must be renamed in the other. Without an application object both do nothing.
 */
#include "richtext/DocOptions.h"
#include "app/BasedApp.h"

static void SaveState(const char* section, const char* key, const CByteArray& state)
{
    if (state.GetSize() > 0)
        g_pBasedApp->WriteSettingBinary(section, key, state.GetData(), (UINT)state.GetSize());
}

static void LoadState(const char* section, const char* key, CByteArray& state)
{
    BYTE* data = nullptr;
    UINT count = 0;
    // A failed read leaves the array as it was.
    if (!g_pBasedApp->GetSettingBinary(section, key, &data, &count))
        return;
    state.SetSize((int)count);
    for (UINT i = 0; i < count; ++i)
        state[(int)i] = data[i];
    // The buffer from GetSettingBinary belongs to the caller, so it is freed once copied.
    delete[] data;
}

void CDocOptions::SaveOptions(const char* lpszSection)
{
    if (!g_pBasedApp)
        return;
    SaveState(lpszSection, "Layout2", m_primaryState);
    SaveState(lpszSection, "LayoutAux2", m_auxState);
    g_pBasedApp->WriteSettingInt(lpszSection, "Wrap", m_nWordWrap);
}

void CDocOptions::LoadOptions(const char* lpszSection)
{
    if (!g_pBasedApp)
        return;
    LoadState(lpszSection, "Layout2", m_primaryState);
    LoadState(lpszSection, "LayoutAux2", m_auxState);
    // The fallback is the default given to the constructor, not the current mode.
    m_nWordWrap = g_pBasedApp->GetSettingInt(lpszSection, "Wrap", m_nDefWrap);
}
