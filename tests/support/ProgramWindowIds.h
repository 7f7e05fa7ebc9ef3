#pragma once
// The window ids of Velmora.exe's bars, panes, status bar panes and list grids, as its windows carry them.
const int kStandardBar = 105, kFormatBar = 35009, kStyleBar = 59392, kRuler = 59397, kTextBar = 294,
          kHtmlBar = 99, kHtmlTableBar = 288, kNavigateBar = 286, kTabsBar = 180;
const int kLeftPane = 59426, kBottomPane = 59424, kTabStrip = 1005, kPaneCaption = 1262;
// Status bar panes.
const int kViewModePane = 1, kLinePane = 2, kInsertPane = 6;
// The grid of the list dialogs (external tools, favourites, the shared notes).
const int kGridId = 1012;
