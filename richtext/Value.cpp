/*
 * Registers CValue for serialization by name, with schema number 1.
 */
#include "richtext/Value.h"

IMPLEMENT_SERIAL(CValue, CObject, 1)
