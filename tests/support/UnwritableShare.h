// A directory in which nothing can be created, changed or deleted: scripts/test.sh shows
// build/unwritable-share-src read-only at build/unwritable-share. A test fills a folder of
// its own through the writable side and hands the read-only side to the program.
#pragma once

#include <string>

class UnwritableShare
{
public:
    UnwritableShare();
    ~UnwritableShare();
    UnwritableShare(const UnwritableShare&) = delete;
    UnwritableShare& operator=(const UnwritableShare&) = delete;

    // False where the read-only view could not be made (not run as root): the test skips.
    bool Available() const { return m_bAvailable; }
    // The same folder, each with a trailing backslash.
    const std::string& Writable() const { return m_strWritable; }
    const std::string& ReadOnly() const { return m_strReadOnly; }

private:
    std::string m_strWritable;
    std::string m_strReadOnly;
    bool m_bAvailable = false;
};
