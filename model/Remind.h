// A reminder: a text that pops up once or in every new day, week, month or year
// after its moment, optionally pointing to a note by folder name and note path.
#pragma once

#include <windows.h>
#include "framework/OleDateTime.h"
#include "framework/String.h"

class CArchive;

class CRemind
{
public:
    enum Recurrence { once = 0, daily = 1, weekly = 2, monthly = 3, yearly = 4, custom = 5 };

    // Time, date and last firing all take the current local time.
    CRemind();

    CRemind* Clone() const;

    // The record in either direction with the version of its stream (2 is written;
    // 1 has no last firing, which then keeps its value).
    void Serialize(CArchive& ar, int nVersion);

    // The recurrence's name, translated; "NA" for an unknown value.
    CString GetTypeName() const;

    // Due now by the recurrence; a due reminder records now as its last firing.
    BOOL IsDue();
    BOOL IsDueAt(const COleDateTime& now);

    static const int kRecordVersion = 2;

    INT32 m_iFolderIndex;
    INT32 m_iReserved1;     // both written as 0 when a reminder is made for a note
    INT32 m_iReserved2;
    CString m_strFolderName;
    CString m_strNotePath;  // empty for a reminder without a note
    INT32 m_iType;          // a Recurrence
    COleDateTime m_Time;    // its time of day is the reminder's time
    COleDateTime m_Date;    // its date is the reminder's (first) date
    CString m_strText;
    COleDateTime m_LastFired;
    BYTE m_bActive;
};
