/*
 * Tests the helpers that name the browser's version, clear typed addresses, cookies, cache and
 * history, and set the LAN proxy. Several tests work on the user's real registry, cache and
 * connection settings, so they bring their own entries and clean up after themselves. The rules of
 * the cache walks are checked on a fake whose calls are handed to the walk, which lets a case
 * choose record sizes and errors and count deletions. The proxy tests share a fixture that reads
 * the settings before the test and sets or disables the proxy again afterwards.
 */
#include <gtest/gtest.h>
#include <shlobj.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"
#include "unreferenced/BrowserHistory.h"
#include "unreferenced/BrowserVersion.h"

TEST(BrowserVersion, NullPointersAreRefusedAndWinesVersionHasNoName)
{
    // The sevens show that a refused call writes nothing through the pointers that are valid.
    DWORD dwMajor = 7, dwMinor = 7, dwBuild = 7;
    EXPECT_EQ(E_INVALIDARG, GetIEVersion(nullptr, &dwMinor, &dwBuild));
    EXPECT_EQ(E_INVALIDARG, GetIEVersion(&dwMajor, &dwMinor, nullptr));
    EXPECT_EQ(7u, dwMajor);
    EXPECT_EQ(7u, dwMinor);
    ASSERT_EQ(S_OK, GetIEVersion(&dwMajor, &dwMinor, &dwBuild));
    EXPECT_STREQ("6.0.2600", GetIEVersionName(TRUE));
    EXPECT_STREQ("6.0.2600", GetIEVersionName(FALSE));  // the table's key has leading zeros
}

// The name is looked up by the three numbers as plain decimals, and a version that is not found
// falls back to those numbers: 6, 0, 2900 gives 6.0.2900. The largest DWORD must print unsigned,
// not as -1.
TEST(BrowserVersion, NamesComeFromTheTableForKeysWithoutLeadingZeros)
{
    const struct
    {
        DWORD dwMajor, dwMinor, dwBuild;
        BOOL bNumbersOnly;
        const char* pszName;
    } cases[] = {
        {4, 70, 1300, FALSE, "Internet Explorer 3.02 and 3.02a"},
        {4, 70, 1300, TRUE, "4.70.1300"},
        {4, 40, 308, FALSE, "Internet Explorer 1.0 (Plus!)"},
        {4, 71, 544, FALSE, "Internet Explorer 4.0 Platform Preview 1.0 (PP1)"},
        {6, 0, 2900, FALSE, "6.0.2900"},
        {5, 0, 2014, FALSE, "5.0.2014"},
        {0, 0, 0, FALSE, "0.0.0"},
        {4294967295u, 0, 1, TRUE, "4294967295.0.1"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszName, IEVersionName(c.dwMajor, c.dwMinor, c.dwBuild, c.bNumbersOnly)) << c.pszName;
}

namespace
{
const char kTypedUrls[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

bool HasValue(const char* pszName)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kTypedUrls, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    // With no buffer and no size the query asks only whether the value exists.
    const bool bThere = ::RegQueryValueExA(hKey, pszName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(hKey);
    return bThere;
}
}

// The values are deleted by counting up from url1 until one is missing. Here url3 is the gap, so
// url1 and url2 go and url4 stays.
TEST(BrowserHistory, TypedAddressesGoUpToTheFirstGap)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kTypedUrls, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                               &hKey, nullptr));
    // The size of 10 is the nine characters of the address and the terminator, which REG_SZ data
    // has to include.
    for (const char* pszName : {"url1", "url2", "url4"})
        ::RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>("http://x/"), 10);
    ::RegCloseKey(hKey);
    EXPECT_EQ(ERROR_SUCCESS, ClearTypedUrls());
    EXPECT_FALSE(HasValue("url1"));
    EXPECT_FALSE(HasValue("url2"));
    EXPECT_TRUE(HasValue("url4"));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kTypedUrls);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ClearTypedUrls());  // no key: nothing to delete
}

