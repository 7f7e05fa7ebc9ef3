// Resource ids of the dialogs and menus that only the toolkit's window tests use.
#pragma once

#define IDD_LAYOUT_TEST 9100
#define IDC_LAYOUT_EDIT 9101
#define IDC_LAYOUT_CORNER 9102
#define IDC_LAYOUT_CENTRE 9103
#define IDC_LAYOUT_WIDE 9104
#define IDC_LAYOUT_ANCHORED 9105
#define IDC_LAYOUT_LOOSE 9106

#define IDD_BAR_TEST 9110
#define IDC_BAR_EDIT 9111
#define IDC_BAR_BUTTON 9112

#define IDD_BASE_TEST 9120
#define IDR_BASE_TEST_MENU 9120
#define IDC_BASE_APPLY 9121
#define IDC_BASE_DELETE 9122
#define ID_BASE_NO_CONTROL 9123

#define IDD_FORM_TEST 9130
#define IDC_FORM_EDIT 9131
