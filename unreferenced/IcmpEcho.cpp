/*
 * Sends one ICMP echo request and waits until a matching reply or the time-out. Echo runs the
 * whole path: start the network, resolve, open, build, send, then wait and receive in a loop.
 * StartNetwork must come first because it also sets the counter frequency used for the round-trip
 * time. Request and reply are matched by the identifier that BuildRequest writes and IsReplyToUs
 * compares. PumpMessages stands apart from this path.
 */
#include "unreferenced/IcmpEcho.h"

#include "framework/WinApp.h"

#include <algorithm>
#include <vector>

namespace {

const BYTE kEchoRequest = 8;
const BYTE kEchoReply = 0;
// Eight bytes of ICMP header and four of tick count; the fill bytes start after them.
const int kHeaderBytes = 12;
const BYTE kDataByte = 0x45;

bool s_bStarted = false;
BOOL s_bStartResult = FALSE;
// Stays 0 until StartNetwork succeeds, so nothing may divide by it earlier.
LONGLONG s_nFrequency = 0;

LONGLONG Counter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

USHORT OurIdentifier()
{
    // The ICMP identifier field has 16 bits, so only the low half is kept: process 70000 becomes
    // 4464.
    return static_cast<USHORT>(GetCurrentProcessId() & 0xFFFF);
}

} // namespace

BOOL CIcmpEcho::StartNetwork()
{
    if (s_bStarted)
        return s_bStartResult;
    s_bStarted = true;
    WSADATA data;
    LARGE_INTEGER frequency;
    // A frequency of 0 counts as a failed start, because Echo divides by it.
    s_bStartResult = WSAStartup(0x0102, &data) == 0 && QueryPerformanceFrequency(&frequency) && frequency.QuadPart;
    if (s_bStartResult)
        s_nFrequency = frequency.QuadPart;
    return s_bStartResult;
}

BOOL CIcmpEcho::WaitForData(SOCKET s, DWORD dwTimeout, BOOL& bReadable)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    // Split into seconds and microseconds: 2500 ms gives 2 and 500000.
    timeval timeout = {static_cast<long>(dwTimeout / 1000), static_cast<long>((dwTimeout % 1000) * 1000)};
    int n = select(0, &readable, nullptr, nullptr, &timeout);
    if (n == SOCKET_ERROR)
        return FALSE;
    // A result of 0 is the time-out: the call still succeeds, with bReadable FALSE.
    bReadable = n > 0;
    return TRUE;
}

BOOL CIcmpEcho::IsReplyToUs(const BYTE* pPacket, int nLength)
{
    // The low four bits count the IP header in 32-bit words: 0x45 gives 5 * 4 = 20 bytes. An empty
    // packet gives 0 and is refused below without being read.
    int nHeader = nLength > 0 ? (pPacket[0] & 0x0F) * 4 : 0;
    // The length is tested before the indexed reads, which keeps type and identifier inside the
    // packet.
    if (nHeader < 20 || nLength < nHeader + 8 || pPacket[nHeader] != kEchoReply ||
        (pPacket[nHeader + 4] | (pPacket[nHeader + 5] << 8)) != OurIdentifier()) {
        SetLastError(ERROR_UNEXP_NET_ERR);
        return FALSE;
    }
    return TRUE;
}

USHORT CIcmpEcho::Checksum(const void* pData, int nBytes)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    DWORD sum = 0;
    // Words are formed low byte first, matching the memcpy with which BuildRequest stores the
    // result on little-endian Windows.
    for (; nBytes > 1; nBytes -= 2, p += 2)
        sum += p[0] | (p[1] << 8);
    if (nBytes == 1)
        sum += p[0];
    // Carries are added back in until none is left; one round may not do: 0x1FFFF becomes 0x10000,
    // then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<USHORT>(~sum);
}

// nLength must be at least kHeaderBytes, or the fill length would be negative.
void CIcmpEcho::BuildRequest(BYTE* pPacket, int nLength)
{
    // Leaves the checksum field 0, as it must be while the sum is taken; code and sequence number
    // stay 0 too.
    ZeroMemory(pPacket, nLength);
    pPacket[0] = kEchoRequest;
    USHORT id = OurIdentifier();
    memcpy(pPacket + 4, &id, 2);
    DWORD dwTicks = GetTickCount();
    memcpy(pPacket + 8, &dwTicks, 4);
    memset(pPacket + kHeaderBytes, kDataByte, nLength - kHeaderBytes);
    // Comes last, since a byte changed afterwards would make the sum wrong.
    USHORT sum = Checksum(pPacket, nLength);
    memcpy(pPacket + 2, &sum, 2);
}

