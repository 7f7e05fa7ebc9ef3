// Everything of the framework's headless core in one include.
#pragma once

#include "framework/String.h"
#include "framework/Object.h"
#include "framework/Exception.h"
#include "framework/MemoryException.h"
#include "framework/FileException.h"
#include "framework/ArchiveException.h"
#include "framework/InvalidArgException.h"
#include "framework/NotSupportedException.h"
#include "framework/UserException.h"
