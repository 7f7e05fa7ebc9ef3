#pragma once
#include "model/AutoBuffer.h"
#include <zlib.h>

// The zlib stream and data buffer of the entry being added or extracted.
class CZipInternalInfo
{
public:
    CZipInternalInfo() : m_iBufferSize(16384), m_uUncomprLeft(0), m_uComprLeft(0), m_uCrc32(0)
    {
        memset(&m_stream, 0, sizeof(m_stream));
    }

    void Init() { m_pBuffer.Allocate(m_iBufferSize); }
    void ReleaseBuf() { m_pBuffer.Release(); }

    int m_iBufferSize;
    z_stream m_stream;
    DWORD m_uUncomprLeft;
    DWORD m_uComprLeft;
    DWORD m_uCrc32;
    CAutoBuffer m_pBuffer;
};