TEST(BrowserHistory, IndexFilesGoUnderAProfileOfAnyLength)
{
    char szOldProfile[MAX_PATH * 4] = "";
    ::GetEnvironmentVariableA("USERPROFILE", szOldProfile, sizeof szOldProfile);
    TempFolder folder;
    // A profile folder longer than 200 characters, as a deep roaming profile may be.
    std::string profile = folder.Path() + std::string(60, 'p');
    // CreateDirectoryA makes one level only, so each parent is created before the next 61
    // characters are added. The loop ends with the first path over 200 characters not yet created,
    // which the call after it does.
    while (profile.size() <= 200)
    {
        ::CreateDirectoryA(profile.c_str(), nullptr);
        profile += "\\" + std::string(60, 'p');
    }
    ::CreateDirectoryA(profile.c_str(), nullptr);
    ::CreateDirectoryA((profile + "\\Cookies").c_str(), nullptr);
    const std::string index = profile + "\\Cookies\\index.dat";
    TempFolder::WriteFile(index, "index");
    ::SetEnvironmentVariableA("USERPROFILE", profile.c_str());

    // The checks from here on are EXPECT, not ASSERT, so a failure still reaches the line that
    // restores USERPROFILE for the tests that follow.
    EXPECT_STREQ((profile + "\\Cookies\\index.dat").c_str(), ProfileFilePath("\\Cookies\\index.dat"));
    EXPECT_TRUE(DeleteBrowserCookies(FALSE, TRUE, ""));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(index.c_str()));
    // Without the index file to delete, the interface alone is not used either.
    EXPECT_TRUE(ClearBrowserCache(FALSE, TRUE));
    EXPECT_EQ(S_OK, ClearBrowserHistory(FALSE, TRUE));

    ::SetEnvironmentVariableA("USERPROFILE", szOldProfile);
}

TEST(BrowserHistory, TheHistoryInterfaceAnswersAsThePlatformDoes)
{
    EXPECT_EQ(E_NOTIMPL, ClearBrowserHistory(TRUE, FALSE));  // Wine's URL history clears nothing
}

