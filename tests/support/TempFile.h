// A unique file name in the temporary folder, deleted when the object goes.
#pragma once

#include <windows.h>

#include <string>

class TempFile
{
public:
    TempFile()
    {
        char folder[MAX_PATH], name[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "vlm", 0, name);
        m_path = name;
    }
    ~TempFile() { DeleteFileA(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};
