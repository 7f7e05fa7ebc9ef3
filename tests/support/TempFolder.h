// A fresh folder under the system's temporary folder, removed with its files
// when the object goes away.
#pragma once

#include <string>

class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();

    // The folder's path, ending in a backslash.
    const std::string& Path() const { return m_strPath; }

    void WriteFile(const std::string& strName, const std::string& strBytes) const;
    // The file's bytes; "<missing>" when it cannot be opened.
    std::string ReadFile(const std::string& strName) const;
    bool Exists(const std::string& strName) const;

private:
    std::string m_strPath;
};