// COM counts initialisations per thread. If the refused one inside ClearBrowserHistory were still
// paired with an uninitialise, the count would fall from 1 to 0 and the second CoInitializeEx
// would return S_OK. S_FALSE proves that the thread's own initialisation survived.
TEST(BrowserHistory, AThreadOfTheOtherApartmentKeepsItsCom)
{
    HRESULT hrAgain = E_FAIL;
    std::thread worker([&hrAgain] {
        ASSERT_EQ(S_OK, ::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        ClearBrowserHistory(TRUE, FALSE);  // its own initialisation is refused: the thread's is another model
        hrAgain = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // S_FALSE counts as a success too and needs its own CoUninitialize, besides the one for
        // the first call.
        if (SUCCEEDED(hrAgain))
            ::CoUninitialize();
        ::CoUninitialize();
    });
    // The worker writes hrAgain by reference, so it may be read only after the join. If the ASSERT
    // in the thread fails, only the lambda returns, and the E_FAIL left in hrAgain fails the check
    // below.
    worker.join();
    EXPECT_EQ(S_FALSE, hrAgain) << "the thread's COM was uninitialised under it";
}

namespace
{
// A cache of entries that answers the four calls as WinInet does.
struct FakeCache
{
    struct Entry
    {
        std::string strUrl;
        DWORD dwType;
        DWORD dwSize;  // bytes the entry's record needs
    };
    std::vector<Entry> entries;
    std::vector<std::string> deleted;
    std::string strPattern;
    // Position of the walk, shared by findFirst, which resets it, and findNext, which goes on from
    // it.
    size_t nNext = 0;
    DWORD dwFailNextWith = 0;  // an error for the next calls to findNext
    int nBufferGrowths = 0;
    // Backs the address pointer handed out in the entry, which is therefore valid only until the
    // next successful Fill.
    std::vector<char> urlText;

    // Hands out the next entry that starts with the pattern. It moves on only after success, so a
    // caller refused for a small buffer gets the same entry when it retries with the size written
    // to pdwSize.
    BOOL Fill(INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize)
    {
        // The pattern is a plain prefix, and an empty one lets all entries through. With "cookie:"
        // a large page entry is skipped before its size is looked at, so it costs no buffer
        // growth.
        while (nNext < entries.size() && entries[nNext].strUrl.compare(0, strPattern.size(), strPattern) != 0)
            ++nNext;
        if (nNext == entries.size())
        {
            ::SetLastError(ERROR_NO_MORE_ITEMS);
            return FALSE;
        }
        const Entry& entry = entries[nNext];
        if (*pdwSize < entry.dwSize)
        {
            *pdwSize = entry.dwSize;
            ++nBufferGrowths;
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        urlText.assign(entry.strUrl.begin(), entry.strUrl.end());
        urlText.push_back('\0');
        pEntry->lpszSourceUrlName = urlText.data();
        pEntry->CacheEntryType = entry.dwType;
        ++nNext;
        return TRUE;
    }
    // The lambdas hold a pointer to this cache, so it must outlive the calls made from it.
    CacheCalls Calls()
    {
        CacheCalls calls;
        calls.findFirst = [this](LPCSTR pszPattern, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize) {
            strPattern = pszPattern ? pszPattern : "";
            nNext = 0;
            // The handle only has to be non-null; findNext and close ignore its value.
            return Fill(pEntry, pdwSize) ? reinterpret_cast<HANDLE>(this) : nullptr;
        };
        calls.findNext = [this](HANDLE, INTERNET_CACHE_ENTRY_INFOA* pEntry, DWORD* pdwSize) {
            if (dwFailNextWith)
            {
                ::SetLastError(dwFailNextWith);
                return FALSE;
            }
            return Fill(pEntry, pdwSize);
        };
        // Deletion is only recorded. The entries stay in place, so nNext keeps its meaning during
        // the walk.
        calls.deleteEntry = [this](LPCSTR pszUrl) {
            deleted.push_back(pszUrl);
            return TRUE;
        };
        calls.close = [](HANDLE) { return TRUE; };
        return calls;
    }
};

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += item + "|";
    return text;
}

// Cookies carry the normal bit as well, so a walk that tested for that bit alone would delete them
// with the pages.
const DWORD kCookie = COOKIE_CACHE_ENTRY | NORMAL_CACHE_ENTRY;
}

TEST(BrowserHistory, CacheWalksDeleteWhatTheirRuleSaysAndTellHowTheyEnded)
{
    const std::vector<FakeCache::Entry> mixed = {{"http://a.example/big.htm", NORMAL_CACHE_ENTRY, 9000},
                                                 {"cookie:me@a.example/", kCookie, 200},
                                                 {"http://b.example/", NORMAL_CACHE_ENTRY, 200}};
    std::vector<FakeCache::Entry> cookies;
    // Fifty cookies that do not match come before the one that does, so the walk must go past them
    // to the end.
    for (int i = 0; i < 50; ++i)
        cookies.push_back({"cookie:me@x" + std::to_string(i) + ".example/", kCookie, 200});
    cookies.push_back({"cookie:me@a.example/", kCookie, 200});
    const struct
    {
        const char* pszCase;
        std::vector<FakeCache::Entry> entries;
        // An empty filter is not null: it selects the cookie walk and matches all cookies.
        const char* pszFilter;  // null: the cache walk, else the cookie walk
        DWORD dwFailNextWith;
        BOOL bResult;
        const char* pszDeleted;
        int nGrowths;
    } cases[] = {
        {"big first entry", mixed, nullptr, 0, TRUE, "http://a.example/big.htm|http://b.example/|", 1},
        {"only cookies", {{"cookie:me@a.example/", kCookie, 200}}, nullptr, 0, TRUE, "", 0},
        {"filtered cookies", cookies, "a.example", 0, TRUE, "cookie:me@a.example/|", 0},
        {"all cookies", mixed, "", 0, TRUE, "cookie:me@a.example/|", 0},
        {"an empty cache", {}, nullptr, 0, FALSE, "", 0},
        {"a failing walk", mixed, nullptr, ERROR_INVALID_HANDLE, FALSE, "http://a.example/big.htm|", 1},
    };
    // The result tells how the walk ended, not whether something was deleted. A cache of cookies
    // only gives TRUE with no deletions, while the failing walk deletes its first entry and then
    // gives FALSE because findNext reports an error other than the end. The 9000-byte record is
    // refused once, hence one growth.
    for (const auto& c : cases)
    {
        FakeCache cache;
        cache.entries = c.entries;
        cache.dwFailNextWith = c.dwFailNextWith;
        const BOOL bResult =
            c.pszFilter ? DeleteCookieEntries(cache.Calls(), c.pszFilter) : ClearCacheEntries(cache.Calls());
        EXPECT_EQ(c.bResult, bResult) << c.pszCase;
        EXPECT_EQ(c.pszDeleted, Joined(cache.deleted)) << c.pszCase;
        EXPECT_EQ(c.nGrowths, cache.nBufferGrowths) << c.pszCase;
    }
}

namespace
{
// Puts an entry of the type into the platform's cache, with a file of a few bytes.
bool AddCacheEntry(const std::string& strUrl, DWORD dwType, const std::string& strHeader)
{
    char szFile[MAX_PATH * 2] = "";
    // The system picks the file name here; the entry exists only once the file is written and
    // committed below.
    if (!::CreateUrlCacheEntryA(strUrl.c_str(), 0, "txt", szFile, 0))
        return false;
    HANDLE hFile = ::CreateFileA(szFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, "cached", 6, &dwWritten, nullptr);
    ::CloseHandle(hFile);
    FILETIME ftNone = {};
    return ::CommitUrlCacheEntryA(strUrl.c_str(), szFile, ftNone, ftNone, dwType,
                                  reinterpret_cast<BYTE*>(const_cast<char*>(strHeader.c_str())),
                                  (DWORD)strHeader.size(), nullptr, nullptr) != FALSE;
}

bool InCache(const std::string& strUrl)
{
    // Asking with a size of 0 makes an existing entry fail for lack of buffer, so that error also
    // means the entry is there.
    DWORD dwSize = 0;
    return ::GetUrlCacheEntryInfoA(strUrl.c_str(), nullptr, &dwSize) || ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}
}

// On the platform's own cache: an entry whose record needs more than the walk's first
// buffer goes with the others; a cookie stays.
TEST(BrowserHistory, ClearingTheRealCacheKeepsItsCookies)
{
    const std::string strSmall = "http://cache.velmora.example/small.txt";
    const std::string strLarge = "http://cache.velmora.example/large.txt";
    const std::string strCookie = "Cookie:tester@cache.velmora.example/";
    ASSERT_TRUE(AddCacheEntry(strSmall, NORMAL_CACHE_ENTRY, ""));
    // The header is stored in the entry's record, so 6000 filler characters push it past 4096
    // bytes.
    ASSERT_TRUE(AddCacheEntry(strLarge, NORMAL_CACHE_ENTRY, "X-Filler: " + std::string(6000, 'f') + "\r\n"));
    ASSERT_TRUE(AddCacheEntry(strCookie, COOKIE_CACHE_ENTRY, ""));
    DWORD dwLarge = 0;
    ::GetUrlCacheEntryInfoA(strLarge.c_str(), nullptr, &dwLarge);
    // Without a record of this size the walk might never have to enlarge its buffer, and the test
    // would pass without trying that path.
    ASSERT_GT(dwLarge, 4096u) << "the large entry's record";

    EXPECT_TRUE(ClearBrowserCache(FALSE, FALSE));
    EXPECT_FALSE(InCache(strSmall));
    EXPECT_FALSE(InCache(strLarge));
    EXPECT_TRUE(InCache(strCookie));
    ::DeleteUrlCacheEntryA(strCookie.c_str());
}

namespace
{
// The LAN connection's proxy settings, read and put back.
struct ProxySettings
{
    DWORD dwFlags = 0;
    std::string strServer, strBypass;

    // Asks for three options in one query. If it fails, the result has no flags and empty strings,
    // which TearDown treats as no proxy.
    static ProxySettings Read()
    {
        INTERNET_PER_CONN_OPTIONA options[3] = {};
        options[0].dwOption = INTERNET_PER_CONN_FLAGS;
        options[1].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
        options[2].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
        INTERNET_PER_CONN_OPTION_LISTA list = {};
        list.dwSize = sizeof list;
        list.dwOptionCount = 3;
        list.pOptions = options;
        DWORD dwSize = sizeof list;
        ProxySettings settings;
        if (!::InternetQueryOptionA(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &dwSize))
            return settings;
        settings.dwFlags = options[0].Value.dwValue;
        // Option 1 is the server and option 2 the bypass list. WinInet allocates these strings and
        // leaves them to the caller, so each is copied and then freed.
        for (int i = 1; i < 3; ++i)
            if (options[i].Value.pszValue)
            {
                (i == 1 ? settings.strServer : settings.strBypass) = options[i].Value.pszValue;
                ::GlobalFree(options[i].Value.pszValue);
            }
        return settings;
    }
};

class ConnectionOptionsTest : public ::testing::Test
{
protected:
    // Read while the fixture is constructed, thus before the test body can change anything.
    ProxySettings saved = ProxySettings::Read();
    void TearDown() override
    {
        if (saved.dwFlags & PROXY_TYPE_PROXY)
            SetConnectionOptions(nullptr, saved.strServer.c_str());
        else
            DisableConnectionProxy(nullptr);
    }
};
}

TEST_F(ConnectionOptionsTest, TheProxyIsSetAndRemovedForTheLan)
{
    ASSERT_TRUE(SetConnectionOptions(nullptr, "proxy.velmora.example:8080"));
    ProxySettings set = ProxySettings::Read();
    EXPECT_TRUE(set.dwFlags & PROXY_TYPE_PROXY);
    EXPECT_EQ("proxy.velmora.example:8080", set.strServer);
    ASSERT_TRUE(DisableConnectionProxy(nullptr));
    EXPECT_FALSE(ProxySettings::Read().dwFlags & PROXY_TYPE_PROXY);
}

namespace
{
// What the program writes to the debugger while it lives.
class DebuggerOutput
{
public:
    // The handler is put first in the process's list, and the shared text is cleared so that
    // messages of an earlier object do not count. Two objects alive at once would share one text.
    DebuggerOutput() : m_hHandler(::AddVectoredExceptionHandler(1, &DebuggerOutput::Catch)) { s_text.clear(); }
    ~DebuggerOutput() { ::RemoveVectoredExceptionHandler(m_hHandler); }
    static std::string Text() { return s_text; }

private:
    // OutputDebugStringA raises this exception with the text's length in the first parameter and
    // its address in the second. The search goes on afterwards, so the call is completed by its
    // usual handler.
    static LONG CALLBACK Catch(EXCEPTION_POINTERS* pInfo)
    {
        const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
        if (pRecord->ExceptionCode == DBG_PRINTEXCEPTION_C && pRecord->NumberParameters >= 2)
            s_text += reinterpret_cast<const char*>(pRecord->ExceptionInformation[1]);
        return EXCEPTION_CONTINUE_SEARCH;
    }
    // Static because the system calls Catch without an object.
    static std::string s_text;
    PVOID m_hHandler;
};
std::string DebuggerOutput::s_text;
}

// Without memory for the option records nothing is set: FALSE, and the debugger is told.
TEST_F(ConnectionOptionsTest, NoMemoryForTheRecordsSetsNothing)
{
    // A known proxy is set first, so both a replaced server and a cleared proxy flag would show
    // after the failed calls.
    ASSERT_TRUE(SetConnectionOptions(nullptr, "kept.velmora.example:8080"));
    // The messages are compared whole, so the helpers must send exactly this text and nothing
    // else.
    const struct { const char* pszMessage; std::function<BOOL()> set; } cases[] = {
        { "failed to allocat memory in SetConnectionOptions()",
          [] { return SetConnectionOptions(nullptr, "other.velmora.example:80"); } },
        { "failed to allocat memory in DisableConnectionProxy()", [] { return DisableConnectionProxy(nullptr); } },
    };
    for (const auto& c : cases) {
        DebuggerOutput output;
        // Armed directly before the call under test, so that the failure meets the allocation of
        // the option records and not one of the test's own.
        AllocationCounter::FailNextAllocation();
        EXPECT_FALSE(c.set()) << c.pszMessage;
        EXPECT_EQ(c.pszMessage, output.Text());
        ProxySettings kept = ProxySettings::Read();
        EXPECT_TRUE(kept.dwFlags & PROXY_TYPE_PROXY) << c.pszMessage;
        EXPECT_EQ("kept.velmora.example:8080", kept.strServer) << c.pszMessage;
    }
}
