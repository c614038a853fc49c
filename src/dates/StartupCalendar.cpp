/*
 * Works out today at start-up. It loads the calendar, reads its weekday number and the Hijri text
 * of the day it previews after opening, then names the weekday from the Gregorian date. It hides
 * the calendar again and hands the main window back.
 */
#include "dates/StartupCalendar.h"

#include "dates/CalendarWindow.h"
#include "dates/Weekdays.h"
#include "platform/ChildWindow.h"
#include "platform/Clock.h"
#include "platform/Utf8.h"

namespace sijill::dates {

StartupToday runStartupCalendar(QWidget* mainWindow) {
    platform::holdMainWindow(mainWindow);
    CalendarWindow* calendar = loadCalendarWindow(mainWindow);
    StartupToday today;
    today.dayNumber = calendar->todayDayNumber();
    today.hijriDate = platform::fromUtf8(calendar->model().preview().hijriText);
    // The weekday comes from the date itself, never from a locale's text.
    const QDate date = platform::Clock::today();
    const auto serial = gregorianToSerial(date.day(), date.month(), date.year());
    // A date that gregorianToSerial rejects leaves the name empty instead of stopping the
    // start-up.
    const std::string_view name = serial ? weekdayNameOfSerial(*serial) : std::string_view{};
    today.dayName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    calendar->hide();
    if (mainWindow)
        platform::ChildWindow::of(calendar)->giveMainWindowBack();
    return today;
}

} // namespace sijill::dates
