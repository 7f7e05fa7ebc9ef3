#include "UnixLink.h"
#include "StateWait.h"
#include "TempFolder.h"
#include "UnixCommand.h"

#include <windows.h>

UnixLink::UnixLink(const std::string& target, const std::string& link) : m_link(link), m_made(false)
{
    const std::string unixTarget = UnixPath(target);
    m_unixLink = UnixPath(link);
    if (unixTarget.empty() || m_unixLink.empty() || TempFolder::Exists(link) ||
        !RunUnix("Z:\\bin\\ln", "-s -n \"" + unixTarget + "\" \"" + m_unixLink + "\""))
    {
        m_unixLink.clear();
        return;
    }
    // Wine hands back the process of a Linux program at once: the link is waited for
    m_made = WaitFor([&] { return TempFolder::Exists(link); });
}

UnixLink::~UnixLink()
{
    if (m_unixLink.empty())
        return;
    RunUnix("Z:\\bin\\rm", "-f \"" + m_unixLink + "\"");
    WaitFor([&] { return !TempFolder::Exists(m_link); });
}
