#pragma once
// The pages the web browser has visited, from its URL history store.
#include "framework/StringArray.h"

// Appends each visited URL, in the store's order; FALSE (and nothing appended) when the
// store or its listing cannot be had.
BOOL GetUrlHistory(CStringArray& aUrls);
