/*
 * Proves that the test program builds, links and runs tests.
 */
#include <gtest/gtest.h>
TEST(Smoke, Runs) { EXPECT_EQ(2, 1 + 1); }
