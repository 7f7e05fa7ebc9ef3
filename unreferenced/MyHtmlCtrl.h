#pragma once
// A plain HTML editing control, used as a hidden temporary window.
#include "framework/HtmlEditCtrl.h"

class CMyHtmlCtrl : public CHtmlEditCtrl
{
public:
    ~CMyHtmlCtrl() override = default;
};
