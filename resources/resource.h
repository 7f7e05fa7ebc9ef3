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

// Toolkit: button icons, the tray icon and menu, the edit toolbar's images.
#define IDI_BUTTON_OK 179
#define IDI_BUTTON_CANCEL 178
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
