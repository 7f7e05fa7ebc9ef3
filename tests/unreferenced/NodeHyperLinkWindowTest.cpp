/*
 * Tests CNodeHyperLink, a static control turned link, together with the helpers for shell error
 * texts and registry defaults. LinkHost creates the parent and the bordered static child and
 * subclasses it, at which point the link takes its address and tooltip from the text and shrinks
 * to fit. Colour tests then drive the link by clicks, focus changes and mouse messages and compare
 * CurrentColor or painted pixels. The colours are static, shared by all links, so tests that
 * depend on them set them first. The last two tests need no window.
 */
#include "unreferenced/NodeHyperLink.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include "framework/DC.h"

#include "support/RealInput.h"

#include <string>

namespace {

class LinkHost : public CWnd
{
public:
    LinkHost(const char* lpszText, DWORD dwStyle = 0, int cx = 200)
    {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "links", WS_POPUP | WS_VISIBLE, 60,
                 60, 320, 80, nullptr, nullptr);
        HWND hStatic = ::CreateWindowExA(0, "STATIC", lpszText, WS_CHILD | WS_VISIBLE | WS_BORDER | dwStyle, 20, 20,
                                         cx, 30, m_hWnd, (HMENU)90, nullptr, nullptr);
        ::SendMessageA(hStatic, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        // The text and font are already in place, because the link measures itself when it
        // attaches.
        link.SubclassWindow(hStatic);
        ::SetFocus(m_hWnd);
    }
    ~LinkHost() override
    {
        // The link lets go of the control before the parent destroys it.
        link.UnsubclassWindow();
        DestroyWindow();
    }
    CRect LinkRect()
    {
        CRect rect;
        link.GetWindowRect(&rect);
        // Turns screen coordinates into the parent's, so the result compares directly with the 20,
        // 20 the control was created at.
        ScreenToClient(&rect);
        return rect;
    }
    int CountPixels(COLORREF clr)
    {
        // Repaints the link whether or not anything was invalidated, so the count reflects its
        // present state. Only exact matches count, not blended edge pixels.
        link.RedrawWindow();
        CRect rect;
        link.GetClientRect(&rect);
        HDC hDC = ::GetDC(link.m_hWnd);
        int n = 0;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                n += ::GetPixel(hDC, x, y) == clr;
        ::ReleaseDC(link.m_hWnd, hDC);
        return n;
    }

    CNodeHyperLink link;
};

// In order: link, active, visited and hover colour, as the tests below see them through
// CurrentColor.
const CNodeHyperLink::Colors kDefaultColors = {RGB(0, 0, 255), RGB(0, 128, 128), RGB(128, 0, 128), RGB(255, 0, 0)};

} // namespace

TEST(NodeHyperLink, TheTextBecomesAddressAndTooltipAndTheControlFitsIt)
{
    CNodeHyperLink::SetColors(kDefaultColors);
    LinkHost host("www.example.org");
    EXPECT_STREQ("www.example.org", host.link.GetLinkUrl());
    EXPECT_STREQ("www.example.org", host.link.GetTipText());

    CDC* pDC = host.link.GetDC();
    // The extent depends on the font selected into the DC, so the link's own font goes in before
    // measuring and the old one returns before the release.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, host.link.GetFontHandle());
    SIZE extent;
    ::GetTextExtentPoint32A(pDC->m_hDC, "www.example.org", 15, &extent);
    ::SelectObject(pDC->m_hDC, hOld);
    host.link.ReleaseDC(pDC);
    CRect rect = host.LinkRect(), client;
    host.link.GetClientRect(&client);
    EXPECT_EQ(20, rect.left);
    EXPECT_EQ(20, rect.top);
    EXPECT_EQ(extent.cx, client.Width());
    // The border takes one pixel on each side. The control was created 200 x 30 and has been
    // resized, with its top left corner kept.
    EXPECT_EQ(extent.cx + 2, rect.Width()) << "the text and the border";
    EXPECT_EQ(extent.cy, client.Height());

    LOGFONT lf;
    ::GetObjectA(host.link.GetFontHandle(), sizeof lf, &lf);
    EXPECT_EQ(1, lf.lfUnderline);
    // Drawn in the link colour.
    EXPECT_GT(host.CountPixels(RGB(0, 0, 255)), 10);

    host.link.SetLinkUrl("http://other.example/");
    // A new address replaces the tooltip too, while the visible text stays until SetLinkText
    // changes it and fits the control again.
    EXPECT_STREQ("http://other.example/", host.link.GetTipText());
    EXPECT_TRUE(host.link.SetLinkText("A longer text for the link"));
    EXPECT_GT(host.LinkRect().Width(), rect.Width());
    EXPECT_TRUE(host.link.IsWindowVisible());
    CNodeHyperLink loose;
    // There is no window whose text could be set, and the return value says so.
    EXPECT_FALSE(loose.SetLinkText("no window"));
}

