/*
 * Makes a folder of its own for a test, removes it with its contents at the end, and offers static
 * helpers to write, read, list and delete files. The helpers differ in the path they take: Remove
 * wants a folder without a trailing backslash, while FilesIn, FilesWithTexts and TreeWithTexts
 * append names directly and so need one.
 */
#include "TempFolder.h"

#include <stdio.h>
#include <algorithm>

TempFolder::TempFolder()
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    static unsigned s_nNext = 0;
    char szName[64];
    // The process id keeps test runs side by side apart, and the counter the folders within a run:
    // process 1234 gets velmora_test_1234_0, then velmora_test_1234_1.
    sprintf(szName, "velmora_test_%lu_%u\\", ::GetCurrentProcessId(), s_nNext++);
    m_path = std::string(szTemp) + szName;
    // An earlier process with the same id may have left a folder of this name, so it is cleared
    // first.
    Remove(m_path.substr(0, m_path.size() - 1));
    ::CreateDirectoryA(m_path.c_str(), NULL);
}

TempFolder::~TempFolder()
{
    Remove(m_path.substr(0, m_path.size() - 1));
}

bool TempFolder::Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Works depth first, because RemoveDirectory only takes an empty folder. A path where nothing is
// found is left alone.
void TempFolder::Remove(const std::string& path)
{
    DWORD dwAttributes = ::GetFileAttributesA(path.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return;
    // The attributes are reset before the deletion, since DeleteFile refuses a read-only file.
    if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
        return;
    }
    if (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    {
        ::RemoveDirectoryA(path.c_str());  // a link: what it leads to is not the test's to delete
        return;
    }
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((path + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string name = data.cFileName;
            if (name != "." && name != "..")
                Remove(path + "\\" + name);
        } while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(path.c_str());
}

void TempFolder::WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as they are, with no line end translation.
    FILE* f = fopen(path.c_str(), "wb");
    if (f == NULL)
        return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string TempFolder::ReadFile(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == NULL)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

std::vector<std::string> TempFolder::FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    // The order in which the system lists files depends on the file system; sorting makes results
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// For a.txt holding "x" and an empty b.txt this gives "a.txt=x;b.txt=;".
std::string TempFolder::FilesWithTexts(const std::string& folder)
{
    std::string files;
    for (const std::string& name : FilesIn(folder))
        files += name + "=" + ReadFile(folder + name) + ";";
    return files;
}

// Each level returns paths relative to its own folder, and the caller puts the subfolder's name in
// front. A folder without files leaves no entry.
std::map<std::string, std::string> TempFolder::TreeWithTexts(const std::string& folder)
{
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        const std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[name] = ReadFile(folder + name);
        else
            for (const auto& file : TreeWithTexts(folder + name + "\\"))
                files[name + "\\" + file.first] = file.second;
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return files;
}
