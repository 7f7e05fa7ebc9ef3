/*
 * Checks the framework's exceptions: the class each throw helper raises, the message texts, the
 * mapping of Windows error codes to file causes, and Delete on an object that is not to be freed.
 * Exceptions are thrown as pointers, so each handler here finishes with Delete.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pairs a helper call with the runtime class its exception must belong to; name only labels
// failures.
struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    CRuntimeClass* pClass;
};

} // namespace

TEST(Exception, EachThrowHelperRaisesItsClassWithAMessage)
{
    const ThrowCase cases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {"file", [] { AfxThrowFileException(CFileException::fileNotFound, 2, "a.txt"); },
         RUNTIME_CLASS(CFileException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile, "b.vlm"); },
         RUNTIME_CLASS(CArchiveException)},
        {"argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {"unsupported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
    };
    for (const ThrowCase& c : cases) {
        try {
            c.raise();
            // Reached only if the helper returned without throwing.
            ADD_FAILURE() << c.name;
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(c.pClass)) << c.name;
            // Starts as an empty string, so the length check below stays well defined even if no
            // message is written.
            char text[256] = "";
            EXPECT_TRUE(e->GetErrorMessage(text, sizeof text)) << c.name;
            EXPECT_GT(strlen(text), 5u) << c.name;
            e->Delete();
        }
    }
}

TEST(Exception, FileAndArchiveCarryCauseAndName)
{
    try {
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, "C:\\x.vlm");
    } catch (CFileException* e) {
        // The cause and the system error are handed to the helper separately, and both must arrive
        // unchanged.
        EXPECT_EQ(CFileException::accessDenied, e->m_cause);
        EXPECT_EQ(ERROR_ACCESS_DENIED, e->m_lOsError);
        EXPECT_STREQ("C:\\x.vlm", e->m_strFileName);
        char text[256];
        e->GetErrorMessage(text, sizeof text);
        EXPECT_STREQ("Access to C:\\x.vlm was denied.", text);
        e->Delete();
    }
    // Built directly and never thrown, so it lives on the stack and needs no Delete.
    CArchiveException archive(CArchiveException::endOfFile, "doc.vlm");
    char text[256];
    archive.GetErrorMessage(text, sizeof text);
    EXPECT_STREQ("Unexpected end of file while reading doc.vlm.", text);
    // Eight bytes hold seven characters and the terminating zero, which leaves "Unexpec".
    char small[8];
    archive.GetErrorMessage(small, sizeof small);
    EXPECT_STREQ("Unexpec", small) << "the message is cut to the buffer";
}

TEST(Exception, MapsSystemErrorsToCauses)
{
    struct Case { LONG os; int cause; };
    // The last row is an error without a cause of its own and shows the fallback to
    // genericException.
    const Case cases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;
}

TEST(Exception, DeleteKeepsObjectsNotMadeForAutoDelete)
{
    CUserException onStack;
    // Delete goes by this flag, so it has to be cleared before the call; the check afterwards
    // reads the object again and depends on it still being there.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete(); // must not free a stack object
    EXPECT_FALSE(onStack.m_bAutoDelete);
}
