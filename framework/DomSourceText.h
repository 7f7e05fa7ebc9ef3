#pragma once
// A page's text in UTF-16, decoded from its bytes a piece at a time: a parse
// holds the piece it reads, not the whole page beside the tree it builds.
// NUL units are dropped.
#include <string>

class CDomSourceText
{
public:
    static const size_t kPieceBytes = size_t(1) << 20;

    // A UTF-8 or UTF-16 byte-order mark, else a META charset, else nCodePage
    // (CP_ACP for the ANSI code page; an unknown one reads as that).
    CDomSourceText(const char* pBytes, size_t nBytes, unsigned nCodePage, size_t nPieceBytes = kPieceBytes);
    // A text that is decoded already (without NUL units).
    explicit CDomSourceText(const std::wstring& strText);

    // The units decoded and kept, from the whole text's offset BeginOffset.
    const wchar_t* Begin() const { return m_units.data(); }
    const wchar_t* End() const { return m_units.data() + m_units.size(); }
    size_t BeginOffset() const { return m_nDropped; }
    bool More() const { return m_nDone < m_nBytes; }
    // Drops the units before pKeep and decodes the next piece, at least as long as the rest kept.
    void Read(const wchar_t* pKeep);
    // The whole text, all read.
    std::wstring All();

private:
    void Decode(size_t nBytes);

    const char* m_pBytes = nullptr;
    size_t m_nBytes = 0;
    size_t m_nDone = 0;     // bytes decoded
    size_t m_nDropped = 0;  // units dropped from the front
    size_t m_nPieceBytes;
    unsigned m_nCodePage = 0;
    bool m_bUtf16 = false;
    bool m_bInPieces = false;  // any cut after a byte below '0' falls between characters
    std::wstring m_units;
};
