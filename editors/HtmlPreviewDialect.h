#pragma once
// An HTML tree as the text that CPPHtmlDrawer lays out: blocks and BR become line
// breaks, B, I, U, S, FONT, links, tables, rules and indented lists keep their
// looks, images show as "[image]" and their name. Scripts, styles and the head
// are left out. The walk keeps its own stack, so any depth of nesting passes.
#include "framework/String.h"

class CDomNode;

CString HtmlPreviewDialect(const CDomNode* pRoot);

// The dialect of an HTML text (bytes in the ANSI code page), parsed on the own DOM; no cleanup.
CString HtmlTextPreviewDialect(const CString& strHtml);
