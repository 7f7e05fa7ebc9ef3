#pragma once
// Ids of the window tests' own resources.
#define IDT_TEST_TOOLBAR 9001
#define IDT_TEST_TRUNCATED 9002
#define ID_TEST_ONE 9101
#define ID_TEST_TWO 9102
#define ID_TEST_THREE 9103
#define ID_TEST_PANE_WIDE 9201
#define ID_TEST_PANE_NARROW 9202
#define ID_TEST_PANE_MISSING 9203
#define IDB_TEST_SKIN 9301
