// The slot pool is part of the framework; this name stays for the code that includes it here.
#pragma once

#include "framework/ElementPool.h"
