/*
 * Checks the ICMP echo from its parts up to a whole exchange: checksum, request, reply test, the
 * send and receive loop, waiting and the message pump. The loop runs against ScriptedEcho, which
 * overrides the network steps and feeds prepared packets from a queue, so neither rights nor a
 * network are needed. The tests of waiting and of the loopback use real sockets, and the loopback
 * test is skipped where raw sockets are refused.
 */
#include "unreferenced/IcmpEcho.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

USHORT OurId()
{
    // The identifier field has 16 bits, so only the low half of the process number is used:
    // 0x12345 gives 0x2345.
    return static_cast<USHORT>(GetCurrentProcessId() & 0xFFFF);
}

// An IPv4 packet with a header of nHeader bytes around an ICMP message.
std::vector<BYTE> IpPacket(BYTE type, USHORT id, int nHeader = 20, int nIcmp = 16)
{
    std::vector<BYTE> packet(nHeader + nIcmp, 0);
    // The high half is version 4, the low half the header length in 4-byte words: 20 bytes give
    // 0x45 and 24 give 0x46.
    packet[0] = static_cast<BYTE>(0x40 | (nHeader / 4));
    packet[nHeader] = type;
    // The identifier stands at offset 4 of the ICMP message, low byte first, as the request test
    // reads it too.
    packet[nHeader + 4] = static_cast<BYTE>(id & 0xFF);
    packet[nHeader + 5] = static_cast<BYTE>(id >> 8);
    return packet;
}

// The network played by a script: the packets that arrive, in order, then silence.
class ScriptedEcho : public CIcmpEcho
{
public:
    // Filled by the test before Echo runs; each receive takes one packet from the front.
    std::deque<std::vector<BYTE>> arriving;
    int nOpened = 0, nClosed = 0, nSent = 0;
    std::vector<BYTE> sent;
    DWORD dwLastWait = 0;

protected:
    BOOL Resolve(const char* lpszHost, sockaddr_in& address) override
    {
        if (std::string(lpszHost) != "known-host")
            return FALSE;
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(0x0A000001);
        return TRUE;
    }
    SOCKET OpenSocket() override
    {
        ++nOpened;
        // Any value but INVALID_SOCKET will do, since the overridden steps ignore the handle.
        return 1234;
    }
    int SendTo(SOCKET, const BYTE* pPacket, int nLength, const sockaddr_in&) override
    {
        ++nSent;
        sent.assign(pPacket, pPacket + nLength);
        return nLength;
    }
    BOOL Wait(SOCKET, DWORD dwTimeout, BOOL& bReadable) override
    {
        // Returns at once and records the time it was given. An empty queue is a successful wait
        // with nothing to read, which Echo takes as a timeout.
        dwLastWait = dwTimeout;
        bReadable = !arriving.empty();
        return TRUE;
    }
    int ReceiveFrom(SOCKET, BYTE* pBuffer, int nSize, sockaddr_in& from) override
    {
        // Needs a packet in the queue, which Wait has reported before. The packet is removed even
        // if it proves too large, as a real socket discards such a datagram.
        std::vector<BYTE> packet = arriving.front();
        arriving.pop_front();
        from.sin_addr.s_addr = htonl(0x0A000001);
        if (static_cast<int>(packet.size()) > nSize) {
            // The error Winsock gives when a datagram does not fit the buffer.
            WSASetLastError(WSAEMSGSIZE);
            return SOCKET_ERROR;
        }
        memcpy(pBuffer, packet.data(), packet.size());
        return static_cast<int>(packet.size());
    }
    void CloseSocket(SOCKET) override { ++nClosed; }
};

} // namespace

