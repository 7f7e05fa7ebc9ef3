// A symbolic link of the Linux file system below Wine, made by ln as another program on the
// machine would (Wine's CreateSymbolicLink makes none) and removed by rm when the object goes, so
// that no delete of the test's folders follows it. A link to nowhere is not seen going.
#pragma once

#include <string>

class UnixLink
{
public:
    // Windows paths, the target an existing one; the link is there when the constructor returns,
    // or Made() says not. Removing the target afterwards leaves a link to nowhere.
    UnixLink(const std::string& target, const std::string& link);
    ~UnixLink();
    UnixLink(const UnixLink&) = delete;
    UnixLink& operator=(const UnixLink&) = delete;

    bool Made() const { return m_made; }

private:
    std::string m_link;
    std::string m_unixLink;
    bool m_made;
};
