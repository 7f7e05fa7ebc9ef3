// Resource ids of the dialogs that only the framework's window tests use.
#pragma once

#define IDD_PAGE_NAME 9200
#define IDC_PAGE_NAME_EDIT 9201
#define IDD_PAGE_FLAGS 9210
#define IDC_PAGE_FLAG_CHECK 9211
#define IDC_PAGE_COUNT_EDIT 9212
#define IDD_CONTROL_HOST 9220
#define IDC_CONTROL_PLACEHOLDER 9221