TEST(IcmpEcho, ChecksumFollowsRfc1071)
{
    const BYTE rfcExample[] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    USHORT sum = CIcmpEcho::Checksum(rfcExample, sizeof rfcExample);
    // Words are read low byte first: 0x0100 + 0x03F2 + 0xF5F4 + 0xF7F6 = 0x1F2DC. Adding the carry
    // gives 0xF2DD, and the complement is 0x0D22.
    EXPECT_EQ(0x22, sum & 0xFF);
    EXPECT_EQ(0x0D, sum >> 8);
    // An odd last byte counts as a word with a zero high byte.
    const BYTE odd[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(static_cast<USHORT>(~(0x0201 + 0x0003)), CIcmpEcho::Checksum(odd, 3));
    // No bytes sum to 0, whose complement is 0xFFFF.
    EXPECT_EQ(0xFFFF, CIcmpEcho::Checksum(odd, 0));
}

TEST(IcmpEcho, RequestsCarryTypeIdentifierDataAndChecksum)
{
    // Even and odd lengths, as the checksum treats an odd last byte apart.
    for (int nLength : {20, 21, 44, 267}) {
        SCOPED_TRACE(nLength);
        // Filled with a value other than the expected ones, so that a byte BuildRequest leaves
        // unset shows up.
        std::vector<BYTE> packet(nLength, 0xCC);
        CIcmpEcho::BuildRequest(packet.data(), nLength);
        EXPECT_EQ(8, packet[0]);
        EXPECT_EQ(0, packet[1]);
        EXPECT_EQ(OurId(), packet[4] | (packet[5] << 8));
        EXPECT_EQ(0, packet[6] | packet[7]);
        // The data starts at offset 12, after 8 bytes of ICMP header and 4 more that are not
        // compared here.
        EXPECT_EQ(std::vector<BYTE>(nLength - 12, 0x45), std::vector<BYTE>(packet.begin() + 12, packet.end()));
        // With its checksum in place the packet sums to zero.
        EXPECT_EQ(0, CIcmpEcho::Checksum(packet.data(), nLength));
    }
}

TEST(IcmpEcho, ChecksRepliesForTypeIdentifierAndLength)
{
    // The 24-byte header shows that the ICMP part is found through the header length and not at a
    // fixed 20. The limit is the header plus 8 bytes: 28 pass and 27 fail. The empty packet
    // requires the length to be checked before the first byte is read.
    struct Case { const char* what; std::vector<BYTE> packet; BOOL bValid; } cases[] = {
        {"valid", IpPacket(0, OurId()), TRUE},
        {"24-byte header", IpPacket(0, OurId(), 24), TRUE},
        {"header and 8 bytes exactly", IpPacket(0, OurId(), 20, 8), TRUE},
        {"short", IpPacket(0, OurId(), 20, 7), FALSE},
        {"request (type 8)", IpPacket(8, OurId()), FALSE},
        {"other identifier", IpPacket(0, static_cast<USHORT>(OurId() + 1)), FALSE},
        {"header length under 20", IpPacket(0, OurId(), 12), FALSE},
        {"header longer than the packet", IpPacket(0, OurId(), 60, 0), FALSE},
        {"empty", {}, FALSE},
    };
    for (const Case& c : cases) {
        // Cleared so that an error left by an earlier case cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(c.bValid, CIcmpEcho::IsReplyToUs(c.packet.data(), static_cast<int>(c.packet.size()))) << c.what;
        if (!c.bValid) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_UNEXP_NET_ERR), GetLastError()) << c.what;
        }
    }
}

TEST(IcmpEcho, FailsEarlyWithoutASocket)
{
    ScriptedEcho echo;
    CIcmpReply reply;
    // A data size of 7 is one below the smallest allowed and fails before a socket is opened, as
    // the unknown host does.
    EXPECT_FALSE(echo.Echo("known-host", reply, 100, 7));
    EXPECT_EQ(static_cast<DWORD>(WSAENOBUFS), GetLastError());
    EXPECT_FALSE(echo.IsHostReachable("no.such.host"));
    EXPECT_EQ(0, echo.nOpened);

    // Data size 8 makes a packet of 20 bytes.
    echo.arriving.push_back(IpPacket(0, OurId()));
    EXPECT_TRUE(echo.Echo("known-host", reply, 100, 8));
    EXPECT_EQ(20u, echo.sent.size());
    // The address is kept in network byte order.
    EXPECT_EQ(htonl(0x0A000001), reply.address);
    EXPECT_EQ(1, echo.nClosed);
}

