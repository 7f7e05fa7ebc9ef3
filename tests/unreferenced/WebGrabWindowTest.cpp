/*
 * Downloads from a small local HTTP server through CWebGrab and checks the body, the status code,
 * the error state and the progress texts. The fixture gives the server one path for each kind of
 * reply: large, missing, empty, slow, stalled and cut short. Progress goes from the session's
 * callback to a StatusLine, which records each text so that a test can search them afterwards. The
 * tests without the fixture check URL preparation and status texts without any download.
 */
#include "unreferenced/WebGrab.h"

#include <gtest/gtest.h>

#include "framework/Static.h"
#include "support/LocalHttpServer.h"

#include <string>
#include <vector>

namespace {

// The term i / 251 keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// 1792 + 1, of which the low eight bits are 1. A block that is lost or put in the wrong place
// therefore shows up.
std::string Pattern(size_t n)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A status line in a window of its own, that remembers every text it was given.
class StatusLine : public CStatic
{
public:
    StatusLine()
    {
        // The frame is created first, since it is the parent of the status line.
        m_frame.CreateEx(0, "STATIC", "status", WS_POPUP | WS_VISIBLE, 10, 10, 400, 40, nullptr, nullptr);
        Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 20), &m_frame, 1);
    }
    ~StatusLine() override
    {
        // The child goes before its frame, and both go while the override and the list of texts
        // still exist.
        DestroyWindow();
        m_frame.DestroyWindow();
    }
    // Looks for a beginning only, because progress texts may go on with a rate in brackets.
    bool Saw(const std::string& prefix) const
    {
        for (const std::string& text : texts)
            if (text.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTEXT)
            texts.push_back(reinterpret_cast<const char*>(lParam));
        return CStatic::WindowProc(message, wParam, lParam);
    }

    // Texts in the order they arrived, so back() is the one shown last.
    std::vector<std::string> texts;

private:
    CWnd m_frame;
};

class WebGrabFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.IsRunning());
        m_server.On("/big", [this](SOCKET s) { LocalHttpServer::Send(s, LocalHttpServer::Reply(200, m_big)); });
        m_server.On("/missing", [](SOCKET s) {
            LocalHttpServer::Send(s, LocalHttpServer::Reply(404, "<html>not here</html>"));
        });
        m_server.On("/empty", [](SOCKET s) { LocalHttpServer::Send(s, LocalHttpServer::Reply(200, "")); });
        // 20,000 bytes in five pieces over two seconds.
        m_server.On("/slow", [](SOCKET s) {
            std::string reply = LocalHttpServer::Reply(200, std::string(20000, 's'));
            // The reply is the head followed by the body, so its size less the 20,000 body bytes
            // is the length of the head.
            size_t nHead = reply.size() - 20000;
            LocalHttpServer::Send(s, reply.substr(0, nHead));
            for (int i = 0; i < 5; ++i) {
                LocalHttpServer::Send(s, reply.substr(nHead + i * 4000, 4000));
                // Four pauses of 550 ms make 2.2 seconds, long enough for a rate to be shown;
                // there is none after the last piece.
                Sleep(i < 4 ? 550 : 0);
            }
        });
        // Promises 10,000 bytes, sends 100 and goes quiet past the time-out.
        m_server.On("/stall", [](SOCKET s) {
            std::string reply = LocalHttpServer::Reply(200, std::string(10000, 'x'));
            // Leaving off the last 9,900 bytes sends the head and 100 bytes of the body.
            LocalHttpServer::Send(s, reply.substr(0, reply.size() - 9900));
            Sleep(2500);
        });
        // Promises 1,000 bytes and closes after 10.
        m_server.On("/short", [](SOCKET s) {
            std::string reply = LocalHttpServer::Reply(200, std::string(1000, 'y'));
            // 1000 - 990 leaves 10 body bytes after the head.
            LocalHttpServer::Send(s, reply.substr(0, reply.size() - 990));
        });
    }

    // The /big handler reads this through the fixture, so it is declared before the server and
    // destroyed after it.
    std::string m_big = Pattern(300 * 1024);
    LocalHttpServer m_server;
    CWebGrab m_grab;
};

} // namespace

TEST(WebGrab, OnlyTheSchemeAtTheStartDecidesPrefixAndFlags)
{
    struct Case { const char* url; const char* opened; DWORD dwFlags; } cases[] = {
        {"127.0.0.1:8080/x", "http://127.0.0.1:8080/x", CWebGrab::kPlainFlags},
        {"http://host/a", "http://host/a", CWebGrab::kPlainFlags},
        {"HTTP://host/a", "HTTP://host/a", CWebGrab::kPlainFlags},
        {"https://host/a", "https://host/a", CWebGrab::kSecureFlags},
        {"HttpS://host/a", "HttpS://host/a", CWebGrab::kSecureFlags},
        {"host/?u=https://other", "http://host/?u=https://other", CWebGrab::kPlainFlags},
        {"host/?u=http://other", "http://host/?u=http://other", CWebGrab::kPlainFlags},
    };
    for (const Case& c : cases) {
        DWORD dwFlags = 0;
        EXPECT_STREQ(c.opened, CWebGrab::PrepareUrl(c.url, dwFlags)) << c.url;
        EXPECT_EQ(c.dwFlags, dwFlags) << c.url;
    }
    // The numbers pin the two flag combinations. The secure one has INTERNET_FLAG_SECURE but
    // neither RELOAD nor DONT_CACHE.
    EXPECT_EQ(0x840C0002u, static_cast<DWORD>(INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE |
                                              INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH |
                                              INTERNET_FLAG_TRANSFER_BINARY));
    EXPECT_EQ(0x008C0002u, static_cast<DWORD>(INTERNET_FLAG_SECURE | INTERNET_FLAG_NO_COOKIES |
                                              INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_TRANSFER_BINARY));
}