TEST(NodeHyperLink, ClickingTakesTheFocusAndTheActiveColourOnly)
{
    CNodeHyperLink::SetColors(kDefaultColors);
    LinkHost host("click me");
    // The focus starts on the parent, so finding it on the link afterwards is the work of the
    // click.
    FocusWindow(host.m_hWnd);
    ClickAt(host.link.m_hWnd, {5, 5});
    EXPECT_EQ(host.link.m_hWnd, ::GetFocus());
    EXPECT_TRUE(host.link.IsActive());
    EXPECT_EQ(RGB(0, 128, 128), host.link.CurrentColor());
    EXPECT_GT(host.CountPixels(RGB(0, 128, 128)), 10);

    // The space bar does nothing; losing the focus ends the active colour.
    PressKey(VK_SPACE);
    EXPECT_EQ(host.link.m_hWnd, ::GetFocus());
    EXPECT_TRUE(host.link.IsActive());
    ::SetFocus(host.m_hWnd);
    EXPECT_FALSE(host.link.IsActive());
    // The visited state is set by hand here. The click above left the link in its active colour,
    // and that ended with the focus.
    host.link.SetVisited();
    EXPECT_EQ(RGB(128, 0, 128), host.link.CurrentColor());
}

TEST(NodeHyperLink, HoverTakesItsColourOnlyWithItsStyle)
{
    CNodeHyperLink::SetColors(RGB(0, 0, 255), RGB(0, 128, 128), RGB(128, 0, 128), (COLORREF)-1);
    // A hover colour of -1 is replaced by the system's highlight colour when it is stored.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), CNodeHyperLink::GetColors().crHover);
    CNodeHyperLink::SetColors(kDefaultColors);

    LinkHost host("hover");
    host.link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(host.link.IsHovering());
    // The link captures the mouse while hovering, because otherwise it would get no move message
    // once the pointer has left it.
    EXPECT_EQ(host.link.m_hWnd, ::GetCapture());
    EXPECT_EQ(RGB(0, 0, 255), host.link.CurrentColor()) << "no hover colour without its style";
    // The first argument is what to remove, the second what to add. Hovering was tracked all
    // along; the style decides only whether it shows in the colour.
    ASSERT_TRUE(host.link.ModifyLinkStyle(0, CNodeHyperLink::StyleUseHover));
    EXPECT_EQ(RGB(255, 0, 0), host.link.CurrentColor());
    // Column 500 lies beyond the link's right edge, so this move ends the hovering and gives up
    // the capture.
    host.link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 3));
    EXPECT_FALSE(host.link.IsHovering());
    EXPECT_NE(host.link.m_hWnd, ::GetCapture());
}

TEST(NodeHyperLink, StylesChangeTogetherOrNotAtAll)
{
    LinkHost host("styles");
    DWORD dwStyle = host.link.GetLinkStyle();
    EXPECT_EQ(0x15u, dwStyle);
    // This combination is refused as a whole: the underline is not removed and hover is not added.
    EXPECT_FALSE(host.link.ModifyLinkStyle(CNodeHyperLink::StyleUnderline, CNodeHyperLink::StyleUseHover));
    EXPECT_EQ(dwStyle, host.link.GetLinkStyle());

    ASSERT_TRUE(host.link.ModifyLinkStyle(CNodeHyperLink::StyleUnderline, 0));
    LOGFONT lf;
    ::GetObjectA(host.link.GetFontHandle(), sizeof lf, &lf);
    EXPECT_EQ(0, lf.lfUnderline);
    // A GDI font cannot be changed in place, so a new underline setting means a new font. That is
    // why the handle is asked for again after each change.
    ASSERT_TRUE(host.link.ModifyLinkStyle(0, CNodeHyperLink::StyleUnderline));
    ::GetObjectA(host.link.GetFontHandle(), sizeof lf, &lf);
    EXPECT_EQ(1, lf.lfUnderline);
}

