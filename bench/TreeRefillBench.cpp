// FillTree of a folder of 20,000 notes, six deep, every item property set, over
// inserting the same items with plain TVM_INSERTITEM, in the folder's order (each
// note before its sub-notes, and they before its next sibling), as a refill
// inserts them: the tree control takes items faster in some other orders. Both
// trees hold their items before each round, so each side deletes as many items
// as it inserts.
#include "BenchClock.h"
#include "app/VelmoraSettings.h"
#include "framework/FrameWnd.h"
#include "mainwnd/MyCheckedTreeCtrl.h"
#include "mainwnd/NoteViews.h"
#include "model/XMLTree.h"

#include <cstdio>
#include <vector>

namespace
{
const int kNotes = 20000;
const int kDepth = 6;

struct Item
{
    CString strName;
    int nParent;  // index into the items, -1 at the top
};

// Ten children a level, six levels, until there are kNotes notes.
void BuildFolder(CXMLTree& folder, std::vector<Item>& items)
{
    folder.DeleteAllNotes();
    std::vector<XMLelement*> notes;
    for (int i = 0; i < kNotes; ++i)
    {
        int nParent = i < 10 ? -1 : (i - 10) / 4;
        while (nParent >= 0 && folder.GetNoteLevel(notes[nParent]) >= kDepth - 1)
            nParent = -1;
        CString strName;
        strName.Format("Note_%d", i);
        XMLelement* pNote = folder.InsertNote(strName, nParent >= 0 ? notes[nParent] : nullptr, nullptr, 2, i % 600,
                                              CString(), FALSE, FALSE, CString());
        pNote->AddProperty("expand", (i % 3) ? "true" : "false");
        pNote->AddProperty("checked", (i % 2) ? "true" : "false");
        pNote->AddProperty("color", "255");
        pNote->AddProperty("bk_color", "16777215");
        for (const char* pszFlag : {"bold", "italic", "underlined", "strikeout", "grayed", "highlighted"})
            pNote->AddProperty(pszFlag, "");
        notes.push_back(pNote);
        strName.Replace('_', ' ');
        items.push_back({strName, nParent});
    }
}

// The items in the folder's order.
std::vector<size_t> FolderOrder(const std::vector<Item>& items)
{
    std::vector<std::vector<size_t>> children(items.size() + 1);
    for (size_t i = 0; i < items.size(); ++i)
        children[items[i].nParent >= 0 ? size_t(items[i].nParent) : items.size()].push_back(i);
    std::vector<size_t> order, pending(children[items.size()].rbegin(), children[items.size()].rend());
    while (!pending.empty())
    {
        size_t i = pending.back();
        pending.pop_back();
        order.push_back(i);
        pending.insert(pending.end(), children[i].rbegin(), children[i].rend());
    }
    return order;
}

double PlainInsert(CTreeCtrl& tree, const std::vector<Item>& items, const std::vector<size_t>& order)
{
    double dStart = Seconds();
    tree.SendMessage(WM_SETREDRAW, FALSE);
    tree.DeleteAllItems();
    std::vector<HTREEITEM> handles(items.size());
    for (size_t i : order)
    {
        TVINSERTSTRUCTA tvis = {};
        tvis.hParent = items[i].nParent >= 0 ? handles[items[i].nParent] : TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        tvis.item.pszText = const_cast<char*>(static_cast<const char*>(items[i].strName));
        tvis.item.iImage = tvis.item.iSelectedImage = int(i % 600);
        tvis.item.state = INDEXTOSTATEIMAGEMASK((i % 2) ? 2 : 1) | ((i % 3) ? TVIS_EXPANDED : 0)
                          | TVIS_BOLD | TVIS_CUT | TVIS_DROPHILITED;
        tvis.item.stateMask = TVIS_STATEIMAGEMASK | TVIS_EXPANDED | TVIS_BOLD | TVIS_CUT | TVIS_DROPHILITED;
        tvis.item.lParam = (LPARAM)i;
        handles[i] = (HTREEITEM)tree.SendMessage(TVM_INSERTITEMA, 0, (LPARAM)&tvis);
    }
    tree.SendMessage(WM_SETREDRAW, TRUE);
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Seconds() - dStart;
}
}

int main()
{
    CVelmoraSettings settings;
    settings.m_sFileName = "TreeRefillBench.ini";
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600));
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT;
    CMyCheckedTreeCtrl tree;
    tree.Create(dwStyle, CRect(0, 0, 200, 500), pFrame, 1);
    tree.SetupImageLists();
    CTreeCtrl plain;
    plain.Create(dwStyle, CRect(200, 0, 400, 500), pFrame, 2);
    plain.SetImageList(tree.GetImageList(TVSIL_NORMAL), TVSIL_NORMAL);
    plain.SetImageList(tree.GetImageList(TVSIL_STATE), TVSIL_STATE);

    std::vector<Item> items;
    BuildFolder(*tree.GetCurrentFolder(), items);

    const std::vector<size_t> order = FolderOrder(items);
    PlainInsert(plain, items, order);
    tree.FillTree(TRUE);
    double dRatio = MedianRatio(
        15,
        [&] {
            double dStart = Seconds();
            tree.FillTree(TRUE);
            return Seconds() - dStart;
        },
        [&] { return PlainInsert(plain, items, order); });
    printf("tree-refill ratio %.2f\n", dRatio);
    pFrame->DestroyWindow();
    return 0;
}
