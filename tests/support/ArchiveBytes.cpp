/*
 * Writes archive records byte by byte, and stores or loads objects through a CArchive over a
 * memory file. LoadOutcome runs LoadFromBytes and turns whatever it throws into text a test can
 * compare.
 */
#include "support/ArchiveBytes.h"
#include "framework/ArchiveException.h"
#include "framework/MemFile.h"

CByteImageBuilder& CByteImageBuilder::Byte(BYTE b)
{
    m_image.push_back(b);
    return *this;
}

CByteImageBuilder& CByteImageBuilder::Int(INT32 n)
{
    return Dword(static_cast<DWORD>(n));
}

CByteImageBuilder& CByteImageBuilder::Dword(DWORD n)
{
    // Lowest byte first: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        m_image.push_back(static_cast<BYTE>(n >> (8 * i)));
    return *this;
}

CByteImageBuilder& CByteImageBuilder::Str(const std::string& s)
{
    size_t nLength = s.size();
    // The prefix grows with the length: 254 is the single byte FE, 300 is FF 2C 01, and 65534 is
    // FF FF FF followed by FE FF 00 00.
    if (nLength < 0xFF)
    {
        Byte(static_cast<BYTE>(nLength));
    }
    else if (nLength < 0xFFFE)
    {
        Byte(0xFF);
        Byte(static_cast<BYTE>(nLength));
        Byte(static_cast<BYTE>(nLength >> 8));
    }
    else
    {
        Byte(0xFF).Byte(0xFF).Byte(0xFF);
        Dword(static_cast<DWORD>(nLength));
    }
    m_image.insert(m_image.end(), s.begin(), s.end());
    return *this;
}

CByteImageBuilder& CByteImageBuilder::Bytes(const ByteImage& image)
{
    m_image.insert(m_image.end(), image.begin(), image.end());
    return *this;
}

ByteImage StoreToBytes(const std::function<void(CArchive&)>& pfnStore)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pfnStore(ar);
        // Closing flushes what the archive still buffers, so the length taken below covers all
        // that was stored.
        ar.Close();
    }
    ByteImage image(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!image.empty())
        file.Read(image.data(), static_cast<UINT>(image.size()));
    return image;
}

void LoadFromBytes(const ByteImage& image, const std::function<void(CArchive&)>& pfnLoad)
{
    // Declared before the file, which works on this memory, so that it is destroyed after it.
    ByteImage copy(image);
    CMemFile file(copy.empty() ? NULL : copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    pfnLoad(ar);
    ar.Close();
}

std::string LoadOutcome(const ByteImage& image, const std::function<void(CArchive&)>& pfnLoad)
{
    try
    {
        LoadFromBytes(image, pfnLoad);
    }
    catch (CArchiveException* e)
    {
        // This handler must stand before the one for CException, which would take archive
        // exceptions too. Exceptions caught by pointer have to be released with Delete.
        e->Delete();
        return "archive";
    }
    catch (CException* e)
    {
        char szMessage[512] = {};
        e->GetErrorMessage(szMessage, sizeof szMessage);
        e->Delete();
        return szMessage;
    }
    catch (const char* pszText)
    {
        return pszText;
    }
    catch (...)
    {
        return "other";
    }
    return "none";
}
