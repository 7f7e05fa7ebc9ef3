/*
 * Throws through AfxThrowOleException and checks that the caught CException is a COleException
 * whose m_sc holds the code given.
 */
#include <gtest/gtest.h>
#include "framework/OleException.h"

TEST(OleException, CarriesItsStatusCode)
{
    try
    {
        AfxThrowOleException(E_INVALIDARG);
        FAIL();
    }
    catch (CException* e)
    {
        COleException* pOle = DYNAMIC_DOWNCAST(COleException, e);
        ASSERT_TRUE(pOle != nullptr);
        EXPECT_EQ(E_INVALIDARG, pOle->m_sc);
        e->Delete();
    }
}
