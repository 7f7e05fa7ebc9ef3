/*
 * Throws a heap-allocated exception whose message text reports a cancelled operation.
 */
#include "framework/UserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

const char* CUserException::GetMessageText() const
{
    return "The operation was cancelled.";
}

void AfxThrowUserException()
{
    throw new CUserException;
}