TEST(IcmpEcho, PassesOverPacketsThatAreNoReplyToUs)
{
    // A packet that is not our reply does not end the exchange; Echo reads on until the reply
    // comes or nothing more arrives. The large one has 20 + 1100 = 1120 bytes, so its receive
    // fails and is passed over as well. The error tells silence, a timeout, from having received
    // only foreign packets.
    struct Case {
        const char* what;
        std::vector<std::vector<BYTE>> packets;
        BOOL bResult;
        DWORD dwError;
    } cases[] = {
        {"nothing comes", {}, FALSE, WSAETIMEDOUT},
        {"our own request, then the reply", {IpPacket(8, OurId()), IpPacket(0, OurId())}, TRUE, 0},
        {"another process's reply first", {IpPacket(0, static_cast<USHORT>(OurId() ^ 1)), IpPacket(0, OurId())}, TRUE, 0},
        {"a packet over 1024 bytes first", {IpPacket(0, OurId(), 20, 1100), IpPacket(0, OurId())}, TRUE, 0},
        {"only foreign packets", {IpPacket(8, OurId()), IpPacket(0, 1, 20, 4)}, FALSE, ERROR_UNEXP_NET_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedEcho echo;
        echo.arriving.assign(c.packets.begin(), c.packets.end());
        CIcmpReply reply = {};
        EXPECT_EQ(c.bResult, echo.Echo("known-host", reply, 300, 32));
        if (!c.bResult) {
            EXPECT_EQ(c.dwError, GetLastError());
        }
        // Every packet must have been taken from the queue, and the socket is closed once whatever
        // the result.
        EXPECT_TRUE(echo.arriving.empty());
        EXPECT_EQ(1, echo.nOpened);
        EXPECT_EQ(1, echo.nClosed);
        // Later waits get no more than the whole timeout.
        EXPECT_LE(echo.dwLastWait, 300u);
    }
}

TEST(IcmpEcho, WaitTimesOutOnAnIdleSocket)
{
    ASSERT_TRUE(CIcmpEcho::StartNetwork());
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    ASSERT_NE(INVALID_SOCKET, s);
    sockaddr_in address = {};
    // The port stays 0, so the system picks a free one at bind.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address));
    // Starts as TRUE, so the FALSE checked below must have been written by the wait.
    BOOL bReadable = TRUE;
    DWORD dwStart = GetTickCount();
    EXPECT_TRUE(CIcmpEcho::WaitForData(s, 200, bReadable));
    EXPECT_FALSE(bReadable);
    // Less than the 200 asked for, because GetTickCount advances in coarse steps.
    EXPECT_GE(GetTickCount() - dwStart, 150u);

    int nLength = sizeof address;
    // Reads back the chosen port, so that the socket can send a datagram to itself.
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &nLength);
    sendto(s, "x", 1, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    EXPECT_TRUE(CIcmpEcho::WaitForData(s, 2000, bReadable));
    EXPECT_TRUE(bReadable);
    closesocket(s);
    // A closed socket makes select fail.
    EXPECT_FALSE(CIcmpEcho::WaitForData(s, 10, bReadable));
}

TEST(IcmpEcho, PumpDispatchesUntilTheQueueIsEmptyOrQuit)
{
    // Static, because a lambda used as a window procedure cannot capture a local variable.
    static int s_nDispatched;
    s_nDispatched = 0;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_APP)
            ++s_nDispatched;
        return DefWindowProcA(h, m, w, l);
    };
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelmoraPumpTest";
    RegisterClassA(&wc);
    // A message-only window: it is never shown but has a queue to post to.
    HWND hWnd = CreateWindowA("VelmoraPumpTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(hWnd);

    PostMessageA(hWnd, WM_APP, 0, 0);
    PostMessageA(hWnd, WM_APP, 0, 0);
    EXPECT_TRUE(CIcmpEcho::PumpMessages());
    EXPECT_EQ(2, s_nDispatched);

    PostMessageA(hWnd, WM_APP, 0, 0);
    // WM_QUIT is delivered after the messages already posted, so the third WM_APP is still
    // dispatched before the pump returns FALSE.
    PostQuitMessage(0);
    EXPECT_FALSE(CIcmpEcho::PumpMessages());
    EXPECT_EQ(3, s_nDispatched);
    // The quit is posted again for the loop that runs the pump.
    MSG msg;
    // Also takes the quit out of the queue, where it would end a later message loop of this
    // thread.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    DestroyWindow(hWnd);
}

TEST(IcmpEcho, TheLoopbackAnswers)
{
    ASSERT_TRUE(CIcmpEcho::StartNetwork());
    // Opened only to see whether raw sockets are allowed, which usually takes administrator
    // rights; a refusal skips the test instead of failing it.
    SOCKET s = WSASocketA(AF_INET, SOCK_RAW, IPPROTO_ICMP, nullptr, 0, 0);
    if (s == INVALID_SOCKET)
        GTEST_SKIP() << "raw ICMP sockets are refused here (error " << WSAGetLastError() << ")";
    closesocket(s);
    CIcmpEcho echo;
    CIcmpReply reply = {};
    ASSERT_TRUE(echo.Echo("127.0.0.1", reply, 3000, 32)) << "error " << GetLastError();
    EXPECT_EQ(inet_addr("127.0.0.1"), reply.address);
    EXPECT_LT(reply.roundTripMs, 3000u);
    EXPECT_TRUE(echo.IsHostReachable("127.0.0.1"));
}
