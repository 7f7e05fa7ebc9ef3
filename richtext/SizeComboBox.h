#pragma once
// The format bar's font-size combo: the sizes of a face in points, read back as twips.
#include "richtext/LocalComboBox.h"

class CSizeComboBox : public CLocalComboBox
{
    DECLARE_DYNAMIC(CSizeComboBox)
public:
    // The face's sizes on the device: a raster face its own, any other the 16 standard ones.
    void FillSizes(HDC hDC, const char* lpszFace);
    // The 16 standard sizes, 8 to 72, in order.
    void FillStandardSizes();
    // Adds the size in order of twips unless its text is listed already.
    void InsertSize(int nTwips);
    // Twips of the shown text: -1 empty, -2 not a number (CPointSize).
    int GetTwipSize() const;
    void SetTwipSize(int nTwips);

    int m_nLogY = 0;
    int m_nTwipsLast = 0;  // -1 when the size text is empty

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};
