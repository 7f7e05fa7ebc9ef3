/*
 * Tests the manager that ties command ids and names to shortcut keys, keeps the user's keys in a
 * file and builds the frame's accelerator table from them. The fixture registers commands the way
 * a start does: locked keys come from the frame's own table, and Load then adds the user's
 * unlocked keys from the file. Files are written and compared as 32-bit words, so the tests pin
 * the format down to the byte. Several tests guard the user's file: it is not written before a
 * load, nor after one that could not read it.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "app/AcceleratorManager.h"
#include "framework/FrameWnd.h"
#include "support/TempFolder.h"

namespace {

std::string Words(const std::vector<DWORD>& words)
{
    // The words are taken as they lie in memory, low byte first, which is also their order in the
    // file.
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(DWORD));
}

std::vector<ACCEL> TableOf(HACCEL hAccel)
{
    // With no buffer the call gives the number of entries. A null handle gives 0 and so an empty
    // list.
    int n = ::CopyAcceleratorTableA(hAccel, nullptr, 0);
    std::vector<ACCEL> accels(n > 0 ? n : 0);
    if (n > 0)
        ::CopyAcceleratorTableA(hAccel, accels.data(), n);
    return accels;
}

bool TableHas(HACCEL hAccel, BYTE fVirt, WORD key, WORD cmd)
{
    // FNOINVERT has no part in which keys match, so it is masked out before the comparison.
    for (const ACCEL& a : TableOf(hAccel))
        if ((a.fVirt & ~FNOINVERT) == fVirt && a.key == key && a.cmd == cmd)
            return true;
    return false;
}

const BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;

// A frame (no window needed) whose resource table gives F2 to 32861 and Ctrl+N to 57600.
class AcceleratorManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ACCEL resource[] = { { FVIRTKEY, VK_F2, 32861 }, { FVIRTKEY | FCONTROL, 'N', 57600 } };
        frame.m_hAccelTable = ::CreateAcceleratorTableA(resource, 2);
        // The frame needs its table before this call, because the locked keys are read from it.
        Register(manager);
    }
    void TearDown() override
    {
        // Rebuilding puts another table into the frame, or none, so the handle held at the end is
        // the one to destroy.
        if (frame.m_hAccelTable)
            ::DestroyAcceleratorTable(frame.m_hAccelTable);
    }
    // The start-up registration: locked resource keys, commands without keys, then the file.
    void Register(CAcceleratorManager& m)
    {
        m.SetFilePath(path.c_str());
        // CreateEntry looks up its keys in the connected frame's table, so the connection comes
        // first. A second manager can register on the same frame, since a rebuilt table still
        // holds the locked keys.
        m.Connect(&frame);
        m.CreateEntry(32861, "Notes - Rename", true);
        m.CreateEntry(57600, "File - New", true);
        m.AddCommand(35070, "Setting - Edit Accels");
        m.AddCommand(35004, "File - Backup To ...");
        m.RebuildAccelTable();
        // Locked keys are not part of the defaults, so after these registrations the default table
        // is set but empty.
        m.CreateDefaultTable();
    }
    CCmdAccelOb* Command(CAcceleratorManager& m, WORD id)
    {
        // Stays null when the id is not registered, so a test can check for that too.
        CCmdAccelOb* p = nullptr;
        m.m_mapAccelTable.Lookup(id, p);
        return p;
    }

    TempFolder folder;
    // Built from folder, which therefore has to be declared before it.
    std::string path = folder / "Users_Shortcuts.shortcuts";
    CFrameWnd frame;
    CAcceleratorManager manager;
};

TEST(AccelsOb, TextNamesModifiersInOrderThenTheKey)
{
    struct Case
    {
        BYTE fVirt;
        WORD key;
        const char* text;
    } cases[] = {
        { 0x1D, 0x70, "Ctrl+Alt+Shift+F1" },
        { kCtrlShift, VK_F9, "Ctrl+Shift+F9" },
        { FVIRTKEY, VK_DELETE, "DELETE" },
        { FVIRTKEY | FALT, '7', "Alt+7" },
        { FVIRTKEY, VK_LBUTTON, "VK_LBUTTON" },
        { FVIRTKEY, VK_OEM_CLEAR, "VK_OEM_CLEAR" },
        { FVIRTKEY | FCONTROL, 0, "" },
    };
    for (const Case& c : cases) {
        CString text;
        CAccelsOb(c.fVirt, c.key, false).GetString(text);
        EXPECT_EQ(CString(c.text), text) << c.text;
    }
    int n = 0;
    const CAccelsOb::KeyName* keys = CAccelsOb::GetKeyTable(n);
    // The keys must rise strictly, which also means that no key is in the table twice.
    ASSERT_EQ(120, n);
    for (int i = 1; i < n; ++i)
        EXPECT_LT(keys[i - 1].wKey, keys[i].wKey);
}

TEST(AccelsOb, PacksIntoOneWordAndBack)
{
    CAccelsOb accel(kCtrlShift, VK_F9, false);
    // The low half is the key, 0x78 for F9. Above it come the flags, 0x0D = 1 + 8 + 4 for a
    // virtual key with Ctrl and Shift, and the top byte is 2 for an unlocked key and 1 for a
    // locked one.
    EXPECT_EQ(0x020D0078u, accel.GetData());
    EXPECT_EQ(0x010D0078u, CAccelsOb(kCtrlShift, VK_F9, true).GetData());
    CAccelsOb back;
    back.SetData(0x010D0078u);
    EXPECT_TRUE(back.m_bLocked);
    EXPECT_EQ(kCtrlShift, back.m_cVirt);
    EXPECT_EQ(VK_F9, back.m_wKey);
    EXPECT_TRUE(back.IsEqual(VK_F9, TRUE, FALSE, TRUE));
    // This call asks for Alt as well, which the chord does not have.
    EXPECT_FALSE(back.IsEqual(VK_F9, TRUE, TRUE, TRUE));
}

TEST_F(AcceleratorManagerTest, RegistrationTakesOnlyTheFramesKeysAsLocked)
{
    // Fails and leaves no command behind, unlike AddCommand, which registers a command without
    // keys.
    EXPECT_FALSE(manager.CreateEntry(32844, "Notes - New Note", true));  // no key in the table
    EXPECT_EQ(nullptr, Command(manager, 32844));
    CCmdAccelOb* pRename = Command(manager, 32861);
    ASSERT_NE(nullptr, pRename);
    ASSERT_EQ(1, pRename->m_Accels.GetCount());
    EXPECT_TRUE(pRename->m_Accels.GetHead()->m_bLocked);
    EXPECT_EQ(0, Command(manager, 35070)->m_Accels.GetCount());
    EXPECT_TRUE(manager.m_mapAccelTableSaved.IsEmpty());

    // a name belongs to one id, an id to one name, a key only once per command
    EXPECT_FALSE(manager.SetAccel(FVIRTKEY, 1, VK_F3, "Notes - Rename", false));
    EXPECT_FALSE(manager.SetAccel(FVIRTKEY, 32861, VK_F3, "Other name", false));
    EXPECT_FALSE(manager.SetAccel(FVIRTKEY, 32861, VK_F2, "Notes - Rename", false));
    EXPECT_TRUE(manager.SetAccel(FVIRTKEY, 32861, VK_F3, "Notes - Rename", false));
    EXPECT_FALSE(manager.AddCommand(999, "Notes - Rename"));
}

TEST_F(AcceleratorManagerTest, WritesTheDocumentedWords)
{
    // There is no file yet, but the attempt to load is what allows Write to work.
    manager.Load(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Settings");
    ASSERT_TRUE(manager.Write());
    EXPECT_EQ(Words({ 1, 1, 0x0000FFFF }), TempFolder::ReadFile(path));  // locked keys are not written

    Command(manager, 35070)->AddAccel(kCtrlShift, VK_F9, false);
    ASSERT_TRUE(manager.Write());
    // The second word counts the words after it. The third has the number of records above the
    // marker 0xFFFF. A record opens with its number of keys above the command id, 0x88FE for
    // 35070, and its keys follow, so one command with one key makes 3 words.
    EXPECT_EQ(Words({ 1, 3, 0x0001FFFF, 0x000188FE, 0x020D0078 }), TempFolder::ReadFile(path));
}

TEST_F(AcceleratorManagerTest, FileRoundTripsByteForByteAndRoutesItsKeys)
{
    // Two records: 35070 with Ctrl+Shift+F9, and 0x88BC, which is 35004, with Ctrl+A and
    // Ctrl+Alt+B. That makes 1 + 2 + 3 = 6 words after the count.
    const std::string bytes = Words({ 1, 6, 0x0002FFFF, 0x000188FE, 0x020D0078, 0x000288BC, 0x02090041, 0x02190042 });
    TempFolder::WriteFile(path, bytes);
    ASSERT_TRUE(manager.Load(HKEY_CURRENT_USER, "key"));
    EXPECT_TRUE(TableHas(frame.m_hAccelTable, kCtrlShift, VK_F9, 35070));
    EXPECT_TRUE(TableHas(frame.m_hAccelTable, FVIRTKEY | FCONTROL, 'A', 35004));
    EXPECT_TRUE(TableHas(frame.m_hAccelTable, FVIRTKEY, VK_F2, 32861));  // locked keys stay

    ASSERT_TRUE(manager.Write());
    // A second manager that loads and writes the first one's output shows that nothing is lost on
    // the way through the file.
    CAcceleratorManager second;
    Register(second);
    ASSERT_TRUE(second.Load(HKEY_CURRENT_USER, "key"));
    ASSERT_TRUE(second.Write());
    std::string written = TempFolder::ReadFile(path);
    // The records below contain zero bytes, so their lengths are given: the third byte is the
    // number of keys, and 1 key makes 8 bytes, 2 keys make 12.
    ASSERT_EQ(bytes.size(), written.size());
    // records may come in another order: compare each record as a whole
    for (const char* record : { "\xFE\x88\x01\x00\x78\x00\x0D\x02", "\xBC\x88\x02\x00\x41\x00\x09\x02\x42\x00\x19\x02" })
        EXPECT_NE(std::string::npos, written.find(std::string(record, record[2] == 1 ? 8 : 12)));
    EXPECT_EQ(bytes.substr(0, 12), written.substr(0, 12));
}

TEST_F(AcceleratorManagerTest, ReloadingAFileReplacesTheUsersShortcutsAndKeepsLockedOnes)
{
    // F4 is added in memory and is not in the file, so the load has to take it away.
    Command(manager, 32861)->AddAccel(FVIRTKEY, VK_F4, false);
    TempFolder::WriteFile(path, Words({ 1, 3, 0x0001FFFF, 0x0001805D, 0x02010072 }));  // 32861: F3
    ASSERT_TRUE(manager.Load(HKEY_CURRENT_USER, "key"));
    CCmdAccelOb* p = Command(manager, 32861);
    // The locked F2 stays at the head and F3 from the file follows it.
    ASSERT_EQ(2, p->m_Accels.GetCount());
    EXPECT_TRUE(p->m_Accels.GetHead()->m_bLocked);
    EXPECT_EQ(VK_F3, p->m_Accels.GetTail()->m_wKey);
}

TEST_F(AcceleratorManagerTest, UnknownCommandsAreSkippedWithTheirWords)
{
    // 4242 is not registered; the record after it still applies
    TempFolder::WriteFile(path, Words({ 1, 6, 0x0002FFFF, 0x00021092, 0x02010041, 0x02010042, 0x000188FE, 0x02010043 }));
    // 0x00021092 stands for command 4242 with 2 keys. The reader has to step over both key words
    // to find the next record at the right place.
    ASSERT_TRUE(manager.Load(HKEY_CURRENT_USER, "key"));
    EXPECT_EQ(nullptr, Command(manager, 4242));
    ASSERT_EQ(1, Command(manager, 35070)->m_Accels.GetCount());
    EXPECT_EQ('C', Command(manager, 35070)->m_Accels.GetHead()->m_wKey);
}

TEST_F(AcceleratorManagerTest, ACountPastTheEndReadsOnlyTheWordsPresent)
{
    // The count promises far more than the 3 words that follow, and the load still succeeds with
    // those.
    TempFolder::WriteFile(path, Words({ 1, 0x7FFFFFFF, 0x0001FFFF, 0x000188FE, 0x02010043 }));
    ASSERT_TRUE(manager.Load(HKEY_CURRENT_USER, "key"));
    ASSERT_EQ(1, Command(manager, 35070)->m_Accels.GetCount());
}

// A damaged file keeps the user's whole records: each record whose words are all there and
// valid is applied, the damaged ones are left out, the user is told, and the exit writes the
// whole records back.
TEST_F(AcceleratorManagerTest, DamagedFilesKeepTheirWholeRecords)
{
    // This record is whole in the cases below that contain it, so whether it is applied shows how
    // much of the file was used.
    const DWORD kBackupCtrlA[] = { 0x000188BC, 0x02090041 };  // 35004: Ctrl+A
    const struct {
        // A file without its table marker is not read at all, even with whole records. Otherwise
        // the loss is limited to the bad record, whether it stands before or after the good one.
        // The cut file has 26 of its 28 bytes, so its last key word is incomplete.
        const char* pszDamage;
        std::string bytes;
        bool bBackupApplied;
    } cases[] = {
        { "empty", "", false },
        { "no count", Words({ 1 }), false },
        { "no table marker", Words({ 1, 5, 0x0002FFFE, 0x000188BC, 0x02090041, 0x000188FE, 0x02010078 }), false },
        { "record runs past the end", Words({ 1, 5, 0x0002FFFF, 0x000188BC, 0x02090041, 0x000588FE, 0x02010078 }), true },
        { "bad kind byte", Words({ 1, 5, 0x0002FFFF, 0x000188FE, 0x07010078, 0x000188BC, 0x02090041 }), true },
        { "bad flags", Words({ 1, 5, 0x0002FFFF, 0x000188FE, 0x02E10078, 0x000188BC, 0x02090041 }), true },
        { "key of 0", Words({ 1, 5, 0x0002FFFF, 0x000188FE, 0x02010000, 0x000188BC, 0x02090041 }), true },
        { "cut inside a word", Words({ 1, 5, 0x0002FFFF, 0x000188BC, 0x02090041, 0x000188FE, 0x02010078 }).substr(0, 26), true },
        { "fewer records than promised", Words({ 1, 3, 0x0003FFFF, 0x000188BC, 0x02090041 }), true },
    };
    for (const auto& c : cases) {
        // A new manager for each case, so that keys from the case before can't be counted.
        CAcceleratorManager m;
        Register(m);
        TempFolder::WriteFile(path, c.bytes);
        m.Load(HKEY_CURRENT_USER, "key");
        EXPECT_EQ(0, Command(m, 35070)->m_Accels.GetCount()) << c.pszDamage;
        EXPECT_EQ(c.bBackupApplied ? 1 : 0, Command(m, 35004)->m_Accels.GetCount()) << c.pszDamage;
        EXPECT_EQ(c.bBackupApplied, TableHas(frame.m_hAccelTable, FVIRTKEY | FCONTROL, 'A', 35004)) << c.pszDamage;
        // The locked key comes from the registration and has to work whatever the file holds.
        EXPECT_TRUE(TableHas(frame.m_hAccelTable, FVIRTKEY, VK_F2, 32861)) << c.pszDamage;
        EXPECT_EQ("The shortcuts file " + path + " is damaged. The shortcuts that could be read are used, and the "
                  "file keeps only them from the next exit on.", std::string(m.GetLoadProblem())) << c.pszDamage;
        ASSERT_TRUE(m.Write()) << c.pszDamage;
        // Writing is allowed after a damaged load and leaves a well-formed file: the one whole
        // record, or an empty table if nothing could be applied.
        EXPECT_EQ(c.bBackupApplied ? Words({ 1, 3, 0x0001FFFF, kBackupCtrlA[0], kBackupCtrlA[1] }) : Words({ 1, 1, 0x0000FFFF }),
                  TempFolder::ReadFile(path)) << c.pszDamage;
    }
}

// A file that is there but cannot be read is said, and the exit leaves it as it is; a missing
// file is no problem, and the exit makes it.
TEST_F(AcceleratorManagerTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string users = Words({ 1, 3, 0x0001FFFF, 0x000188FE, 0x020D0078 });
    TempFolder::WriteFile(path, users);
    // Opened with no sharing, so another attempt to open the file fails while this handle is held,
    // even in the same process.
    HANDLE hHeld = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(manager.Load(HKEY_CURRENT_USER, "key"));
    EXPECT_EQ("Cannot read the shortcuts file " + path + ". It is kept as it is: shortcuts changed in this run are "
              "not saved.", std::string(manager.GetLoadProblem()));
    // Gives the manager a change it would otherwise save.
    Command(manager, 35004)->AddAccel(FVIRTKEY | FCONTROL, 'A', false);
    ::CloseHandle(hHeld);
    // The file is free again by now, so the refusal comes from what the manager remembers of the
    // failed load.
    EXPECT_FALSE(manager.Write());
    EXPECT_EQ(users, TempFolder::ReadFile(path));

    TempFolder::Remove(path);
    CAcceleratorManager fresh;
    Register(fresh);
    // A missing file also makes Load return false. The empty problem text tells it apart from a
    // file that can't be read, and Write is allowed.
    EXPECT_FALSE(fresh.Load(HKEY_CURRENT_USER, "key"));
    EXPECT_STREQ("", fresh.GetLoadProblem());
    EXPECT_TRUE(fresh.Write());
    EXPECT_EQ(Words({ 1, 1, 0x0000FFFF }), TempFolder::ReadFile(path));
}

TEST_F(AcceleratorManagerTest, NoWriteBeforeTheFileWasLoaded)
{
    const std::string users = Words({ 1, 3, 0x0001FFFF, 0x000188FE, 0x020D0078 });
    TempFolder::WriteFile(path, users);
    CAcceleratorManager early;  // e.g. an /Embedding start: nothing registered or loaded
    early.SetFilePath(path.c_str());
    // The path alone is not enough: without a load, writing would replace the user's shortcuts
    // with an empty table.
    EXPECT_FALSE(early.Write());
    EXPECT_EQ(users, TempFolder::ReadFile(path));
}

TEST_F(AcceleratorManagerTest, DefaultTableAndResetKeepLockedKeys)
{
    Command(manager, 35070)->AddAccel(kCtrlShift, VK_F9, false);
    manager.ResetToDefault();  // empty default table: user keys go
    EXPECT_EQ(0, Command(manager, 35070)->m_Accels.GetCount());
    EXPECT_EQ(1, Command(manager, 32861)->m_Accels.GetCount());

    CAcceleratorManager withDefaults;
    // This key is unlocked, so it does become part of the default table.
    withDefaults.SetAccel(FVIRTKEY, 7, VK_F7, "Seven", false);
    ASSERT_TRUE(withDefaults.CreateDefaultTable());
    // The defaults are taken once; a second call is refused and does not replace them.
    EXPECT_FALSE(withDefaults.CreateDefaultTable());
    // F8 takes the place of F7, so the reset has to remove one key and bring the other back.
    Command(withDefaults, 7)->ResetAccels();
    Command(withDefaults, 7)->AddAccel(FVIRTKEY, VK_F8, false);
    withDefaults.ResetToDefault();
    ASSERT_EQ(1, Command(withDefaults, 7)->m_Accels.GetCount());
    EXPECT_EQ(VK_F7, Command(withDefaults, 7)->m_Accels.GetHead()->m_wKey);
}

TEST_F(AcceleratorManagerTest, CopyIsDeepAndLeavesTheFrameAlone)
{
    CAcceleratorManager copy;
    copy = manager;
    // The copy is not connected to a frame, so changes in it stay away from the original's
    // accelerator table.
    EXPECT_EQ(nullptr, copy.m_pWndConnected);
    EXPECT_TRUE(copy.IsDefaultTableSet());
    // A key added to the copy would show up in the original if the two shared their command
    // objects.
    Command(copy, 35070)->AddAccel(FVIRTKEY, VK_F11, false);
    EXPECT_EQ(0, Command(manager, 35070)->m_Accels.GetCount());
    WORD id = 0;
    // The map from names to ids has to be copied along with the one from ids to commands.
    EXPECT_TRUE(copy.m_mapAccelString.Lookup("Setting - Edit Accels", id));
    EXPECT_EQ(35070, id);
}

TEST(AcceleratorManager, MapsAreEmptyUntilACommandIsRegisteredAndAfterAllIsRemoved)
{
    CAcceleratorManager accels;
    EXPECT_TRUE(accels.IsMapStringCommandsEmpty());
    EXPECT_TRUE(accels.IsAccelTableEmpty());
    accels.AddCommand(35070, "Setting - Edit Accels");
    EXPECT_FALSE(accels.IsMapStringCommandsEmpty());
    EXPECT_FALSE(accels.IsAccelTableEmpty());
    // Both maps have to be emptied together, since one finds a command by its name and the other
    // by its id.
    accels.RemoveAll();
    EXPECT_TRUE(accels.IsMapStringCommandsEmpty());
    EXPECT_TRUE(accels.IsAccelTableEmpty());
}

TEST_F(AcceleratorManagerTest, RemovingEveryKeyLeavesNoTable)
{
    manager.RemoveAll();
    // Having no keys at all is not a failure: the rebuild succeeds and leaves the frame without a
    // table, a case TearDown allows for.
    ASSERT_TRUE(manager.RebuildAccelTable());
    EXPECT_EQ(nullptr, frame.m_hAccelTable);
}

}  // namespace
