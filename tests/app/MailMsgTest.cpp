/*
 * Sends mails with CMailMsg through fakemapi.dll, a test library that writes down the calls it
 * receives. Each sending path, Simple MAPI by Send and CMC by CMCSend, is checked by comparing
 * that record, fetched with LastMessage, with the expected text. SetResult chooses what the
 * library answers; the choice outlives a test, so tests that change it set success again at their
 * end.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <mapi.h>
#include <string>
#include "app/MailMsg.h"

namespace {

// The library is looked up, not loaded, so it must already be in the process through a CMailMsg.
// Without it or its export the text is empty.
std::string LastMessage()
{
    typedef const char*(__cdecl * LastFn)();
    auto fn = reinterpret_cast<LastFn>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("fakemapi.dll"), "FakeMapiLastMessage")));
    return fn ? fn() : "";
}

// Does nothing when the export is not found, so it is called after a CMailMsg has been made.
void SetResult(ULONG n)
{
    typedef void(__cdecl * SetFn)(ULONG);
    auto fn = reinterpret_cast<SetFn>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("fakemapi.dll"), "FakeMapiSetResult")));
    if (fn)
        fn(n);
}

TEST(MailMsg, HandsTheMessageToSimpleMapi)
{
    CMailMsg mail("fakemapi.dll");
    mail.SetTo("b@x.example", "First name")
        .SetTo("b@x.example", "Last name")   // same address: one entry, the last name
        .SetTo("a@x.example", "A")           // only the first To in address order is sent
        .SetCc("c@x.example", "C")
        .SetFrom("me@x.example", "Me")
        .SetSubject("Subject")
        .SetMessage("Body")
        .AddAttachment("C:\\r\\report.err", "Velmora.err");
    ASSERT_TRUE(mail.IsInitialized());
    ASSERT_TRUE(mail.Send());
    EXPECT_EQ("session 7 flags 8\nsubject Subject\nbody Body\nfrom Me <me@x.example>\n"
              "rcpt 1 A <a@x.example>\nrcpt 2 C <c@x.example>\n"
              "files 1 array\nfile -1 C:\\r\\report.err as Velmora.err\n",
              LastMessage());
}

TEST(MailMsg, NoAttachmentsSendsNoFileArray)
{
    CMailMsg mail("fakemapi.dll");
    mail.SetTo("b@x.example", "B");
    ASSERT_TRUE(mail.Send());
    EXPECT_NE(std::string::npos, LastMessage().find("files 0 none\n"));
}

TEST(MailMsg, TheMailProgramsRefusalIsAFailure)
{
    CMailMsg mail("fakemapi.dll");
    mail.SetTo("b@x.example", "B");
    SetResult(MAPI_E_FAILURE);
    EXPECT_FALSE(mail.Send());
    EXPECT_FALSE(mail.GetErrorText().IsEmpty());
    SetResult(MAPI_USER_ABORT);
    EXPECT_FALSE(mail.Send());
    EXPECT_TRUE(mail.GetErrorText().IsEmpty());  // cancelled by the user: nothing to report
    SetResult(SUCCESS_SUCCESS);
}

TEST(MailMsg, HandsTheMessageToTheCmcFunctions)
{
    CMailMsg mail("fakemapi.dll");
    mail.SetTo("b@x.example", "B")
        .SetCc("c@x.example", "C")
        .SetSubject("Subject")
        .SetMessage("Body")
        .AddAttachment("C:\\r\\report.err", "Velmora.err");
    ASSERT_TRUE(mail.CMCSend());
    // CMC counts To as 0 and Cc as 1, where Simple MAPI has 1 and 2. The logon flags are 0x3000000
    // and the logoff flags 0x2000000. The session 9 used for sending must also be the one logged
    // off.
    EXPECT_EQ("query 8\nlogon 100 flags 50331648\nsend session 9 flags 1\nsubject Subject\nbody Body\n"
              "rcpt 0 B <b@x.example>\nrcpt 1 C <c@x.example>\n"
              "files\nfile C:\\r\\report.err as Velmora.err\nlogoff 9 flags 33554432\n",
              LastMessage());

    CMailMsg bare("fakemapi.dll");
    bare.SetTo("b@x.example", "B");
    ASSERT_TRUE(bare.CMCSend());
    EXPECT_NE(std::string::npos, LastMessage().find("no files\n")) << LastMessage();
    SetResult(MAPI_E_FAILURE);
    EXPECT_FALSE(bare.CMCSend());
    EXPECT_FALSE(bare.GetErrorText().IsEmpty());
    SetResult(SUCCESS_SUCCESS);
}

TEST(MailMsg, WithoutAMailLibrarySendingFails)
{
    // Two ways to have no mail functions: the first library cannot be loaded, the second loads but
    // does not export them. Both must fail alike, with the library named in the error text.
    for (const char* library : { "no_such_mapi.dll", "kernel32.dll" }) {
        CMailMsg mail(library);
        mail.SetTo("b@x.example", "B").AddAttachment("C:\\a.txt", "a.txt");
        EXPECT_FALSE(mail.IsInitialized()) << library;
        EXPECT_FALSE(mail.Send()) << library;
        EXPECT_FALSE(mail.CMCSend()) << library;
        EXPECT_NE(-1, mail.GetErrorText().Find(library)) << library;
    }
}

}  // namespace
