#include "model/Styles.h"

// An empty style: no name, no hot key, zeroed formats until its creator fills them.
CStyles::CStyles() : m_wVirtualKeyCode(0), m_wModifiers(0), m_cf(), m_pf()
{
}

CStyles::~CStyles() = default;
