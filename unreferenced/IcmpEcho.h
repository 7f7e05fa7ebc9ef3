#pragma once
// CIcmpEcho: whether a host answers an ICMP echo request, and how fast, over a
// raw IPv4 socket. The socket calls are virtual so that a stand-in can play the
// network. Failures come back as FALSE with the reason as the thread's last error:
// WSAENOBUFS for a data size below 8, WSAETIMEDOUT when nothing came,
// ERROR_UNEXP_NET_ERR when only packets that are no reply to us came.
#include <winsock2.h>
#include <windows.h>

struct CIcmpReply
{
    ULONG address;       // the replying host, as in the packet's source address
    DWORD roundTripMs;
};

class CIcmpEcho
{
public:
    static const int kReplyBuffer = 1024;

    virtual ~CIcmpEcho() = default;

    // One echo of 32 data bytes answered within 5000 ms.
    BOOL IsHostReachable(const char* lpszHost);
    BOOL Echo(const char* lpszHost, CIcmpReply& reply, DWORD dwTimeout, BYTE nDataSize);

    // WSAStartup once per process; its result is kept, a failure is not retried.
    static BOOL StartNetwork();
    // FALSE when select fails; bReadable tells whether data came within the time-out.
    static BOOL WaitForData(SOCKET s, DWORD dwTimeout, BOOL& bReadable);
    // An echo reply (type 0) to this process, after an IPv4 header of at least 20 bytes.
    static BOOL IsReplyToUs(const BYTE* pPacket, int nLength);
    // The Internet checksum of RFC 1071 over nBytes bytes.
    static USHORT Checksum(const void* pData, int nBytes);
    // An echo request of nLength bytes (12 and the data) into pPacket.
    static void BuildRequest(BYTE* pPacket, int nLength);
    // Dispatches the waiting messages; FALSE (with WM_QUIT posted again) when told to quit.
    static BOOL PumpMessages();

protected:
    // The platform's calls; a stand-in replaces them.
    virtual BOOL Resolve(const char* lpszHost, sockaddr_in& address);
    virtual SOCKET OpenSocket();
    virtual int SendTo(SOCKET s, const BYTE* pPacket, int nLength, const sockaddr_in& address);
    virtual BOOL Wait(SOCKET s, DWORD dwTimeout, BOOL& bReadable);
    virtual int ReceiveFrom(SOCKET s, BYTE* pBuffer, int nSize, sockaddr_in& from);
    virtual void CloseSocket(SOCKET s);
};
