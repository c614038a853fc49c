#pragma once

#include <QString>

class QWidget;

namespace sijill::dates {

// Today as the calendar computed it at start: the Hijri date yyyy/mm/dd, the
// weekday's name and its number, Saturday 1 .. Friday 7.
struct StartupToday {
    QString hijriDate;
    QString dayName;
    int dayNumber = 0;
};

// The start-up's use of the calendar: with the main window disabled the
// calendar is loaded (its opening computes today), today is read from it, the
// calendar stays loaded and hidden and the main window is enabled again.
StartupToday runStartupCalendar(QWidget* mainWindow);

} // namespace sijill::dates
