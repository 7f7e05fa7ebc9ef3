/*
 * Signals memory shortage by throwing a newly allocated exception with fixed text.
 */
#include "framework/MemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

const char* CMemoryException::GetMessageText() const
{
    return "Out of memory.";
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}
