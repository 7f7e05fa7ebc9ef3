#pragma once
// The script properties of own-DOM elements, typed as a browser types them. A
// property starts from its attribute (or the browser's default) and, once a
// script writes it, keeps its own value until the form is reset.
#include <string>
#include <windows.h>
#include <oleauto.h>

class CDomNode;

class CDomProperties
{
public:
    // FALSE when the element has no such property (names as scripts write them).
    static BOOL Get(CDomNode* pElement, const std::wstring& strName, VARIANT* pValue);
    // FALSE as well for read-only properties and values that do not convert.
    static BOOL Set(CDomNode* pElement, const std::wstring& strName, const VARIANT& value);
    // The form's controls go back to the values of the page.
    static void ResetForm(CDomNode* pForm);
    // What a click changes: a checkbox toggles, a radio button is checked and the others
    // of its group are not. "submit" or "reset" when the element submits or resets its form.
    static std::wstring Click(CDomNode* pElement);
    // The FORM around the element, null when none.
    static CDomNode* FormOf(CDomNode* pElement);
};
