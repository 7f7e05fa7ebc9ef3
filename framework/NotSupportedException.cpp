/*
 * Supplies the exception's fixed message and throws it as a heap object, by pointer.
 */
#include "framework/NotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

const char* CNotSupportedException::GetMessageText() const
{
    return "The requested operation is not supported.";
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
