// A fresh folder under the temporary folder, deleted with everything in it at the end of a test.
#pragma once

#include <windows.h>
#include <map>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    // The folder with a trailing backslash.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

    static void WriteFile(const std::string& path, const std::string& bytes);
    static std::string ReadFile(const std::string& path);
    // A file or folder is at the path (a link to nowhere is not).
    static bool Exists(const std::string& path);
    // Deletes a file, or a folder with everything in it.
    static void Remove(const std::string& path);
    // The names of the files (not folders) in a folder, sorted.
    static std::vector<std::string> FilesIn(const std::string& folder);
    // Those files with their contents, "name=text;" each.
    static std::string FilesWithTexts(const std::string& folder);
    // Every file below a folder, by its path from there ("00000\\Name.txt"), with its contents.
    static std::map<std::string, std::string> TreeWithTexts(const std::string& folder);

private:
    std::string m_path;
};
