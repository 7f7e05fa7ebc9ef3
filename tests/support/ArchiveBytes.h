// Byte images of archive records for tests: build them by hand, store objects
// into them and load objects from them.
#pragma once

#include "framework/Archive.h"
#include "framework/String.h"

#include <functional>
#include <string>
#include <vector>

typedef std::vector<BYTE> ByteImage;

// Builds a byte image in the archive encoding: little-endian integers and
// length-prefixed strings.
class CByteImageBuilder
{
public:
    CByteImageBuilder& Byte(BYTE b);
    CByteImageBuilder& Int(INT32 n);
    CByteImageBuilder& Dword(DWORD n);
    CByteImageBuilder& Str(const std::string& s);
    CByteImageBuilder& Bytes(const ByteImage& image);

    const ByteImage& Image() const { return m_image; }

private:
    ByteImage m_image;
};

// The bytes that pfnStore writes through a storing archive.
ByteImage StoreToBytes(const std::function<void(CArchive&)>& pfnStore);

// Runs pfnLoad on a loading archive over the image; the archive is closed afterwards.
void LoadFromBytes(const ByteImage& image, const std::function<void(CArchive&)>& pfnLoad);

// What loading the image threw: "archive" for a CArchiveException, the message of
// another CException, the text of a thrown character string, "none" when nothing
// was thrown, "other" otherwise.
std::string LoadOutcome(const ByteImage& image, const std::function<void(CArchive&)>& pfnLoad);
