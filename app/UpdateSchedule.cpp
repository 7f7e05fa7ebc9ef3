/*
 * Decides from dates alone whether an update check should run, and supplies today's date as the
 * text that serves for the once-a-day comparison.
 */
#include "app/UpdateSchedule.h"
#include <cmath>
#include <ctime>

BOOL IsUpdateCheckDue(const COleDateTime& installed, const COleDateTime& now, const CString& strLastShowed,
                      const CString& strToday)
{
    if (installed.GetStatus() != COleDateTime::valid)
        return FALSE;
    // 30.4 days round to 30 and are not enough; 30.5 round to 31 and are.
    double dDays = std::floor((double)now - (double)installed + 0.5);
    return dDays > 30 && now.GetDay() == 30 && strLastShowed != strToday;
}

CString TodayText()
{
    char szDate[64] = {};
    std::time_t t = std::time(nullptr);
    std::strftime(szDate, sizeof(szDate), "%x", std::localtime(&t));
    return szDate;
}
