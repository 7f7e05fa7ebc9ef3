#pragma once
// CView: a window that shows a document inside a frame.
#include "framework/Wnd.h"

class CDocument;
class CFrameWnd;
class CDocTemplate;
class CDC;
class CPrintInfo;

// What a frame needs to create its first view.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The id of the view that fills a frame's client area.
const UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Printing (ViewPrint.cpp). A job runs OnPreparePrinting, OnBeginPrinting, then for each
    // page OnPrepareDC (which may end the job) and OnPrint, and last OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Without a known last page only the first page prints.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog, or the application's printer for a direct print or a preview;
    // FALSE when the user cancels or there is no printer (said in a box).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // The print command: the whole job on the chosen printer.
    void OnFilePrint();
    // The pages in the print preview window.
    void OnFilePrintPreview();
    // The page loop from the first page asked for; FALSE when the printer refused a page.
    BOOL PrintPages(CDC* pDC, CPrintInfo* pInfo);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    LRESULT OnMouseActivateMessage(WPARAM, LPARAM);  // a click makes the view the active one
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};
