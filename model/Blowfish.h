#pragma once
#include <windows.h>

// Blowfish block cipher (16 rounds, 64-bit blocks, keys of 1 to 56 bytes)
// over byte buffers in ECB, CBC or CFB mode. Blocks are read and written
// big-endian. Failures are thrown as text: "Incorrect key length",
// "Incorrect buffer length".
class CBlowfish
{
public:
    enum { ECB = 0, CBC = 1, CFB = 2 };
    enum { MAXKEYBYTES = 56 };

    struct SBlock
    {
        SBlock(DWORD l = 0, DWORD r = 0) : m_uil(l), m_uir(r) {}
        DWORD m_uil;
        DWORD m_uir;
    };

    // Runs the key schedule; only the first 56 key bytes count.
    CBlowfish(const BYTE* pKey, UINT nKeyLen, const SBlock& chain = SBlock());

    // n must be a positive multiple of 8. Input and output may be the same buffer.
    void EncryptBuffer(const BYTE* pIn, BYTE* pOut, UINT n, int iMode = ECB);
    void DecryptBuffer(const BYTE* pIn, BYTE* pOut, UINT n, int iMode = ECB);
    void Encrypt(BYTE* pBuf, UINT n, int iMode = ECB) { EncryptBuffer(pBuf, pBuf, n, iMode); }
    void Decrypt(BYTE* pBuf, UINT n, int iMode = ECB) { DecryptBuffer(pBuf, pBuf, n, iMode); }

    void EncryptBlock(SBlock& block) const;
    void DecryptBlock(SBlock& block) const;

private:
    void SetKey(const BYTE* pKey, UINT nKeyLen);
    DWORD F(DWORD x) const;

    SBlock m_oChain0;
    SBlock m_oChain;
    DWORD m_auiP[18];
    DWORD m_auiS[4][256];
};
