/*
 * Encrypts and decrypts buffers in blocks of 8 bytes. The constructor runs SetKey, which mixes the
 * key into the P array and the S tables; after that the block functions only read them. The buffer
 * functions check the length, then load, transform and store block by block, with CBC and CFB
 * starting from the stored chain value.
 */
#include "model/Blowfish.h"
#include <string.h>

namespace
{
#include "model/BlowfishPi.inc"

const char kBadKeyLength[] = "Incorrect key length";
const char kBadBufferLength[] = "Incorrect buffer length";

// A block is two big-endian halves: each a load and a byte swap.
CBlowfish::SBlock ReadBlock(const BYTE* p)
{
    DWORD half[2];
    // memcpy lets the buffer start at any alignment.
    memcpy(half, p, sizeof half);
    return CBlowfish::SBlock(__builtin_bswap32(half[0]), __builtin_bswap32(half[1]));
}

void WriteBlock(const CBlowfish::SBlock& b, BYTE* p)
{
    const DWORD half[2] = {__builtin_bswap32(b.m_uil), __builtin_bswap32(b.m_uir)};
    memcpy(p, half, sizeof half);
}

void XorBlock(CBlowfish::SBlock& b, const CBlowfish::SBlock& with)
{
    b.m_uil ^= with.m_uil;
    b.m_uir ^= with.m_uir;
}

void CheckLength(UINT n)
{
    if (n == 0 || n % 8 != 0)
        throw kBadBufferLength;
}
} // namespace

CBlowfish::CBlowfish(const BYTE* pKey, UINT nKeyLen, const SBlock& chain)
    : m_oChain0(chain), m_oChain(chain)
{
    SetKey(pKey, nKeyLen);
}

void CBlowfish::SetKey(const BYTE* pKey, UINT nKeyLen)
{
    if (nKeyLen == 0 || pKey == NULL)
        throw kBadKeyLength;
    if (nKeyLen > MAXKEYBYTES)
        nKeyLen = MAXKEYBYTES;

    // The schedule starts from the constant tables, so the result depends on the key alone.
    memcpy(m_auiP, kBlowfishInitP, sizeof(m_auiP));
    memcpy(m_auiS[0], kBlowfishInitS0, sizeof(m_auiS[0]));
    memcpy(m_auiS[1], kBlowfishInitS1, sizeof(m_auiS[1]));
    memcpy(m_auiS[2], kBlowfishInitS2, sizeof(m_auiS[2]));
    memcpy(m_auiS[3], kBlowfishInitS3, sizeof(m_auiS[3]));

    UINT j = 0;
    for (int i = 0; i < 18; i++)
    {
        DWORD word = 0;
        for (int k = 0; k < 4; k++)
        {
            // The key repeats to fill 72 bytes: a key of bytes a, b, c gives the words abca, bcab,
            // and so on. A 56-byte key wraps after its last byte and uses its first 16 twice.
            word = (word << 8) | pKey[j];
            j = (j + 1) % nKeyLen;
        }
        m_auiP[i] ^= word;
    }

    SBlock block;
    for (int i = 0; i < 18; i += 2)
    {
        // Each result is the input of the next encryption and goes into the tables at once, so the
        // order of the 521 encryptions matters.
        EncryptBlock(block);
        m_auiP[i] = block.m_uil;
        m_auiP[i + 1] = block.m_uir;
    }
    for (int s = 0; s < 4; s++)
        for (int i = 0; i < 256; i += 2)
        {
            EncryptBlock(block);
            m_auiS[s][i] = block.m_uil;
            m_auiS[s][i + 1] = block.m_uir;
        }
}

DWORD CBlowfish::F(DWORD x) const
{
    // The additions wrap at 32 bits, as the cipher requires; a wider type would change the result.
    return ((m_auiS[0][x >> 24] + m_auiS[1][(x >> 16) & 0xFF]) ^ m_auiS[2][(x >> 8) & 0xFF])
           + m_auiS[3][x & 0xFF];
}

void CBlowfish::EncryptBlock(SBlock& block) const
{
    DWORD l = block.m_uil, r = block.m_uir;
    // One pass does two rounds with the halves in exchanged roles, which saves swapping them.
    for (int i = 0; i < 16; i += 2)
    {
        l ^= m_auiP[i];
        r ^= F(l);
        r ^= m_auiP[i + 1];
        l ^= F(r);
    }
    // The halves come out crossed and take the last two P words; DecryptBlock relies on this.
    block.m_uil = r ^ m_auiP[17];
    block.m_uir = l ^ m_auiP[16];
}

void CBlowfish::DecryptBlock(SBlock& block) const
{
    DWORD l = block.m_uil, r = block.m_uir;
    // The same network with the P words taken from 17 down to 0.
    for (int i = 17; i > 1; i -= 2)
    {
        l ^= m_auiP[i];
        r ^= F(l);
        r ^= m_auiP[i - 1];
        l ^= F(r);
    }
    block.m_uil = r ^ m_auiP[0];
    block.m_uir = l ^ m_auiP[1];
}

void CBlowfish::EncryptBuffer(const BYTE* pIn, BYTE* pOut, UINT n, int iMode)
{
    CheckLength(n);
    // ECB, and any unknown mode: no chain to carry from block to block.
    if (iMode != CBC && iMode != CFB)
    {
        for (UINT i = 0; i < n; i += 8)
        {
            SBlock block = ReadBlock(pIn + i);
            EncryptBlock(block);
            WriteBlock(block, pOut + i);
        }
        return;
    }
    // A local copy: m_oChain stays unchanged, so a later call starts from the same chain value.
    // Splitting one CBC or CFB buffer over two calls therefore gives other bytes than a single
    // call.
    SBlock chain = m_oChain;
    for (UINT i = 0; i < n; i += 8)
    {
        SBlock block = ReadBlock(pIn + i);
        if (iMode == CBC)
        {
            XorBlock(block, chain);
            EncryptBlock(block);
            chain = block;
        }
        else
        {
            // CFB encrypts the chain and XORs the text with it, so the text itself does not pass
            // through the cipher.
            EncryptBlock(chain);
            XorBlock(block, chain);
            chain = block;
        }
        WriteBlock(block, pOut + i);
    }
}

void CBlowfish::DecryptBuffer(const BYTE* pIn, BYTE* pOut, UINT n, int iMode)
{
    CheckLength(n);
    // ECB, and any unknown mode: no chain to carry from block to block.
    if (iMode != CBC && iMode != CFB)
    {
        for (UINT i = 0; i < n; i += 8)
        {
            SBlock block = ReadBlock(pIn + i);
            DecryptBlock(block);
            WriteBlock(block, pOut + i);
        }
        return;
    }
    SBlock chain = m_oChain;
    for (UINT i = 0; i < n; i += 8)
    {
        // The ciphertext is kept because it is the next chain value, and with pIn equal to pOut
        // the write below destroys it.
        const SBlock in = ReadBlock(pIn + i);
        SBlock block = in;
        if (iMode == CBC)
        {
            DecryptBlock(block);
            XorBlock(block, chain);
            chain = in;
        }
        else
        {
            // EncryptBlock is right here too: decryption must produce the same key stream as
            // encryption.
            EncryptBlock(chain);
            XorBlock(block, chain);
            chain = in;
        }
        WriteBlock(block, pOut + i);
    }
}
