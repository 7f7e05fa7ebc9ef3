#include <gtest/gtest.h>
#include "mainwnd/AutoCalendar.h"
#include "mainwnd/FolderCommands.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ModelFixture.h"

namespace {

class AutoCalendarTest : public ModelFixture
{
protected:
    static CCalendarDay Day(const char* y, const char* m, const char* d)
    {
        CCalendarDay day;
        day.strYear = y;
        day.strMonth = m;
        day.strDay = d;
        return day;
    }
    static XMLelement* Child(XMLelement* p, const char* name)
    {
        for (int i = 0; p && i < p->m_aChildren.GetSize(); ++i)
            if (p->m_aChildren[i]->IsNote() && p->m_aChildren[i]->GetValue("name") == name)
                return p->m_aChildren[i];
        return nullptr;
    }
    static XMLelement* DayNote(CXMLTree& f, const char* y, const char* m, const char* d)
    {
        for (int i = 0; i < f.GetElements().GetSize(); ++i)
            if (XMLelement* p = Child(Child(Child(f.GetElements()[i], y), m), d))
                return p;
        return nullptr;
    }
    static int CountNotes(XMLelement* p)
    {
        int n = 1;
        for (int i = 0; i < p->m_aChildren.GetSize(); ++i)
            if (p->m_aChildren[i]->IsNote())
                n += CountNotes(p->m_aChildren[i]);
        return n;
    }
    static CXMLTree* CalendarFolder(CFolderList& folders)
    {
        CXMLTree* f = CFolderCommands::AddFolder(folders);
        f->m_bAutoCalendar = 1;
        f->DeleteAllNotes();
        return f;
    }
};

// The upkeep run after a load starts at folder 0, which must get its day note too.
TEST_F(AutoCalendarTest, UpkeepIncludesTheGivenFolderIndex)
{
    CFolderList folders;
    folders.m_arFolders[0]->m_bAutoCalendar = 1;
    folders.m_arFolders[0]->DeleteAllNotes();
    CXMLTree* second = CalendarFolder(folders);

    CAutoCalendar(Day("2024", "May", "06"), CCalendarIcons()).UpdateFolders(folders, 0);
    for (CXMLTree* f : { folders.m_arFolders[0], second }) {
        XMLelement* day = DayNote(*f, "2024", "May", "06");
        ASSERT_NE(nullptr, day);
        EXPECT_EQ(CString("true"), day->GetValue("selected"));
        XMLelement* root = f->GetElements()[0];
        EXPECT_EQ(CString("1"), root->GetValue("name"));
        EXPECT_EQ(CString("true"), root->GetValue("autocalparent"));
        EXPECT_EQ(CString("402"), root->GetValue("icon"));
        EXPECT_EQ(CString("true"), Child(root, "2024")->GetValue("expand"));
    }
    EXPECT_EQ(0, CAutoCalendar::NextFolder(folders, 0));
    EXPECT_EQ(1, CAutoCalendar::NextFolder(folders, 1));
    EXPECT_EQ(-1, CAutoCalendar::NextFolder(folders, 2));
}

// The new day takes the selected mark from the note the user looks at, however deep it lies.
TEST_F(AutoCalendarTest, TheNewDayTakesTheMarkFromTheCurrentNote)
{
    CFolderList folders;
    CXMLTree* f = CalendarFolder(folders);
    CAutoCalendar(Day("2024", "May", "06"), CCalendarIcons()).EnsureNotes(*f);
    XMLelement* pSixth = DayNote(*f, "2024", "May", "06");
    ASSERT_NE(nullptr, pSixth);
    f->SelectNote(pSixth);
    CAutoCalendar(Day("2024", "May", "07"), CCalendarIcons()).EnsureNotes(*f);
    ASSERT_NE(nullptr, DayNote(*f, "2024", "May", "07"));
    EXPECT_EQ(CString("true"), DayNote(*f, "2024", "May", "07")->GetValue("selected"));
    EXPECT_FALSE(pSixth->HasProperty("selected"));
}

TEST_F(AutoCalendarTest, OnlyMissingLevelsAreAdded)
{
    CFolderList folders;
    CXMLTree* f = CalendarFolder(folders);
    CAutoCalendar(Day("2024", "May", "06"), CCalendarIcons()).EnsureNotes(*f);
    XMLelement* root = f->GetElements()[0];
    EXPECT_EQ(4, CountNotes(root));

    CAutoCalendar(Day("2024", "May", "06"), CCalendarIcons()).EnsureNotes(*f);
    EXPECT_EQ(4, CountNotes(root));  // same day: nothing

    CAutoCalendar(Day("2024", "May", "07"), CCalendarIcons()).EnsureNotes(*f);
    EXPECT_EQ(5, CountNotes(root));  // a new day in the same month
    EXPECT_NE(nullptr, DayNote(*f, "2024", "May", "07"));

    CAutoCalendar(Day("2025", "January", "01"), CCalendarIcons()).EnsureNotes(*f);
    EXPECT_EQ(8, CountNotes(root));  // year, month and day
    EXPECT_EQ(1, f->GetElements().GetSize());
}

TEST_F(AutoCalendarTest, FolderWithoutCalendarNoteGetsANewChain)
{
    CFolderList folders;
    CXMLTree* f = CalendarFolder(folders);
    f->AddNote(0, "Plain", 2, CString(), FALSE, CString());
    CAutoCalendar(Day("2024", "May", "06"), CCalendarIcons()).EnsureNotes(*f);
    ASSERT_EQ(2, f->GetElements().GetSize());
    EXPECT_NE(nullptr, DayNote(*f, "2024", "May", "06"));
}

// The calendar note among elements, or among a note's children: the first whose "autocalparent"
// is exactly "true".
TEST_F(AutoCalendarTest, TheCalendarParentIsTheFirstMarkedExactlyTrue)
{
    CFolderList folders;
    CXMLTree* f = CalendarFolder(folders);
    const struct { const char* pszName; const char* pszMark; } notes[] = {
        { "unmarked", nullptr }, { "upper", "TRUE" }, { "spaced", "true " }, { "first", "true" }, { "second", "true" },
    };
    XMLelement* pHolder = f->InsertNote("holder", nullptr, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
    for (const auto& n : notes)
        for (XMLelement* pParent : { (XMLelement*)nullptr, pHolder }) {
            XMLelement* pNote = f->InsertNote(n.pszName, pParent, nullptr, 2, 0, CString(), FALSE, FALSE, CString());
            if (n.pszMark)
                pNote->SetValue("autocalparent", n.pszMark);
        }
    XMLelement* pFound = CAutoCalendar::FindCalendarParent(&f->GetElements());
    ASSERT_NE(nullptr, pFound);
    EXPECT_STREQ("first", pFound->GetValue("name"));
    pFound = CAutoCalendar::FindChildCalendarParent(pHolder);
    ASSERT_NE(nullptr, pFound);
    EXPECT_STREQ("first", pFound->GetValue("name"));
    EXPECT_EQ(Child(pHolder, "first"), pFound);

    XMLelement* pLeaf = Child(pHolder, "unmarked");
    EXPECT_EQ(nullptr, CAutoCalendar::FindChildCalendarParent(pLeaf)) << "no children";
    EXPECT_EQ(nullptr, CAutoCalendar::FindChildCalendarParent(nullptr));
    EXPECT_EQ(nullptr, CAutoCalendar::FindCalendarParent(nullptr));
    CElementArray none;
    EXPECT_EQ(nullptr, CAutoCalendar::FindCalendarParent(&none));
}

}
