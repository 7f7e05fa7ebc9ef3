// A small HTTP server on 127.0.0.1 in a thread of the test program. Each request's
// path picks a handler that writes the whole reply on the connection, which is then closed.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

class LocalHttpServer
{
public:
    typedef std::function<void(SOCKET)> Handler;

    LocalHttpServer();
    ~LocalHttpServer();

    void On(const std::string& path, Handler handler) { m_handlers[path] = handler; }
    // "127.0.0.1:port" with the path.
    std::string Address(const std::string& path) const;
    bool IsRunning() const { return m_listener != INVALID_SOCKET; }
    int Requests() const { return m_nRequests; }

    // Helpers for handlers.
    static void Send(SOCKET s, const std::string& bytes);
    static std::string Reply(int nStatus, const std::string& body, const std::string& extraHeaders = "");

private:
    void Serve();

    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_nPort = 0;
    std::map<std::string, Handler> m_handlers;
    std::atomic<int> m_nRequests{0};
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
