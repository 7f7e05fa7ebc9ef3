/*
 * Supplies the exception's fixed message and throws it as a heap object, caught by pointer.
 */
#include "framework/ResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

const char* CResourceException::GetMessageText() const
{
    return "A required resource was unavailable.";
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}
