#include "support/TempFolder.h"

#include <windows.h>
#include <fstream>
#include <sstream>

namespace
{
void RemoveTree(const std::string& strDir)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA((strDir + "*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string strName = data.cFileName;
            if (strName == "." || strName == "..")
                continue;
            std::string strPath = strDir + strName;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(strPath + "\\");
            else
                DeleteFileA(strPath.c_str());
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
    }
    RemoveDirectoryA(strDir.c_str());
}
}

CTempFolder::CTempFolder()
{
    static int s_nCounter = 0;
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::ostringstream name;
    name << szTemp << "velmora_test_" << GetCurrentProcessId() << "_" << ++s_nCounter << "\\";
    m_strPath = name.str();
    RemoveTree(m_strPath);
    CreateDirectoryA(m_strPath.c_str(), NULL);
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_strPath);
}

void CTempFolder::WriteFile(const std::string& strName, const std::string& strBytes) const
{
    std::string strPath = m_strPath + strName;
    size_t nSlash = strPath.find_last_of('\\');
    if (nSlash != std::string::npos)
        CreateDirectoryA(strPath.substr(0, nSlash).c_str(), NULL);
    std::ofstream file(strPath, std::ios::binary);
    file << strBytes;
}

std::string CTempFolder::ReadFile(const std::string& strName) const
{
    std::ifstream file(m_strPath + strName, std::ios::binary);
    if (!file)
        return "<missing>";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool CTempFolder::Exists(const std::string& strName) const
{
    return GetFileAttributesA((m_strPath + strName).c_str()) != INVALID_FILE_ATTRIBUTES;
}
