/*
 * Checks that a fixed set of property names and common values is held as one string in memory
 * instead of one copy per note. Sharing is judged by buffer address, so two equal strings in
 * separate buffers do not pass. The first test calls the lookup directly. The second sets a
 * property in two ways, sends the notes through an archive and back, and compares the buffers of
 * the made and the loaded notes.
 */
#include "model/SharedTexts.h"
#include "model/XMLTree.h"
#include "support/ArchiveBytes.h"
#include "support/ModelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
class SharedTextsTest : public ModelFixture
{
};

// Whether the two strings hold one text rather than two equal copies.
bool Shares(const CString& a, const CString& b)
{
    // Compares the addresses of the buffers, not the characters, so equal texts built apart give
    // false.
    return a.GetString() == b.GetString();
}

// The element's properties, names and values, in order.
std::vector<std::pair<CString, CString>> Properties(const XMLelement& element)
{
    std::vector<std::pair<CString, CString>> properties;
    element.m_properties.ForEach([&](const CString& strName, const CString& strValue, int) {
        properties.emplace_back(strName, strValue);
    });
    return properties;
}
}

TEST_F(SharedTextsTest, NamesAndCommonValuesAreKeptOnceAndOtherTextsStayAsTheyAre)
{
    for (const char* pszKept : {"source", "name", "Create time", "virtual_path", "0", "true", "false"})
    {
        // The detour through a temporary std::string gives the text an address other than the
        // literal's, so a lookup by pointer alone could not find it.
        CString strOwn(std::string(pszKept).c_str());
        EXPECT_STREQ(pszKept, SharedText(strOwn)) << pszKept;
        EXPECT_TRUE(Shares(SharedText(strOwn), SharedText(pszKept))) << pszKept;
        // Rules out that the lookup merely hands its argument back.
        EXPECT_FALSE(Shares(SharedText(strOwn), strOwn)) << pszKept;
    }
    // Near misses: other case, a letter short, a letter more, a blank after. A match has to be
    // whole and exact.
    for (const char* pszOther : {"Name", "nam", "names", "0 ", "3", "a note"})
    {
        CString strOwn(pszOther);
        EXPECT_TRUE(Shares(SharedText(strOwn), strOwn)) << pszOther;
        EXPECT_STREQ(pszOther, SharedText(pszOther)) << pszOther;
    }
    // Four letters, a zero byte and an "x" make 6 characters. A comparison that stopped at the
    // zero byte would take this for "name" and return 4.
    CString strWithZero("name\0x", 6);
    EXPECT_EQ(6, SharedText(strWithZero).GetLength());
    EXPECT_STREQ("", SharedText(CString()));
}

TEST_F(SharedTextsTest, NotesMadeOrLoadedShareTheirPropertyNamesAndCommonValues)
{
    CXMLTree folder;
    XMLelement* pFirst = folder.InsertNote("first", NULL, NULL, 0, 0, "", FALSE, FALSE, "");
    XMLelement* pSecond = folder.InsertNote("second", NULL, NULL, 0, 0, "", FALSE, FALSE, "");
    pFirst->SetValue("expand", "true");
    pSecond->AddProperty("expand", "true");

    CXMLTree loaded;
    LoadFromBytes(StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); }),
                  [&](CArchive& ar) { loaded.Serialize(ar, 5); });
    // The last element loaded is taken for the second note; its name is checked further down.
    XMLelement* pLoaded = loaded.GetElements()[loaded.GetElements().GetSize() - 1];

    std::vector<std::pair<CString, CString>> first = Properties(*pFirst);
    for (XMLelement* pNote : {pSecond, pLoaded})
    {
        std::vector<std::pair<CString, CString>> properties = Properties(*pNote);
        ASSERT_EQ(first.size(), properties.size());
        EXPECT_TRUE(Shares(pFirst->m_strName, pNote->m_strName));
        for (size_t i = 0; i < first.size(); ++i)
        {
            EXPECT_TRUE(Shares(first[i].first, properties[i].first)) << first[i].first;
            // Values are compared for these properties alone, since others, such as the name,
            // differ between the notes.
            for (const char* pszName : {"type", "scroll_pos", "curline", "icon", "expand"})
                if (first[i].first == pszName)
                    EXPECT_TRUE(Shares(first[i].second, properties[i].second)) << pszName;
        }
    }
    EXPECT_STREQ("second", pLoaded->GetValue("name"));
    // a note's body key is one text with its body's, after a load and after a save
    StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar, 5); });
    for (int i = 0; i < loaded.GetElements().GetSize(); ++i)
    {
        const XMLelement* pNote = loaded.GetElements()[i];
        std::vector<std::pair<CString, CString>> properties = Properties(*pNote);
        for (const auto& property : properties)
            if (property.first == "content")
                EXPECT_TRUE(Shares(property.second, loaded.GetNoteBody(pNote)->m_sAddressHash)) << i;
    }
    EXPECT_STREQ("true", pLoaded->GetValue("expand"));
}
