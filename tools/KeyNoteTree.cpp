/*
 * Frees heap-allocated trees, whose destructors free their nodes, then drops the pointers.
 */
#include "tools/KeyNoteTree.h"

void DeleteKeyNoteTrees(CKeyNoteTreeArray& aTrees)
{
    for (int i = 0; i < aTrees.GetSize(); ++i)
        delete aTrees[i];
    aTrees.RemoveAll();
}
