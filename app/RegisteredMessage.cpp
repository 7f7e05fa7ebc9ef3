/*
 * Holds the two message numbers, both 0 until a registration assigns them.
 */
#include "app/RegisteredMessage.h"

UINT g_nFindReplaceMessage = 0;
UINT g_nVelmoraOpenMessage = 0;
