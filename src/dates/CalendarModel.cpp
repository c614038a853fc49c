/*
 * Keeps the calendar's state without any widgets and turns a Hijri day into the record the
 * calendar hands back. open must run first: it sets today, chooses today's month and year, and
 * builds that year's lists. selectYear rebuilds the lists, and every selection goes through
 * redraw, which rebuilds the grid and clears the coloured cell. pick, showMonthByButton and
 * confirm then read days out of the current grid by cell position, so a picked cell keeps its
 * position when the shown month changes.
 */
#include "dates/CalendarModel.h"

#include "dates/DateText.h"
#include "dates/HijriConversion.h"
#include "dates/Weekdays.h"

namespace sijill::dates {

// A record without a weekday, which happens for an invalid date, never counts as a weekend.
bool PickedDate::isWeekend() const {
    return !weekday.empty() && (weekday == weekdayName(5) || weekday == weekdayName(6));
}

PickedDate pickedDateOf(const HijriDate& day) {
    PickedDate picked;
    picked.hijri = day;
    picked.hijriText = hijriDateText(day);
    // For an invalid date only hijri and hijriText are filled. The Gregorian text and the weekday
    // stay empty.
    if (!IsValidHijriDate(day.day, day.month, day.year))
        return picked;
    if (const auto serial = HijriToSerial(day.day, day.month, day.year)) {
        picked.gregorianText = gregorianDateText(serialToGregorian(*serial));
        picked.weekday = std::string(weekdayNameOfSerial(*serial));
    }
    return picked;
}

void CalendarModel::open(DaySerial today) {
    todaySerial_ = today;
    // A serial that cannot be converted yields a zero date. The range checks below then leave both
    // indices at -1, and the grid stays blank.
    today_ = SerialToHijri(today).value_or(HijriDate{});
    pickedCell_.reset();
    colouredCell_.reset();
    // A month or year outside the lists leaves that selection as it was.
    if (today_.month >= 1 && today_.month <= 12)
        monthIndex_ = today_.month - 1;
    if (today_.year >= kCalendarFirstYear && today_.year <= kCalendarLastYear)
        selectYear(today_.year - kCalendarFirstYear);
    showToday();
    refreshFacts();
}

void CalendarModel::selectMonth(int monthIndex) {
    if (monthIndex < 0 || monthIndex > 11)
        return;
    monthIndex_ = monthIndex;
    redraw();
}

void CalendarModel::selectYear(int yearIndex) {
    if (yearIndex < 0 || yearIndex > kCalendarLastYear - kCalendarFirstYear)
        return;
    yearIndex_ = yearIndex;
    // The year's lists are rebuilt before redraw. The month index is kept, so the same month is
    // shown in the new year.
    lists_ = buildCalendarYearLists(kCalendarFirstYear + yearIndex);
    redraw();
}

void CalendarModel::showToday() {
    if (today_.month >= 1 && today_.month <= 12)
        monthIndex_ = today_.month - 1;
    // When today's year is already shown, only the grid is redrawn and the year's lists are kept.
    // Otherwise selectYear rebuilds the lists and redraws.
    if (today_.year >= kCalendarFirstYear && today_.year <= kCalendarLastYear &&
        yearIndex_ != today_.year - kCalendarFirstYear)
        selectYear(today_.year - kCalendarFirstYear);
    else
        redraw();
    preview_ = pickedDateOf(today_);
}

void CalendarModel::showMonthByButton(int monthIndex) {
    if (monthIndex < 0 || monthIndex > 11)
        return;
    selectMonth(monthIndex);
    // The preview follows the picked cell's position when the new month has a day there. Otherwise
    // it shows the month's first day. When the grid has neither, the preview stays as it was.
    if (pickedCell_ && grid_.holdsDay(*pickedCell_))
        preview_ = dayInCell(*pickedCell_);
    else if (grid_.firstCell() >= 0)
        preview_ = dayInCell(grid_.firstCell());
}

bool CalendarModel::pick(int cell) {
    if (!grid_.holdsDay(cell))
        return false;
    pickedCell_ = cell;
    colouredCell_ = cell;
    preview_ = dayInCell(cell);
    return true;
}

void CalendarModel::forgetPick() {
    pickedCell_.reset();
    colouredCell_.reset();
}

std::optional<PickedDate> CalendarModel::confirm() {
    // The facts are refreshed even when the OK finds nothing picked.
    refreshFacts();
    if (!pickedCell_)
        return std::nullopt;
    // After a month change the picked position may name a different day. When it holds none, the
    // earlier preview is returned unchanged.
    if (grid_.holdsDay(*pickedCell_))
        preview_ = dayInCell(*pickedCell_);
    return preview_;
}

int CalendarModel::todayDayNumber() const {
    return saturdayFirstDayNumber(todaySerial_);
}

int CalendarModel::todayCell() const {
    // A year of 0 marks the blank grid.
    if (grid_.year == 0 || grid_.year != today_.year || grid_.month != today_.month)
        return -1;
    return grid_.cellOfDay(today_.day);
}

void CalendarModel::redraw() {
    colouredCell_.reset();
    // A month index of -1 means no month has been selected, which gives a blank grid. An index of
    // 0 writes month 1.
    grid_ = monthIndex_ >= 0 ? writeMonthGrid(lists_, monthIndex_ + 1) : blankMonthGrid();
}

void CalendarModel::refreshFacts() {
    // When the grid yields no facts, the earlier facts stay.
    if (const auto facts = monthFactsOf(grid_))
        facts_ = *facts;
}

PickedDate CalendarModel::dayInCell(int cell) const {
    return pickedDateOf(HijriDate{grid_.dayAt(cell), grid_.month, grid_.year});
}

} // namespace sijill::dates