BOOL CIcmpEcho::PumpMessages()
{
    MSG msg;
    // Only looks; the message is taken out of the queue by PumpMessage or GetMessageA below.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        BOOL bGoOn;
        if (CWinApp* pApp = AfxGetApp()) {
            bGoOn = pApp->PumpMessage();
        } else {
            bGoOn = GetMessageA(&msg, nullptr, 0, 0);
            if (bGoOn) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        if (!bGoOn) {
            // The quit message has been consumed here, so it is posted again for the outer message
            // loop to see.
            PostQuitMessage(0);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CIcmpEcho::IsHostReachable(const char* lpszHost)
{
    CIcmpReply reply;
    return Echo(lpszHost, reply, 5000, 32);
}

BOOL CIcmpEcho::Echo(const char* lpszHost, CIcmpReply& reply, DWORD dwTimeout, BYTE nDataSize)
{
    if (nDataSize < 8) {
        SetLastError(WSAENOBUFS);
        return FALSE;
    }
    if (!StartNetwork())
        return FALSE;
    sockaddr_in address = {};
    if (!Resolve(lpszHost, address))
        return FALSE;
    SOCKET s = OpenSocket();
    if (s == INVALID_SOCKET)
        return FALSE;

    // 32 data bytes make a request of 44 bytes.
    std::vector<BYTE> request(nDataSize + kHeaderBytes), packet(kReplyBuffer);
    BuildRequest(request.data(), static_cast<int>(request.size()));
    LONGLONG nSent = Counter();
    DWORD dwStart = GetTickCount();
    // Takes the error as a value, read before the socket is closed, and sets it last so that
    // closing cannot replace it.
    auto fail = [&](DWORD dwError) {
        CloseSocket(s);
        SetLastError(dwError);
        return FALSE;
    };
    if (SendTo(s, request.data(), static_cast<int>(request.size()), address) == SOCKET_ERROR)
        return fail(WSAGetLastError());

    // Packets that are no reply to us (another process's, or our own request on the
    // loopback) are passed over until the time-out.
    bool bForeign = false;
    for (;;) {
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32
        // ms. Waiting only for the remainder keeps foreign packets from prolonging the time-out.
        DWORD dwElapsed = GetTickCount() - dwStart;
        BOOL bReadable = FALSE;
        if (!Wait(s, dwTimeout > dwElapsed ? dwTimeout - dwElapsed : 0, bReadable))
            return fail(WSAGetLastError());
        if (!bReadable)
            return fail(bForeign ? ERROR_UNEXP_NET_ERR : WSAETIMEDOUT);
        sockaddr_in from = {};
        int nLength = ReceiveFrom(s, packet.data(), kReplyBuffer, from);
        // A packet over the buffer is cut short and reported; it is no reply of ours.
        if (nLength == SOCKET_ERROR && WSAGetLastError() != WSAEMSGSIZE)
            return fail(WSAGetLastError());
        if (nLength != SOCKET_ERROR && IsReplyToUs(packet.data(), nLength)) {
            reply.address = from.sin_addr.s_addr;
            // Multiplied before dividing, to keep the milliseconds: 25000 counts at 10000000 per
            // second give 2.
            reply.roundTripMs = static_cast<DWORD>((Counter() - nSent) * 1000 / s_nFrequency);
            CloseSocket(s);
            return TRUE;
        }
        bForeign = true;
    }
}

BOOL CIcmpEcho::Resolve(const char* lpszHost, sockaddr_in& address)
{
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr(lpszHost);
    // A dotted address needs no name lookup; INADDR_NONE is what inet_addr returns for text it
    // cannot parse.
    if (address.sin_addr.s_addr != INADDR_NONE)
        return TRUE;
    hostent* pHost = gethostbyname(lpszHost);
    if (!pHost || !pHost->h_addr_list[0])
        return FALSE;
    address.sin_family = pHost->h_addrtype;
    memcpy(&address.sin_addr, pHost->h_addr_list[0], std::min<size_t>(pHost->h_length, sizeof address.sin_addr));
    return TRUE;
}

SOCKET CIcmpEcho::OpenSocket()
{
    // Windows normally reserves raw sockets for administrators, so failure here can be a matter of
    // rights. Received packets begin with the IP header, which IsReplyToUs steps over.
    return WSASocketA(AF_INET, SOCK_RAW, IPPROTO_ICMP, nullptr, 0, 0);
}

int CIcmpEcho::SendTo(SOCKET s, const BYTE* pPacket, int nLength, const sockaddr_in& address)
{
    return sendto(s, reinterpret_cast<const char*>(pPacket), nLength, 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address);
}

BOOL CIcmpEcho::Wait(SOCKET s, DWORD dwTimeout, BOOL& bReadable)
{
    return WaitForData(s, dwTimeout, bReadable);
}

int CIcmpEcho::ReceiveFrom(SOCKET s, BYTE* pBuffer, int nSize, sockaddr_in& from)
{
    int nFrom = sizeof from;
    return recvfrom(s, reinterpret_cast<char*>(pBuffer), nSize, 0, reinterpret_cast<sockaddr*>(&from), &nFrom);
}

void CIcmpEcho::CloseSocket(SOCKET s)
{
    // closesocket may change the last error, so the caller's is saved and put back.
    int nError = WSAGetLastError();
    closesocket(s);
    WSASetLastError(nError);
}
