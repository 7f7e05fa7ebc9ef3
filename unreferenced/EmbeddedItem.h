#pragma once
// CEmbeddedItem: a server item that stands for a range of characters of the rich-text
// view, drawn and measured in twips through the view's control. Nothing in the program
// makes one.
#include <windows.h>
#include <ole2.h>
#include "framework/OleServerItem.h"

class CArchive;
class CRTFView;

class CEmbeddedItem : public COleServerItem
{
    DECLARE_DYNAMIC(CEmbeddedItem)
public:
    // Twips of the rectangle when the range lays out nothing: 4 inches by 12 points.
    enum { kEmptyWidth = 5760, kEmptyHeight = 241, kBottomless = 32767 };

    CEmbeddedItem(COleServerDoc* pServerDoc, int nBeg, int nEnd);
    ~CEmbeddedItem() override;

    // The rich-text view when it is the current view of a document with views.
    CRTFView* GetView() const;
    // The data whose rich text Serialize writes instead of the document (NULL: none).
    void SetRichDataObject(LPDATAOBJECT lpDataObject);

    // Storing with data attached: its "Rich Text Format" block, whole. Otherwise (and
    // always when loading) the document's own serialisation.
    void Serialize(CArchive& ar) override;
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    // For the content aspect the range measured on the screen.
    BOOL OnGetExtent(DVASPECT nDrawAspect, CSize& rSize) override;
    // Lays the range out in the view's width (drawing it when bOutput is set); rSize
    // becomes its size in HIMETRIC, that of an empty range when nothing of it was laid
    // out. FALSE without a view.
    BOOL OnDrawEx(CDC* pDC, CSize& rSize, BOOL bOutput);

    // The right edge of the layout (twips) as the view wraps its lines: none, to the
    // window (less 15 pixels) or to the paper between its margins.
    static int LayoutWidth(CRTFView* pView, int nPixelsPerInch);

    int m_nBeg;
    int m_nEnd;

private:

    LPDATAOBJECT m_lpRichDataObj = nullptr;
};
