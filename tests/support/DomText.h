#pragma once
// The own DOM's document parsed from bytes, as the engine writes it back.
#include <string>

std::wstring SerializedDocument(const std::string& bytes);
