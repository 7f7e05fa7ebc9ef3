/*
 * Keeps the title, path, modified flag and view list of one open document, and declares the
 * virtual steps for creating, opening, saving and closing it. Derived classes supply the content
 * by overriding those steps. The inline command handlers hold no logic of their own: save goes
 * through DoFileSave and save-as through DoSave, so an override of either also changes the
 * command.
 */
#pragma once
// CDocument: the data of one open file, with its views.
#include "framework/CmdTarget.h"
#include "framework/PtrList.h"
#include "framework/String.h"

class CArchive;
class CDocTemplate;
class CException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    // Hands out the view at pos and moves pos on to the next one, so a walk starts with
    // GetFirstViewPosition and runs until pos is null. The list stores untyped pointers; the cast
    // holds as long as what goes in is a CView*.
    CView* GetNextView(POSITION& pos) const { return static_cast<CView*>(m_viewList.GetNext(pos)); }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    virtual void OnCloseDocument();
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // The frame is about to be destroyed with the document's views in it.
    virtual void PreCloseFrame(CFrameWnd* pFrame) {}
    virtual void ReportSaveLoadException(const char* lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // The text of that report: the failed action, the file and the exception's message.
    static CString FormatSaveLoadError(const char* lpszPathName, CException* e, BOOL bSaving);
    virtual BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void OnChangedViewList();

    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }
    void OnFileClose();

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;

    DECLARE_MESSAGE_MAP()
};
