// A count of records read from an archive is checked against what the
// archive's file can hold before anything is allocated for it.
#pragma once

class CArchive;

// Throws the archive exception badIndex when nCount is negative or when
// nCount records of at least nMinRecordBytes each do not fit in the file.
void CheckRecordCount(CArchive& ar, int nCount, int nMinRecordBytes);
