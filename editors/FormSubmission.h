#pragma once
// Where a form of the own DOM goes when it is submitted, as a browser builds it: a GET
// form's address carries its fields as the query; a POST form goes to its action as written.
#include <string>

class CDomNode;

class CFormSubmission
{
public:
    // The address to follow: the form's action (the page's own address when it has none)
    // written as the page writes it; for GET, its query and fragment replaced by the fields.
    static std::wstring Address(CDomNode* pForm, const std::wstring& strPageUrl, CDomNode* pSubmitter = nullptr);
    // The fields that count ("name=value", in document order, joined with "&"): named,
    // enabled controls; checkboxes and radio buttons only when checked; the chosen options
    // of a select; of the buttons only the one that submits, when it has a name.
    static std::wstring Query(CDomNode* pForm, CDomNode* pSubmitter = nullptr);
    // Text as a form encodes it: UTF-8, a space as "+", all but letters, digits and "*-._"
    // as "%XX".
    static std::wstring Encode(const std::wstring& strText);
};
