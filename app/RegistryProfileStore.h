#pragma once
// The profile seam of the file and folder pickers over the application's registry profile.
#include "app/FileDialogHelpers.h"

class CRegistryProfileStore : public CProfileStore
{
public:
    CString GetProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault) override;
    BOOL WriteProfileString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue) override;
};
