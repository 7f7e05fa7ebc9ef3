#pragma once
// Pages whose text goes beyond ASCII in every place a page holds text: a script,
// a style, XMP, a text area, attributes, plain text and comments; each with the
// tree the own DOM builds from it, for round trips that must give the same tree.
#include <string>
#include <vector>

class CDomNode;

struct RoundTripPage
{
    const char* pszName;
    const wchar_t* pszSource;  // as its author wrote it
    unsigned nCodePage;        // CP_UTF8 or 1200 (UTF-16) behind its mark, or the code page its META names
    const wchar_t* pszTree;    // as DescribeChildren gives the document
};

const std::vector<RoundTripPage>& RoundTripPages();
// The page's file bytes.
std::string RoundTripBytes(const RoundTripPage& page);
// The nodes under pParent, in order: elements as "<TAG name="value">...</TAG>" (no end for
// a void element), texts as they are, comments as "<!--text-->"; blank texts are left out.
std::wstring DescribeChildren(const CDomNode* pParent);
