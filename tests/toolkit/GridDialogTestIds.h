// Resource ids of the grid dialog and grid pane that the window tests open.
#pragma once

#define IDD_GRID_DIALOG_TEST 9140
#define IDD_GRID_PANE_TEST 9141
#define IDC_GRID_TEST_DELETE 9142
#define IDR_GRID_TEST_MENU 9143
#define ID_GRID_TEST_NO_CONTROL 9144
