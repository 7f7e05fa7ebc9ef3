/*
 * Passes drawing calls to GDI, mostly through inline methods; overloads taking a point, rectangle
 * or string unpack it and call the plain form. The create methods end in Attach, which makes the
 * object the owner, and the destructor deletes what is still held. Many setters and selectors
 * return the previous value, which the caller needs to put the context back as it was.
 */
#pragma once
// CDC: a C++ object over a device context. Drawing goes to m_hDC, queries of the
// context's attributes (text size, metrics, device caps) to m_hAttribDC; both are the
// same handle unless a derived class sets them apart.
#include <windows.h>
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Types.h"

// Forward declarations are enough for pointers; methods that call into these classes therefore
// have their bodies in the .cpp file.
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;

// Holds at most one context at a time. A context that must go back by other means, such as
// ReleaseDC, has to be detached before the object dies, or the destructor would delete it.
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    HDC m_hDC = nullptr;
    // Setters write to m_hDC and most getters read from here, so a class that sets the two apart
    // must keep their attributes in step, or GetTextColor will not see what SetTextColor did.
    HDC m_hAttribDC = nullptr;
    // CDC's own methods do not change this; the code that prints sets it.
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    ~CDC() override;  // deletes a context it holds (DeleteDC)
    // A copy would make two objects delete the same handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return this ? m_hDC : nullptr; }
    HDC GetSafeHdc() const { return this ? m_hDC : nullptr; }

    // The object attached to a handle; FromHandle makes a temporary one when none is,
    // which lives until the next idle time and never deletes the context.
    static CDC* FromHandle(HDC hDC);
    // Temporary objects from FromHandle are invalid after this, so do not keep such a pointer in a
    // member.
    static void DeleteTempMap();
    // FALSE for a null handle or when the object already holds a context.
    BOOL Attach(HDC hDC);
    // The caller becomes responsible for the returned handle.
    HDC Detach();

    // The object must be empty beforehand, since Attach refuses a second context.
    BOOL CreateDC(const char* lpszDriverName, const char* lpszDeviceName, const char* lpszOutput, const DEVMODEA* lpInitData)
    { return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData)); }
    // An information context answers queries but cannot be drawn on.
    BOOL CreateIC(const char* lpszDriverName, const char* lpszDeviceName, const char* lpszOutput, const DEVMODEA* lpInitData)
    { return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData)); }
    // A memory context like pDC (the screen when null).
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    // Selection: each returns the object that was selected before (a temporary when it has no owner).
    CPen* SelectObject(CPen* pPen);
    // Select the returned object back before deleting the brush; GDI objects must not be deleted
    // while selected.
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // GDI works with a copy of the region, so pRgn may be deleted afterwards.
    int SelectObject(CRgn* pRgn);  // region type, or ERROR
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Works on bare handles and makes no temporary object.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Call after SelectPalette and before drawing, or the new palette has no effect on the
    // colours.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // -1 restores the latest SaveDC; an earlier number also discards the states saved after it.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

    // Attributes.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // Coordinates.
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    // p receives the old origin. It starts at zero, so a failed call returns 0,0, just like a real
    // origin there.
    CPoint SetViewportOrg(int x, int y) { POINT p = {}; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    CPoint GetViewportOrg() const { POINT p = {}; ::GetViewportOrgEx(m_hAttribDC, &p); return p; }
    CPoint SetWindowOrg(int x, int y) { POINT p = {}; ::SetWindowOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
    CPoint OffsetWindowOrg(int dx, int dy) { POINT p = {}; ::OffsetWindowOrgEx(m_hDC, dx, dy, &p); return p; }
    CPoint GetWindowOrg() const { POINT p = {}; ::GetWindowOrgEx(m_hAttribDC, &p); return p; }
    // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; other map modes ignore them. In
    // MM_ISOTROPIC set the window extent first, as the viewport is adjusted to it.
    CSize SetViewportExt(int cx, int cy) { SIZE s = {}; ::SetViewportExtEx(m_hDC, cx, cy, &s); return s; }
    CSize SetWindowExt(int cx, int cy) { SIZE s = {}; ::SetWindowExtEx(m_hDC, cx, cy, &s); return s; }
    CSize GetWindowExt() const { SIZE s = {}; ::GetWindowExtEx(m_hAttribDC, &s); return s; }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    // A RECT is laid out as two points, left-top and right-bottom. Where the map mode turns the y
    // axis round, top can come out greater than bottom.
    void LPtoDP(LPRECT lpRect) const { LPtoDP((LPPOINT)lpRect, 2); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    void DPtoLP(LPRECT lpRect) const { DPtoLP((LPPOINT)lpRect, 2); }

    // Clipping.
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // Can only narrow the clipping; to widen it again, go back with RestoreDC or set a new region.
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    // A null region removes the clipping.
    int SelectClipRgn(CRgn* pRgn);
    // A null region is allowed only with RGN_COPY.
    int SelectClipRgn(CRgn* pRgn, int nMode);

    // Text.
    BOOL TextOut(int x, int y, const char* lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
    // Passes the length, so zeros inside the string do not end the text.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const char* lpszString, UINT nCount, LPINT lpDxWidths)
    { return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    { return ExtTextOut(x, y, nOptions, lpRect, str, str.GetLength(), lpDxWidths); }
    // nCount -1: up to the terminating zero. DT_CALCRECT changes lpRect.
    int DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    { return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat); }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
    CSize GetTextExtent(const char* lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }

    // Rectangles and shapes.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // A second call with the same rectangle restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Top and left lines in clrTopLeft, bottom and right ones in clrBottomRight, one pixel wide.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // With BF_ADJUST in nFlags, lpRect shrinks to the space inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    // Drawn by XOR: the same call again removes it, so calls must pair up.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // Outlines with the selected pen and fills with the selected brush; the right and bottom
    // coordinates lie outside the figure.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    // x3 and y3 are the width and height of the ellipse that rounds the corners.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT r, POINT pt) { return RoundRect(r->left, r->top, r->right, r->bottom, pt.x, pt.y); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // Closes the figure from the last point to the first and fills it; Polyline does neither. Both
    // leave the current position alone.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    CPoint MoveTo(int x, int y) { POINT p = {}; ::MoveToEx(m_hDC, x, y, &p); return p; }
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    // Stops just short of x, y but moves the current position there, so joined lines do not draw a
    // point twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }

    // Pixels, blocks and icons.
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT pt, COLORREF crColor) { return SetPixel(pt.x, pt.y, crColor); }
    // CLR_INVALID when the point lies outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    { return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop); }
    // Scales by the mode from SetStretchBltMode on this context, not on the source. Widths or
    // heights of opposite sign mirror the image.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop)
    { return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop); }
    // Paints with the brush selected in this context.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    // Draws at the system's icon size, whatever the size of the image.
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT pt, HICON hIcon) { return DrawIcon(pt.x, pt.y, hIcon); }
    // An icon or bitmap in a state (DSS_DISABLED, DSS_MONO...) with hBrush for DSS_MONO.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr)
    { return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON); }
    // The image type is added here, so nFlags carries just the state.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr)
    { return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP); }
};
