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
