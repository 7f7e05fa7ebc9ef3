/*
 * Reads, clicks, focuses and saves images of an HTML control, each found by number or by name. The
 * exported functions are thin: they look the node up with Nth or ImageByName and pass it straight
 * to a helper, keeping no pointer themselves. The lookup result is not tested in between, so a
 * null node travels on to the helper. ImageListing works differently: it walks all the images,
 * describes them as HTML and also changes them in the page.
 */
#include "unreferenced/ImageWorkers.h"
#include <vector>
#include "framework/HtmlRef.h"
#include "framework/WinApp.h"
#include "unreferenced/ElementActions.h"
#include "unreferenced/ElementLookup.h"
#include "unreferenced/ImageRender.h"

namespace
{
typedef CHtmlRef<CHtmlNode> Node;
const int kImage = CHtmlNode::elementImage;

CHtmlNode* Nth(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return GetNthElement(pCtrl, kImage, nullptr, nNumber, pBrowser);
}

CHtmlNode* ImageByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return GetElementByName(pCtrl, lpszName, kImage, pBrowser);
}

BOOL Read(CHtmlNode* pImage, LPCWSTR pszProperty, CString& strText)
{
    // Set before the lookup, so the caller has a readable text unless the helper replaces it. The
    // return value, not this text, tells success.
    strText = "Not Found";
    return GetPropertyAndRelease(pImage, pszProperty, strText);
}

BOOL SaveAndRelease(CHtmlNode* pImage, const char* lpszFileName)
{
    // Wrapped at once, so the early returns below need no clean-up of their own.
    Node image(pImage);
    if (!image)
        return FALSE;
    // This case shows a message box, which blocks until it is dismissed; a missing image or an
    // unusable size just returns FALSE.
    if (!image->IsElementKind(CHtmlNode::elementRender))
    {
        AfxMessageBox("Unable to create render of the body element.", MB_OK);
        return FALSE;
    }
    VARIANT width, height;
    // Both sizes must arrive as VT_I4 and be above 0 before they are used as bitmap dimensions.
    // The && order means a variant is inspected only after its GetProperty has succeeded.
    const BOOL bSized = image->GetProperty(L"width", &width) && image->GetProperty(L"height", &height) &&
                        width.vt == VT_I4 && height.vt == VT_I4 && width.lVal > 0 && height.lVal > 0;
    if (!bSized)
        return FALSE;
    ImageRender render(width.lVal, height.lVal);
    if (HDC hDC = render.GetDC())
    {
        image->DrawToDC(hDC);
        // The device context has to go back before Save, because the bitmap is in use by GDI+
        // until then.
        render.ReleaseDC();
    }
    CLSID encoder;
    // The data is JPEG whatever extension the file name has. The encoder is looked up first, so
    // Save never runs with an unset CLSID; the temporary wide string lives until the whole
    // expression is done.
    return GetEncoderClsid(L"image/jpeg", &encoder) &&
           render.Save(ElementWideText(lpszFileName).c_str(), encoder);
}
}

BOOL ImageGetHrefByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    // The value called href throughout these functions is the image's src property.
    return Read(Nth(pCtrl, nNumber, pBrowser), L"src", strText);
}

BOOL ImageGetHrefByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"src", strText);
}

BOOL ImageGetAltByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(Nth(pCtrl, nNumber, pBrowser), L"alt", strText);
}

BOOL ImageGetAltByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"alt", strText);
}

BOOL ImageGetFileCreateDateByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(Nth(pCtrl, nNumber, pBrowser), L"fileCreatedDate", strText);
}

BOOL ImageGetFileCreateDateByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"fileCreatedDate", strText);
}

BOOL ImageGetFileModificationDateByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(Nth(pCtrl, nNumber, pBrowser), L"fileModifiedDate", strText);
}

BOOL ImageGetFileModificationDateByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText,
                                        IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"fileModifiedDate", strText);
}

BOOL ImageGetFileSizeByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(Nth(pCtrl, nNumber, pBrowser), L"fileSize", strText);
}

BOOL ImageGetFileSizeByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"fileSize", strText);
}

BOOL ImageGetWidthByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    // SaveAndRelease reads this same property as a number; here it goes through Read and reaches
    // the caller as text.
    return Read(Nth(pCtrl, nNumber, pBrowser), L"width", strText);
}

