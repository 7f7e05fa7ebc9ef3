#include "framework/Rgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
