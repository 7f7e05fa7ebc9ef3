/*
 * Accepts connections on a loopback port and answers them one after another on a thread of its
 * own. The constructor opens the listener and starts Serve, which reads a request's headers, looks
 * up the path and lets the handler write the reply. Handlers run on that thread and the map has no
 * lock, so they are registered before the first request is sent.
 */
#include "LocalHttpServer.h"

#include <cstdio>

LocalHttpServer::LocalHttpServer()
{
    WSADATA data;
    WSAStartup(0x0202, &data);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int nLength = sizeof address;
    // The port was left 0, so bind picks a free one and getsockname reads back which.
    if (m_listener == INVALID_SOCKET || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        return;
    }
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // Closing the listener makes a blocked accept fail, which ends Serve; the join has to come
    // before WSACleanup and before the members go.
    m_bStop = true;
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
    if (m_thread.joinable())
        m_thread.join();
    WSACleanup();
}

std::string LocalHttpServer::Address(const std::string& path) const
{
    return "127.0.0.1:" + std::to_string(m_nPort) + path;
}

void LocalHttpServer::Send(SOCKET s, const std::string& bytes)
{
    size_t nSent = 0;
    // send may take only part of the bytes, so the rest is offered again until it is all out or
    // the connection fails.
    while (nSent < bytes.size()) {
        int n = send(s, bytes.data() + nSent, static_cast<int>(bytes.size() - nSent), 0);
        if (n <= 0)
            return;
        nSent += static_cast<size_t>(n);
    }
}

std::string LocalHttpServer::Reply(int nStatus, const std::string& body, const std::string& extraHeaders)
{
    const char* reason = nStatus == 200 ? "OK" : nStatus == 404 ? "Not Found" : "Status";
    // The blank line follows extraHeaders directly, so each extra header must bring its own
    // "\r\n".
    return "HTTP/1.1 " + std::to_string(nStatus) + " " + reason + "\r\nContent-Type: text/html\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" +
           body;
}

void LocalHttpServer::Serve()
{
    while (!m_bStop) {
        SOCKET s = accept(m_listener, nullptr, nullptr);
        if (s == INVALID_SOCKET)
            return;
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            int n = recv(s, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        ++m_nRequests;
        // For "GET /a HTTP/1.1" nStart is 4 and the next space is at 6, giving "/a"; a query
        // string stays part of the path. A connection closed without a request gives an empty
        // path.
        size_t nStart = request.find(' ') + 1;
        std::string path = request.substr(nStart, request.find(' ', nStart) - nStart);
        auto handler = m_handlers.find(path);
        if (handler != m_handlers.end())
            handler->second(s);
        else
            Send(s, Reply(404, "no handler"));
        shutdown(s, SD_SEND);
        closesocket(s);
    }
}
