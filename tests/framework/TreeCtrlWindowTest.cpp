/*
 * Drives CTreeCtrl against a real tree window inside a hidden parent. The fixture creates both
 * windows and an array of notes whose addresses serve as item data; Add links an item to a note,
 * and Walk reads texts and notes back in tree order. The tests cover structure and deletion, then
 * the attributes of a single item, and last selection, sorting and geometry. The notes have to
 * outlive the tree, since its items hold bare pointers to them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/ImageList.h"
#include "framework/TreeCtrl.h"

namespace {
// Stands for the program data an item points to; its id shows whether the right pointer came back.
struct Note
{
    int id;
};

class TreeCtrlTest : public ::testing::Test
{
protected:
    CWnd parent;
    CTreeCtrl tree;
    Note* notes = nullptr;  // in the top of the address space: above 4 GB on 64-bit

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "tree", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES,
                                CRect(0, 0, 280, 380), &parent, 100));
        // MEM_TOP_DOWN asks for the highest free address. A 64-bit pointer from there does not fit
        // 32 bits, so an item data path that cuts it would be noticed.
        notes = (Note*)::VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
        ASSERT_NE(nullptr, notes);
        // Each id equals its index, so an item added with note 3 shows up in the walk as 3.
        for (int i = 0; i < 8; ++i)
            notes[i].id = i;
    }
    void TearDown() override
    {
        // The windows go before the notes, so no item is left pointing at released memory.
        tree.DestroyWindow();
        parent.DestroyWindow();
        ::VirtualFree(notes, 0, MEM_RELEASE);
    }

    // Appends an item below hParent, or at the top level by default, and stores the address of the
    // chosen note as its data.
    HTREEITEM Add(const char* text, int note, HTREEITEM hParent = TVI_ROOT)
    {
        HTREEITEM h = tree.InsertItem(text, hParent);
        EXPECT_TRUE(tree.SetItemData(h, (DWORD_PTR)&notes[note]));
        return h;
    }

    // Depth first: "text:id" of every item.
    void Walk(HTREEITEM h, std::vector<std::string>& out) const
    {
        // The loop follows the siblings, and the recursion visits the children of each item before
        // its next sibling. A null handle, as for an item without children, ends at once. An item
        // without a note is written with -1.
        for (; h; h = tree.GetNextSiblingItem(h)) {
            const Note* note = (const Note*)tree.GetItemData(h);
            out.push_back(std::string(tree.GetItemText(h)) + ":" + std::to_string(note ? note->id : -1));
            Walk(tree.GetChildItem(h), out);
        }
    }
};
}

TEST_F(TreeCtrlTest, FilledTreeWalksBackWithItsPointers)
{
    // The check applies to 64-bit builds only, because a 32-bit address always fits.
    if (sizeof(void*) == 8) {
        EXPECT_GT((ULONGLONG)(ULONG_PTR)notes, 0xFFFFFFFFull) << "the test wants pointers that do not fit 32 bits";
    }
    HTREEITEM a = Add("A", 1);
    Add("A1", 2, a);
    HTREEITEM a2 = Add("A2", 3, a);
    HTREEITEM a2x = Add("A2x", 4, a2);
    HTREEITEM b = Add("B", 5);

    std::vector<std::string> walked;
    Walk(tree.GetRootItem(), walked);
    EXPECT_EQ((std::vector<std::string>{ "A:1", "A1:2", "A2:3", "A2x:4", "B:5" }), walked);
    EXPECT_EQ(&notes[4], (Note*)tree.GetItemData(a2x));
    EXPECT_EQ(5u, tree.GetCount());
    EXPECT_EQ(a2, tree.GetParentItem(a2x));
    EXPECT_EQ(a, tree.GetParentItem(a2));
    // Items at the top level report no parent rather than TVI_ROOT.
    EXPECT_EQ(nullptr, tree.GetParentItem(a));
    EXPECT_EQ(tree.GetChildItem(a), tree.GetPrevSiblingItem(a2));
    EXPECT_EQ(nullptr, tree.GetPrevSiblingItem(a));
    EXPECT_EQ(b, tree.GetNextItem(a, TVGN_NEXT));
    EXPECT_TRUE(tree.ItemHasChildren(a));
    EXPECT_FALSE(tree.ItemHasChildren(b));

    // Deleting A also removes A1, A2 and A2x, so of five items only B remains and becomes the root
    // item.
    EXPECT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(1u, tree.GetCount()) << "children go with their parent";
    EXPECT_EQ(b, tree.GetRootItem());
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
}

TEST_F(TreeCtrlTest, ItemAttributesRoundTrip)
{
    std::string longText(700, 'x');
    longText += "\xE9nd";  // past the first buffer, with an accented character
    // The numbers 3 and 4 are the normal and the selected image. The tree has no image list here
    // and still stores both.
    HTREEITEM h = tree.InsertItem(longText.c_str(), 3, 4);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(h, image, selected));
    EXPECT_EQ(3, image);
    EXPECT_EQ(4, selected);
    EXPECT_EQ(longText, std::string(tree.GetItemText(h)));
    EXPECT_TRUE(tree.SetItemText(h, "Caf\xE9"));
    EXPECT_STREQ("Caf\xE9", tree.GetItemText(h));
    EXPECT_TRUE(tree.SetItemImage(h, 1, 2));
    tree.GetItemImage(h, image, selected);
    EXPECT_EQ(1, image);
    EXPECT_EQ(2, selected);

    EXPECT_TRUE(tree.SetItemState(h, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ((UINT)TVIS_BOLD, tree.GetItemState(h, TVIS_BOLD));
    // The last argument is the mask of bits to change and the one before it their new values, so 0
    // with TVIS_BOLD clears bold.
    EXPECT_TRUE(tree.SetItemState(h, 0, TVIS_BOLD));
    EXPECT_EQ(0u, tree.GetItemState(h, TVIS_BOLD));

    EXPECT_FALSE(tree.GetCheck(h));
    EXPECT_TRUE(tree.SetCheck(h, TRUE));
    EXPECT_TRUE(tree.GetCheck(h));
    EXPECT_TRUE(tree.SetCheck(h, FALSE));
    EXPECT_FALSE(tree.GetCheck(h));
    // Data that was never set reads as 0, which Walk relies on to recognise an item without a
    // note.
    EXPECT_EQ(0u, tree.GetItemData(h));
}

TEST_F(TreeCtrlTest, SelectionExpansionGeometryAndSorting)
{
    // Visible rows and hit tests need a shown window; this call shows it without activating it.
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    // C is added before A, so the order checked below can only come from SortChildren.
    HTREEITEM c = Add("C", 1);
    HTREEITEM a = Add("A", 2);
    HTREEITEM child = Add("child", 3, c);
    EXPECT_TRUE(tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(a, tree.GetRootItem());
    EXPECT_EQ(c, tree.GetNextSiblingItem(a));

    EXPECT_EQ(0u, tree.GetItemState(c, TVIS_EXPANDED));
    EXPECT_TRUE(tree.Expand(c, TVE_EXPAND));
    EXPECT_EQ((UINT)TVIS_EXPANDED, tree.GetItemState(c, TVIS_EXPANDED));
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(child, tree.GetSelectedItem());
    tree.EnsureVisible(child);  // TRUE only when it had to scroll
    EXPECT_EQ(a, tree.GetFirstVisibleItem());
    EXPECT_EQ(c, tree.GetNextVisibleItem(a));
    EXPECT_GE(tree.GetVisibleCount(), 3u);

    CRect text;
    // TRUE asks for the rectangle of the text alone, so its centre must hit the label. FALSE
    // further down gives the whole row.
    ASSERT_TRUE(tree.GetItemRect(child, &text, TRUE));
    EXPECT_FALSE(text.IsRectEmpty());
    UINT flags = 0;
    EXPECT_EQ(child, tree.HitTest(text.CenterPoint(), &flags));
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    CRect row;
    tree.GetItemRect(a, &row, FALSE);
    EXPECT_LT(row.top, text.top);

    tree.SetIndent(30);
    EXPECT_EQ(30u, tree.GetIndent());
    tree.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), tree.GetTextColor());

    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 1, 1);
    EXPECT_EQ(nullptr, tree.SetImageList(&images, TVSIL_NORMAL));
    EXPECT_EQ(&images, tree.GetImageList(TVSIL_NORMAL));
    // The list is detached while images still exists, so the tree does not refer to it after the
    // local object is gone.
    tree.SetImageList(nullptr, TVSIL_NORMAL);

    CWnd::DeleteTempMap();
}
