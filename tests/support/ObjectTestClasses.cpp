/*
 * Run-time class data for the test shapes; the circle has schema 2.
 */
#include "support/ObjectTestClasses.h"

IMPLEMENT_DYNAMIC(CShapeForTest, CObject)
IMPLEMENT_SERIAL(CCircleForTest, CShapeForTest, 2)
IMPLEMENT_DYNCREATE(CSquareForTest, CShapeForTest)