TEST(WebGrab, StatusCodesBecomeTexts)
{
    StatusLine status;
    CWebGrabSession session("test", &status);
    char host[] = "example.org";
    // The result and the error code that come with status 100. With a length of 4 the second value
    // is not there, and the text then names neither.
    DWORD complete[2] = {0x1234, 0xABCDEF01};
    struct Case { DWORD dwStatus; void* pInfo; DWORD nLength; const char* text; } cases[] = {
        {10, host, sizeof host, "Resolving name for example.org"},
        {11, host, sizeof host, "Resolved name for example.org"},
        {20, nullptr, 0, "Connecting to socket address "},
        {21, nullptr, 0, "Connected to socket address"},
        {30, nullptr, 0, "Sending request..."},
        {31, nullptr, 0, "Request sent"},
        {41, nullptr, 0, "Response received"},
        {50, nullptr, 0, "Closing the connection to the server"},
        {51, nullptr, 0, "Connection to the server closed"},
        {60, nullptr, 0, ""},
        {100, complete, 8, "Request complete, dwResult = 00001234, dwError = ABCDEF01"},
        {100, complete, 4, "Request complete"},
        {77, nullptr, 0, "Unknown status: 77"},
    };
    for (const Case& c : cases) {
        // Another text is set first, so a callback that did nothing would be noticed, above all
        // for status 60, whose own text is empty.
        session.SetStatus("before");
        session.OnStatusCallback(1, c.dwStatus, c.pInfo, c.nLength);
        EXPECT_STREQ(c.text, session.m_strLastStatus) << c.dwStatus;
        // The text kept in the session and the one sent to the status window must be the same.
        EXPECT_EQ(std::string(c.text), status.texts.back()) << c.dwStatus;
    }
    // Receiving and closing a handle report nothing.
    for (DWORD dwStatus : {40u, 70u}) {
        session.SetStatus("kept");
        session.OnStatusCallback(1, dwStatus, nullptr, 0);
        EXPECT_STREQ("kept", session.m_strLastStatus);
    }
    // A text over the buffer is cut to its 511 characters.
    std::string longHost(700, 'h');
    // "Resolving name for " has 19 characters, so the full text would be 719 long. The length
    // passed counts the closing zero, as sizeof host does above.
    session.OnStatusCallback(1, 10, &longHost[0], static_cast<DWORD>(longHost.size() + 1));
    EXPECT_EQ(511, session.m_strLastStatus.GetLength());
}

TEST_F(WebGrabFixture, DownloadsByteExactWithStatusAndHeaders)
{
    StatusLine status;
    CString strBody;
    // The return value is the length of the body, 307,200 bytes.
    EXPECT_EQ(300 * 1024, m_grab.GetFile(m_server.Address("/big").c_str(), strBody, "WebGrab", &status));
    // Built with the explicit length because the pattern contains zero bytes, the very first byte
    // being one.
    EXPECT_TRUE(std::string(strBody.GetString(), strBody.GetLength()) == m_big);
    EXPECT_EQ(200u, m_grab.GetStatusCode());
    // Position 0 means that the raw headers begin with the status line.
    EXPECT_EQ(0, m_grab.GetRawHeaders().Find("HTTP/1.1 200 OK"));
    EXPECT_GE(m_grab.GetRawHeaders().Find("Content-Length: 307200"), 0);
    EXPECT_FALSE(m_grab.HasError());
    // The progress went through the status window, and the last text is empty again.
    EXPECT_TRUE(status.Saw("Read 307200 bytes"));
    EXPECT_TRUE(status.Saw("Sending request..."));
    EXPECT_EQ("", status.texts.back());
    EXPECT_STREQ("", m_grab.GetStatus());
    // One download makes one request, without a probe or a second try.
    EXPECT_EQ(1, m_server.Requests());
}

TEST_F(WebGrabFixture, ErrorPagesAndEmptyBodiesAreNoFailures)
{
    // The old text shows that a download replaces the string and does not add to it.
    CString strBody = "old";
    // The error page has 21 characters, and its length is returned as for any other page.
    EXPECT_EQ(21, m_grab.GetFile(m_server.Address("/missing").c_str(), strBody));
    EXPECT_STREQ("<html>not here</html>", strBody);
    EXPECT_EQ(404u, m_grab.GetStatusCode());

    // An empty page returns 0 just as a failure does; HasError is what tells them apart.
    EXPECT_EQ(0, m_grab.GetFile(m_server.Address("/empty").c_str(), strBody));
    EXPECT_STREQ("", strBody);
    EXPECT_EQ(200u, m_grab.GetStatusCode());
    EXPECT_FALSE(m_grab.HasError());
}

