#pragma once
// The exit step that ends the program's use of Winsock.
#include <winsock2.h>

class CWinsockCleanup
{
public:
    CWinsockCleanup() = default;
    ~CWinsockCleanup() { ::WSACleanup(); }
};
