/*
 * Checks the run-time class information of CObject descendants: asking for the kind of an object,
 * creating one from a class name, and casting down with a check. The shapes come from a support
 * header, while CFileException stands for the framework's own classes.
 */
#include "framework/Object.h"
#include "framework/Exception.h"
#include "framework/FileException.h"

#include <gtest/gtest.h>

#include "support/ObjectTestClasses.h"


TEST(Object, IsKindOfFollowsTheHierarchy)
{
    CCircleForTest circle;
    // The questions go through a base reference, so the answers must come from the object itself
    // and not from the declared type.
    CShapeForTest& shape = circle;
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CShapeForTest)));
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CCircleForTest)));
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CSquareForTest)));
    EXPECT_EQ(RUNTIME_CLASS(CCircleForTest), shape.GetRuntimeClass());
    EXPECT_STREQ("CCircleForTest", shape.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CCircleForTest)), shape.GetRuntimeClass()->m_nObjectSize);
    EXPECT_EQ(2u, RUNTIME_CLASS(CCircleForTest)->m_wSchema);
    EXPECT_TRUE(circle.IsSerializable());
    EXPECT_FALSE(CFileException().IsSerializable());
}

TEST(Object, CreatesClassesOfAnotherModuleByName)
{
    for (const char* name : {"CCircleForTest", "CSquareForTest"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, pClass) << name;
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        EXPECT_STREQ(name, pObject->GetRuntimeClass()->m_lpszClassName);
        // The cast is unchecked; it relies on both names in the list being shapes, and the class
        // name has just been compared.
        EXPECT_STREQ(name, static_cast<CShapeForTest*>(pObject)->Name());
        delete pObject;
    }
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(nullptr));
    // The class is known but cannot be created by name, so the result is null, just as for an
    // unknown name.
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CShapeForTest")); // not dynamically creatable
    EXPECT_EQ(RUNTIME_CLASS(CFileException), CRuntimeClass::FromName("CFileException"));
}

TEST(Object, DowncastsCheckTheClass)
{
    CSquareForTest square;
    CObject* p = &square;
    EXPECT_EQ(&square, DYNAMIC_DOWNCAST(CSquareForTest, p));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CCircleForTest, p));
    // A null pointer gives null and is not an error.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CCircleForTest, static_cast<CObject*>(nullptr)));
    EXPECT_EQ(&square, STATIC_DOWNCAST(CShapeForTest, p));
    try {
        // Unlike DYNAMIC_DOWNCAST, which returns null for a wrong class, this cast throws. FAIL is
        // reached only if it does not, and the exception caught by pointer is released through its
        // own Delete.
        STATIC_DOWNCAST(CCircleForTest, p);
        FAIL();
    } catch (CException* e) {
        e->Delete();
    }
}
