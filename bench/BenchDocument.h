// The document of the benchmarks: 20,000 notes in ten folders, about 50 MB
// of bodies made of words picked by a fixed generator, with a temporary
// folder of its own.
#pragma once

#include "app/BasedApp.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"

#include <objbase.h>
#include <cstdio>
#include <string>

const int kFolders = 10;
const int kNotesPerFolder = 2000;
const int kBodyBytes = 2500;

// Text of words picked by a fixed generator: compressible like real notes.
inline CString MakeBody(unsigned& seed)
{
    static const char* const kWords[] = {"note", "the", "meeting", "project", "tomorrow", "list", "idea",
                                         "call", "write", "about", "and", "with", "report", "plan", "check",
                                         "draft", "review", "budget", "garden", "music", "travel", "book"};
    std::string text;
    text.reserve(kBodyBytes + 16);
    while (text.size() < static_cast<size_t>(kBodyBytes))
    {
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += (seed >> 8) % 13 == 0 ? ".\r\n" : " ";
    }
    return text.c_str();
}

inline void BuildDocument(CFolderList& folders)
{
    unsigned seed = 1;
    CXMLTree* pFolder = folders.ResetFolders(CString());
    for (int f = 0; f < kFolders; ++f)
    {
        if (f > 0)
        {
            pFolder = new CXMLTree;
            folders.m_arFolders.Add(pFolder);
        }
        XMLelement* pParent = NULL;
        for (int n = 0; n < kNotesPerFolder; ++n)
        {
            CString strName;
            strName.Format("Note %d", n);
            XMLelement* pNote =
                pFolder->InsertNote(strName, n % 10 ? pParent : NULL, NULL, n % 3, 0, MakeBody(seed), FALSE, FALSE, "");
            if (n % 10 == 0)
                pParent = pNote;
        }
    }
}

// Every folder starts with one note of its own.
inline int BodyCount(const CFolderList& folders)
{
    int nBodies = 0;
    for (int i = 0; i < folders.m_arFolders.GetSize(); ++i)
        nBodies += static_cast<int>(folders.m_arFolders[i]->m_aBodies.GetSize());
    return nBodies;
}

inline std::string& BenchFolder()
{
    static std::string s_strFolder;
    return s_strFolder;
}

// The document built, its hooks pointed at the folder, its messages printed;
// the folder and the saved file go with the object.
class CBenchDocument
{
public:
    explicit CBenchDocument(const char* pszFolderName)
    {
        ::OleInitialize(nullptr);
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        BenchFolder() = std::string(szTemp) + pszFolderName + "\\";
        ::CreateDirectoryA(BenchFolder().c_str(), nullptr);
        CDocumentHooks::pfnGetTempFolder = [] { return CString(BenchFolder().c_str()); };
        CDocumentHooks::pfnShowMessage = [](const CString& strText, const CString&) {
            printf("message: %s\n", static_cast<const char*>(strText));
        };
        m_pDoc = new CVelmoraDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->OnNewDocument();
        BuildDocument(Folders());
    }
    ~CBenchDocument()
    {
        delete m_pDoc;
        ::DeleteFileA(Path().c_str());
        ::RemoveDirectoryA(BenchFolder().c_str());
    }
    CBenchDocument(const CBenchDocument&) = delete;
    CBenchDocument& operator=(const CBenchDocument&) = delete;

    std::string Path() const { return BenchFolder() + "bench.vlm"; }
    static CFolderList& Folders() { return *CDocumentHooks::pfnGetFolders(); }

    CBasedApp m_app;
    CVelmoraDoc* m_pDoc;
};
