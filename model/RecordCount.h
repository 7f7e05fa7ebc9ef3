// A count of records read from an archive is checked against what is left
// of the archive's file before anything is allocated for it.
#pragma once

class CArchive;

// Throws the archive exception badIndex when nCount is negative or when
// nCount records of at least nMinRecordBytes each do not fit in what is left.
void CheckRecordCount(CArchive& ar, int nCount, int nMinRecordBytes);
