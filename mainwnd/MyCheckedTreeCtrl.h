#pragma once
// The note tree of the left pane: the selection road that stores the note being
// left and shows the new one, the view switch by view mode, the notes'
// remembered positions, and new notes of the chosen type.
#include "mainwnd/CheckedTreeCtrl.h"

class CFrameWnd;

class CMyCheckedTreeCtrl : public CCheckedTreeCtrl
{
    DECLARE_DYNAMIC(CMyCheckedTreeCtrl)
public:
    CMyCheckedTreeCtrl();

    // Replaces the view in the frame's pane by a view of the mode.
    void SwitchView(int nMode) override;
    void OnNoteShown() override;
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) override;
    void AddNoteAfter() override;
    void AddNoteBefore() override;
    void AddSubnote() override;
    void AddNoteFromSelection() override;

    void SaveNotePosition(XMLelement* pNote);
    void RestoreNotePosition(XMLelement* pNote);

    // The frame whose pane holds the note views; the main window when none was given.
    void SetViewFrame(CFrameWnd* pFrame) { m_pViewFrame = pFrame; }
    CFrameWnd* GetViewFrame() const;

private:
    // The type of a new note: the default type, or the one the user picks.
    BOOL ChooseNoteType(int& nType) const;
    // A new note in place; in a shared folder (sub-notes and notes after) with a directory of its own.
    void AddNote(Place place);

    CFrameWnd* m_pViewFrame;
};
