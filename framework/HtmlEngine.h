#pragma once
// Chooses the HTML engine once per process: MSHTML when it makes a document in
// design mode, else the own DOM.
#include "framework/HtmlEngineDocument.h"

class CHtmlEngine
{
public:
    // Makes an MSHTML document and sets design mode, without a window; the answer is kept.
    static BOOL IsMshtmlAvailable();
    // A new empty document of the chosen engine (one reference).
    static CHtmlEngineDocument* CreateDocument();
    // A new empty document of the own DOM, whatever the engine.
    static CHtmlEngineDocument* CreateOwnDocument();
    // The document of a browser object (a new reference): an own-DOM frame's, else the
    // browser's MSHTML document; null when it has none.
    static CHtmlEngineDocument* BrowserDocument(IUnknown* pBrowser);
};