TEST(NodeHyperLink, TheCursorIsAHand)
{
    LinkHost host("cursor");
    ASSERT_TRUE(CNodeHyperLink::GetLinkCursor());
    // TRUE tells Windows that the cursor has been set, which stops further handling by the parent.
    EXPECT_TRUE(host.link.SendMessage(WM_SETCURSOR, (WPARAM)host.link.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // A static control without SS_NOTIFY would answer HTTRANSPARENT and lose its clicks to the
    // parent. The link answers HTCLIENT even for screen point 0, 0, which is outside it.
    EXPECT_EQ(HTCLIENT, host.link.SendMessage(WM_NCHITTEST, 0, 0));
}

TEST(NodeHyperLink, ShellErrorsHaveTheirTexts)
{
    // Line breaks and the trailing blank of code 26 are part of the texts and are compared
    // exactly. Codes without an entry, 33 and -4 here, get a text that contains the number.
    struct Case { int nCode; const char* text; } cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {33, "Unknown Error (33) occurred."},
        {-4, "Unknown Error (-4) occurred."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, LinkErrorText(c.nCode)) << c.nCode;
}

TEST(NodeHyperLink, RegistryDefaultsReportTheReadAndStayInTheBuffer)
{
    const char* kKey = "Software\\VelmoraLinkTest";
    // Clears what an interrupted earlier run may have left, as the first check needs a key without
    // a default value.
    SHDeleteKeyA(HKEY_CURRENT_USER, kKey);
    HKEY hKey;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, kKey, &hKey));
    char buffer[MAX_PATH];
    strcpy(buffer, "untouched");
    // A key without a default value: the read fails, and says so.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, QueryRegistryDefault(HKEY_CURRENT_USER, kKey, buffer));
    // A failed read leaves the caller's buffer as it was.
    EXPECT_STREQ("untouched", buffer);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, QueryRegistryDefault(HKEY_CURRENT_USER, "Software\\VelmoraNoSuchKey", buffer));

    // The 15 bytes are the 14 characters of the path and its terminator.
    RegSetValueExA(hKey, nullptr, 0, REG_SZ, (const BYTE*)"C:\\browser.exe", 15);
    EXPECT_EQ(ERROR_SUCCESS, QueryRegistryDefault(HKEY_CURRENT_USER, kKey, buffer));
    EXPECT_STREQ("C:\\browser.exe", buffer);

    // 260 bytes without a terminator: 259 characters and the terminator.
    std::string full(260, 'a');
    // REG_BINARY stores exactly these 260 bytes. They fill the MAX_PATH buffer, and the last one
    // gives way to the terminator.
    RegSetValueExA(hKey, nullptr, 0, REG_BINARY, (const BYTE*)full.data(), 260);
    EXPECT_EQ(ERROR_SUCCESS, QueryRegistryDefault(HKEY_CURRENT_USER, kKey, buffer));
    EXPECT_EQ(std::string(259, 'a'), buffer);
    // Longer than the buffer: the read fails.
    std::string longer(300, 'b');
    // 300 characters and the terminator make 301 bytes, more than the 260 available. The buffer
    // still holds the value read before.
    RegSetValueExA(hKey, nullptr, 0, REG_SZ, (const BYTE*)longer.c_str(), 301);
    EXPECT_EQ(ERROR_MORE_DATA, QueryRegistryDefault(HKEY_CURRENT_USER, kKey, buffer));
    EXPECT_EQ(std::string(259, 'a'), buffer);
    RegCloseKey(hKey);
    SHDeleteKeyA(HKEY_CURRENT_USER, kKey);
}
