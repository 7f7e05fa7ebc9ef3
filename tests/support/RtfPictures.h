// Pictures written into rich text by hand, for notes that bring them along.
#pragma once

#include <string>

// A picture group of a device-independent bitmap of 2 x 2 red pixels, as Windows' rich edit
// stores a bitmap; Wine's rich edit reads it but cannot write it back.
std::string DibPictureRtf();
