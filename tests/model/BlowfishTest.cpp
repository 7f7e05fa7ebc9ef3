/*
 * Checks CBlowfish from two sides: against fixed cipher texts, and against itself by encrypting,
 * decrypting and comparing. The small helpers turn hex text into bytes and back, make repeatable
 * test data from a seed, and turn a thrown text into a return value. The later tests pin down the
 * edges of the class: the key length limits, the chaining of blocks in the different modes, and
 * the refusal of bad keys and buffer lengths by throwing a const char*.
 */
#include <gtest/gtest.h>
#include "model/Blowfish.h"
#include <string.h>
#include <string>
#include <vector>

namespace
{
typedef std::vector<BYTE> Bytes;

// Takes two digits at a time, so "F0E1" gives the bytes F0 and E1. The loop stops when either
// digit of a pair is the terminator, so an odd last digit is dropped.
Bytes FromHex(const char* hex)
{
    Bytes out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(BYTE(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const Bytes& b)
{
    std::string s;
    // Two digits and the terminator: a BYTE never prints longer than "FF".
    char buf[3];
    for (BYTE c : b)
    {
        // Upper case matters, because the tests compare the result as text with the hex strings of
        // the vector table.
        sprintf(buf, "%02X", c);
        s += buf;
    }
    return s;
}

Bytes Pattern(size_t n, unsigned seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++)
    {
        // The unsigned product wraps modulo 2^32, so a seed gives the same bytes on each run. The
        // byte comes from bits 16 to 23, since the low bits of such a generator repeat after a
        // short period. Seed 1 becomes 1103527590 (0x41C67EA6), and the first byte is 0xC6.
        seed = seed * 1103515245u + 12345u;
        b[i] = BYTE(seed >> 16);
    }
    return b;
}

// Takes a plain function pointer, so a lambda passed here can't capture anything. Only a thrown
// const char* is turned into the result; another exception type passes through to the test
// framework and fails the test there.
std::string CaughtText(void (*fn)())
{
    try
    {
        fn();
    }
    catch (const char* text)
    {
        return text;
    }
    return "";
}
} // namespace

struct KnownVector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

class BlowfishKnownVector : public testing::TestWithParam<KnownVector> {};

TEST_P(BlowfishKnownVector, EncryptsAndDecryptsInEcb)
{
    const KnownVector& v = GetParam();
    // Both output buffers hold 8 bytes, exactly one Blowfish block, while the key has whatever
    // length its hex text gives, from 1 to 24 bytes in the table.
    Bytes key = FromHex(v.key), plain = FromHex(v.plain), out(8), back(8);
    CBlowfish bf(key.data(), UINT(key.size()));
    bf.EncryptBuffer(plain.data(), out.data(), 8);
    EXPECT_EQ(v.cipher, ToHex(out));
    bf.DecryptBuffer(out.data(), back.data(), 8);
    EXPECT_EQ(v.plain, ToHex(back));
}

INSTANTIATE_TEST_SUITE_P(PublishedVectors, BlowfishKnownVector, testing::Values(
    KnownVector{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    KnownVector{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    KnownVector{"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    KnownVector{"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    KnownVector{"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    KnownVector{"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    KnownVector{"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    KnownVector{"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    // keys of other lengths than 8 bytes
    KnownVector{"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    KnownVector{"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    KnownVector{"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"}));

TEST(Blowfish, RoundTripsEveryKeyLengthAndMode)
{
    const Bytes plain = Pattern(64, 7);
    // 56 bytes are 448 bits, the longest key Blowfish takes. The length also seeds the key, so
    // each length gets its own bytes.
    for (UINT keyLen = 1; keyLen <= 56; keyLen++)
    {
        const Bytes key = Pattern(keyLen, keyLen);
        for (int mode : {CBlowfish::ECB, CBlowfish::CBC, CBlowfish::CFB})
        {
            // One object does both directions with the same starting block. The chained modes
            // decrypt correctly here only if the encryption before has not moved that starting
            // block.
            CBlowfish bf(key.data(), keyLen, CBlowfish::SBlock(0x01234567, 0x89ABCDEF));
            Bytes enc(plain.size()), dec(plain.size());
            bf.EncryptBuffer(plain.data(), enc.data(), UINT(plain.size()), mode);
            EXPECT_NE(plain, enc) << "key length " << keyLen << " mode " << mode;
            bf.DecryptBuffer(enc.data(), dec.data(), UINT(enc.size()), mode);
            EXPECT_EQ(plain, dec) << "key length " << keyLen << " mode " << mode;

            // The calls working on a single buffer must give the same bytes as those with separate
            // buffers, not merely undo each other, so the result is compared with enc before it is
            // decrypted.
            Bytes inPlace = plain;
            bf.Encrypt(inPlace.data(), UINT(inPlace.size()), mode);
            EXPECT_EQ(enc, inPlace);
            bf.Decrypt(inPlace.data(), UINT(inPlace.size()), mode);
            EXPECT_EQ(plain, inPlace);
        }
    }
}

TEST(Blowfish, DifferentKeysGiveDifferentCipherText)
{
    const Bytes plain(16, 0);
    Bytes a(16), b(16);
    CBlowfish((const BYTE*)"secret", 6).EncryptBuffer(plain.data(), a.data(), 16);
    // The last letters, 't' (0x74) and 'u' (0x75), differ in one bit, so this also shows that the
    // final key byte takes part.
    CBlowfish((const BYTE*)"secreu", 6).EncryptBuffer(plain.data(), b.data(), 16);
    EXPECT_NE(a, b);
}

TEST(Blowfish, KeyBeyond56BytesIsCutTo56)
{
    const Bytes key57 = Pattern(57, 3);
    Bytes key56(key57.begin(), key57.begin() + 56), other57 = key57;
    // Index 56 is the 57th byte, the first one beyond the limit. Changing only this byte and still
    // getting the same cipher text shows that it is ignored, while key56 shows that the 56 bytes
    // before it are the whole key.
    other57[56] ^= 0xFF;
    const Bytes plain = Pattern(24, 9);
    Bytes a(24), b(24), c(24);
    CBlowfish(key57.data(), 57).EncryptBuffer(plain.data(), a.data(), 24);
    CBlowfish(key56.data(), 56).EncryptBuffer(plain.data(), b.data(), 24);
    CBlowfish(other57.data(), 57).EncryptBuffer(plain.data(), c.data(), 24);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

TEST(Blowfish, EcbEncryptsEqualBlocksAlikeChainedModesDoNot)
{
    // Sixteen equal bytes make two equal blocks of 8. ECB encrypts each on its own and repeats the
    // result; CBC and CFB mix the first cipher block into the second, so the halves differ.
    const Bytes plain(16, 0x5A);
    Bytes ecb(16), cbc(16), cfb(16);
    CBlowfish bf((const BYTE*)"k", 1);
    bf.EncryptBuffer(plain.data(), ecb.data(), 16, CBlowfish::ECB);
    bf.EncryptBuffer(plain.data(), cbc.data(), 16, CBlowfish::CBC);
    bf.EncryptBuffer(plain.data(), cfb.data(), 16, CBlowfish::CFB);
    EXPECT_TRUE(std::equal(ecb.begin(), ecb.begin() + 8, ecb.begin() + 8));
    EXPECT_FALSE(std::equal(cbc.begin(), cbc.begin() + 8, cbc.begin() + 8));
    EXPECT_FALSE(std::equal(cfb.begin(), cfb.begin() + 8, cfb.begin() + 8));
}

TEST(Blowfish, ChainedCallsStartFromTheSameBlock)
{
    const Bytes plain = Pattern(32, 5);
    Bytes first(32), second(32);
    CBlowfish bf((const BYTE*)"chain", 5, CBlowfish::SBlock(1, 2));
    bf.EncryptBuffer(plain.data(), first.data(), 32, CBlowfish::CBC);
    bf.EncryptBuffer(plain.data(), second.data(), 32, CBlowfish::CBC);
    // If the second call went on from the last cipher block of the first, the results would
    // differ. Each call has to begin again from SBlock(1, 2).
    EXPECT_EQ(first, second);
}

TEST(Blowfish, UnknownModeWorksAsEcb)
{
    const Bytes plain = Pattern(16, 1);
    Bytes ecb(16), other(16);
    CBlowfish bf((const BYTE*)"mode", 4);
    bf.EncryptBuffer(plain.data(), ecb.data(), 16, CBlowfish::ECB);
    bf.EncryptBuffer(plain.data(), other.data(), 16, 7);
    EXPECT_EQ(ecb, other);
}

TEST(Blowfish, EmptyKeyIsRefused)
{
    // Each line breaks one condition only: a valid pointer with length 0, then a null pointer with
    // a usable length.
    EXPECT_EQ("Incorrect key length", CaughtText([] { CBlowfish((const BYTE*)"", 0); }));
    EXPECT_EQ("Incorrect key length", CaughtText([] { CBlowfish(NULL, 4); }));
}

TEST(Blowfish, BadBufferLengthIsRefusedAndOutputUntouched)
{
    CBlowfish bf((const BYTE*)"key", 3);
    const Bytes in(16, 1);
    // Zero is refused like the others, and 12 and 15 show that being longer than one block is not
    // enough: the length must be a multiple of 8.
    for (UINT n : {0u, 1u, 7u, 12u, 15u})
        for (int decrypt = 0; decrypt < 2; decrypt++)
        {
            // The fill 0xEE differs from the input bytes, which are 1, so a partly processed
            // buffer would show. Buffer and text are made anew for each call, so nothing is left
            // over from the previous one.
            Bytes out(16, 0xEE);
            std::string text;
            try
            {
                if (decrypt)
                    bf.DecryptBuffer(in.data(), out.data(), n);
                else
                    bf.EncryptBuffer(in.data(), out.data(), n);
            }
            catch (const char* t)
            {
                text = t;
            }
            EXPECT_EQ("Incorrect buffer length", text) << "n = " << n;
            EXPECT_EQ(Bytes(16, 0xEE), out) << "n = " << n;
        }
}