BOOL ImageGetWidthByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"width", strText);
}

BOOL ImageGetHeightByNumber(CHtmlCtrl* pCtrl, int nNumber, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(Nth(pCtrl, nNumber, pBrowser), L"height", strText);
}

BOOL ImageGetHeightByName(CHtmlCtrl* pCtrl, const char* lpszName, CString& strText, IWebBrowser2* pBrowser)
{
    return Read(ImageByName(pCtrl, lpszName, pBrowser), L"height", strText);
}

BOOL ImageIsCompleteByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    // There is no text to fill in here, so the BOOL is all the caller learns.
    return IsFlagSetAndRelease(Nth(pCtrl, nNumber, pBrowser), L"complete");
}

BOOL ImageIsCompleteByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return IsFlagSetAndRelease(ImageByName(pCtrl, lpszName, pBrowser), L"complete");
}

BOOL ImageClickByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return ClickAndRelease(Nth(pCtrl, nNumber, pBrowser));
}

BOOL ImageSetFocusByNumber(CHtmlCtrl* pCtrl, int nNumber, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(Nth(pCtrl, nNumber, pBrowser));
}

BOOL ImageSetFocusByName(CHtmlCtrl* pCtrl, const char* lpszName, IWebBrowser2* pBrowser)
{
    return FocusAndRelease(ImageByName(pCtrl, lpszName, pBrowser));
}

BOOL ImageSaveToFileByNumber(CHtmlCtrl* pCtrl, int nNumber, const char* lpszFileName, IWebBrowser2* pBrowser)
{
    return SaveAndRelease(Nth(pCtrl, nNumber, pBrowser), lpszFileName);
}

BOOL ImageSaveToFileByName(CHtmlCtrl* pCtrl, const char* lpszName, const char* lpszFileName, IWebBrowser2* pBrowser)
{
    return SaveAndRelease(ImageByName(pCtrl, lpszName, pBrowser), lpszFileName);
}

void ImageListing(CHtmlCtrl* pCtrl, CString& strHtml, IWebBrowser2* pBrowser)
{
    // These names are only printed as sample script calls; nothing here invokes them. Each must
    // take the image number as its sole argument to fit the line built in the loop.
    static const char* const kMethods[] = {"get_href_by_number", "get_alt_by_number", "get_width_by_number",
                                           "get_height_by_number", "get_file_create_date_by_number",
                                           "file_modification_date_by_number", "get_file_size_by_number",
                                           "is_complete"};
    std::vector<Node> images;
    // The images are gathered before the loop alters the page. The numbers shown are positions in
    // this vector, so the first image is 0.
    GetElementsOfKind(pCtrl, kImage, nullptr, pBrowser, images);
    CString strListing = "<br><br>";
    for (int n = 0; n < static_cast<int>(images.size()); ++n)
    {
        CHtmlNode* pImage = images[n].Get();
        CString strLabel;
        // Format is variadic, so the CString must be cast to a plain pointer for %s; the temporary
        // lasts until the statement ends. Image 2 named logo gets the label "2 logo".
        strLabel.Format("%d %s", n, static_cast<const char*>(TextProperty(pImage, L"name")));
        CString strNumber;
        strNumber.Format("%d", n);
        // Only the label is escaped, since it carries text from the page; the rest is built from
        // literals and a number.
        strListing += HtmlEscaped(strLabel) + "<br><br>";
        // For n = 2 the first line reads $image->get_href_by_number(2); and ends in a line break.
        for (const char* pszMethod : kMethods)
            strListing += CString("$image->") + pszMethod + "(" + strNumber + ");<br>";
        // Kept out of the table because it takes a second argument, printed as "C:\" after the
        // escapes.
        strListing += "$image->save_to_file_by_number(" + strNumber + ",\"C:\\\");<br>";
        // Changes the page itself, so that images can be matched with the listing. The label goes
        // in front of what was there, with no separator: for image 2 named logo, the alt text Home
        // becomes "2 logoHome".
        SetTextProperty(pImage, L"innerText", strLabel + TextProperty(pImage, L"innerText"));
        SetTextProperty(pImage, L"alt", strLabel + TextProperty(pImage, L"alt"));
    }
    // Appended, so what strHtml already held stays. Without images, just the two leading line
    // breaks are added.
    strHtml += strListing;
}