TEST_F(WebGrabFixture, TheRateIsInKilobytesPerSecondOnlyAfterASecond)
{
    StatusLine status;
    CString strBody;
    EXPECT_EQ(20000, m_grab.GetFile(m_server.Address("/slow").c_str(), strBody, "WebGrab", &status));
    EXPECT_TRUE(status.Saw("Read 20000 bytes ("));
    // Keeps the last text that shows a rate, which proves that at least one was shown.
    std::string last;
    for (const std::string& text : status.texts)
        if (text.find("Kb/s)") != std::string::npos)
            last = text;
    ASSERT_FALSE(last.empty());
    EXPECT_GT(m_grab.GetRate(), 0.0);
    // 20,000 bytes are 19.5 kilobytes, and a rate is worked out only after more than a second, so
    // it has to stay below 20.
    EXPECT_LT(m_grab.GetRate(), 20.0);

    // A fast download keeps its byte count as the rate.
    status.texts.clear();
    EXPECT_EQ(21, m_grab.GetFile(m_server.Address("/missing").c_str(), strBody, "WebGrab", &status));
    EXPECT_TRUE(status.Saw("Read 21 bytes"));
    EXPECT_FALSE(status.Saw("Read 21 bytes ("));
    // In less than a second nothing is divided: the rate is the plain count of 21 bytes.
    EXPECT_EQ(21.0, m_grab.GetRate());
}

// Wine's WinInet takes the data receive time-out and does not apply it to a body: the
// stall ends when the server closes, before the promised length.
TEST_F(WebGrabFixture, AStalledBodyFailsAndTheNextDownloadClearsTheError)
{
    // Set before Initialize, so the session is made with this time-out.
    m_grab.SetTimeOut(1000);
    ASSERT_TRUE(m_grab.Initialize());
    CString strBody;
    // A broken download returns 0 although part of the body came; the 100 bytes stay in the
    // string.
    EXPECT_EQ(0, m_grab.GetFile(m_server.Address("/stall").c_str(), strBody));
    EXPECT_TRUE(m_grab.HasError());
    EXPECT_EQ(100, strBody.GetLength());
    // The server did answer 200, but a failed download reports no status code.
    EXPECT_EQ(0u, m_grab.GetStatusCode());
    EXPECT_STREQ(m_grab.GetErrorMessage(), m_grab.GetStatus());

    EXPECT_EQ(21, m_grab.GetFile(m_server.Address("/missing").c_str(), strBody));
    EXPECT_FALSE(m_grab.HasError());
}

TEST_F(WebGrabFixture, RepliesCutShortOrRefusedGiveWhatCame)
{
    CString strBody;
    EXPECT_EQ(0, m_grab.GetFile(m_server.Address("/short").c_str(), strBody));
    EXPECT_EQ(10, strBody.GetLength());
    // The message compares the bytes received with the promised Content-Length.
    EXPECT_STREQ("The connection closed after 10 of 1000 bytes.", m_grab.GetErrorMessage());
    EXPECT_EQ(0u, m_grab.GetStatusCode());

    // Nobody listens on port 1: the open fails with WinInet's message as status.
    StatusLine status;
    EXPECT_EQ(0, m_grab.GetFile("127.0.0.1:1/x", strBody, "WebGrab", &status));
    // The 10 bytes of the download before are gone: a failed open empties the string.
    EXPECT_STREQ("", strBody);
    EXPECT_FALSE(m_grab.GetStatus().IsEmpty());
    EXPECT_EQ(0u, m_grab.GetStatusCode());
}

// The proxy road is not taken here: Wine refuses the proxy option on a session (12009),
// and trying it unsettles the shell's folder dialogs later in the same process.
TEST_F(WebGrabFixture, SessionsAreMadeAgainAndClosed)
{
    m_grab.SetProxy("127.0.0.1", 3128, FALSE);
    m_grab.SetTimeOut(1000);
    ASSERT_TRUE(m_grab.Initialize());
    EXPECT_NE(nullptr, m_grab.GetSession());
    // A status window given to a download replaces the session's.
    StatusLine first, second;
    // Put into the session by hand, so the next call has a window to replace.
    m_grab.GetSession()->m_pStatusWnd = &first;
    CString strBody;
    EXPECT_EQ(21, m_grab.GetFile(m_server.Address("/missing").c_str(), strBody, "WebGrab", &second));
    // The replacement holds from the start of the download, since the first window got no text at
    // all.
    EXPECT_TRUE(first.texts.empty());
    EXPECT_TRUE(second.Saw("Read 21 bytes"));
    m_grab.CloseSession();
    // After closing, the session pointer is null.
    EXPECT_EQ(nullptr, m_grab.GetSession());
}
