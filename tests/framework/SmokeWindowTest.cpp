/*
 * Proves that the test process can create a window.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(SmokeWindow, CreatesWindow) {
    HWND h = CreateWindowA("STATIC", "x", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, 0);
    ASSERT_TRUE(h != nullptr);
    DestroyWindow(h);
}
