#pragma once
// Resource ids shared by the .rc file and the code.
#define IDR_MAINFRAME 105
#define IDS_APP_TITLE 57344

#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 35019
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_BACKUP_TO 35004
#define ID_APP_EXIT 57665
#define ID_APP_ABOUT 57664

// Dialog buttons (CBaseDlg conventions): the confirming and the cancelling icon.
#define IDI_BUTTON_CANCEL 178
#define IDI_BUTTON_OK 179

// Input dialogs (CBaseInputStringDlg): multi-line text, password, one line.
#define IDD_INPUT_TEXT 126
#define IDD_INPUT_PASSWORD 133
#define IDD_INPUT_STRING 275
#define IDC_INPUT_EDIT 1208
// Date input dialog (CBaseInputDateDlg).
#define IDD_INPUT_DATE 263
#define IDC_INPUT_DATE 1209
// Bitmap open dialog (CBmpDialog): the template appended below the Open dialog.
#define IDD_BMP_DIALOG 5000
#define IDC_BMP_PREVIEW 5001
#define IDC_BMP_WIDTH 5002
#define IDC_BMP_HEIGHT 5003
#define IDC_BMP_COLORS 5004
#define IDC_BMP_SIZE 5005
#define IDC_BMP_SHOW_PREVIEW 5006

// Toolkit: the tray icon and menu, the edit toolbar's images.
#define IDR_TRAY 108
#define IDR_EDIT_TOOLBAR 119
#define ID_TRAY_SHOW 32828
#define ID_TRAY_MINIMIZE 31777
#define ID_ALWAYS_ON_TOP 32821
#define ID_EDIT_UNDO 57643
#define ID_EDIT_CUT 57635
#define ID_EDIT_COPY 57634
#define ID_EDIT_PASTE 57637
#define AFX_IDS_IDLEMESSAGE 57345

// Note-type dialog (CSelectViewDocDlg).
#define IDD_SELECT_VIEW_DOC 128
#define IDC_VIEW_TYPE_LIST 1023
#define IDC_SET_AS_DEFAULT 1087

// Note tree (CCheckedTreeCtrl): check-box state images and the built-in note icons.
#define IDB_TREE_CHECKBOXES 151
#define IDB_NOTE_ICONS 152

// Left and bottom panes of the main frame.
#define IDD_LEFT_PANE 122
#define IDC_NOTE_TREE 1002
#define IDD_BOTTOM_PANE 125
#define IDC_FIND_RESULTS_TEXT 1262

// The frame's context menus of the help items and of the templates.
#define IDR_IMPORT_CONTEXT_MENU 260
#define IDR_HELP_CONTEXT_MENU 302
#define IDR_TEMPLATE_CONTEXT_MENU 305

// Rich-text ruler markers (magenta is transparent), the TrueType mark of the font list,
// the format bar's images and the ruler's context menu.
#define IDB_RULER_FIRST_INDENT 155
#define IDB_RULER_LEFT_BOX 156
#define IDB_RULER_TAB 157
#define IDB_RULER_UP_INDENT 159
#define IDB_TRUETYPE_GLYPH 163
#define IDB_FORMAT_BAR 164
#define IDR_RULER_MENU 271

// The empty view: a form with one text.
#define IDD_EMPTY_VIEW 232
#define IDC_EMPTY_TEXT 1089

// Plain-text note view: the form with the Scintilla control and its context menu.
#define IDD_TEXT_VIEW 121
#define IDC_SCINTILLA 1078
#define IDR_TEXT_VIEW_MENU 115
#define ID_TEXT_WORD_WRAP 33044

// HTML note view: its context menu.
#define IDR_HTML_VIEW_MENU 114

// Modeless find and replace dialogs over a Scintilla window.
#define IDD_SCINTILLA_FIND 5014
#define IDD_SCINTILLA_REPLACE 158
#define IDC_FIND_TEXT 1503
#define IDC_REPLACE_TEXT 1015
#define IDC_FIND_MATCH_CASE 1099
#define IDC_FIND_WHOLE_WORD 1102
#define IDC_FIND_REGEXP 1506
#define IDC_FIND_NEXT 1075
#define IDC_FIND_PREVIOUS 1074
#define IDC_REPLACE 1013
#define IDC_REPLACE_ALL 1018
#define IDC_REPLACE_IN_SELECTION 1019
#define IDC_FIND_LABEL 1155
#define IDC_FIND_OPTIONS 1156
#define IDC_REPLACE_LABEL 1157
#define IDI_REPLACE_ALL 184
#define IDI_REPLACE 185
#define IDI_FIND_NEXT 186
#define IDI_FIND_PREVIOUS 187

// The HTML view's table and rule property dialogs.
#define IDD_TABLE_PROPERTIES 291
#define IDD_HR_PROPERTIES 292
#define IDC_TABLE_BORDER 1258
#define IDC_TABLE_BORDER_COLOR 1263
#define IDC_TABLE_BG_COLOR 1270
#define IDC_TABLE_CELL_PADDING 1265
#define IDC_TABLE_CELL_SPACING 1268
#define IDC_TABLE_WIDTH 1275
#define IDC_TABLE_HEIGHT 1272
#define IDC_TABLE_RULES 1389
#define IDC_HR_WIDTH 1275
#define IDC_HR_COLOR 1280
#define IDC_HR_SIZE 1278
#define IDC_HR_SHADE 1310
