/*
 * Drives the loaded calendar window through its Qt controls and checks what a user and the asking
 * windows see. A fixture starts the calendar as the start-up does, on a fixed clock day, and
 * removes the one shared calendar window between tests. StandInRequester plays a window that asks
 * for a date: it records each date handed to it, each request ended and whether it was enabled at
 * delivery. Tests find controls by object name, call the window's click slots or send it key
 * events, then check previews, marks, notes, the month and year stores, and which requester, if
 * any, received the date. Order matters: a request is opened with openFor before a pick and an OK,
 * because a pick belongs to the request that is open.
 */
#include "dates/CalendarWindow.h"
#include "dates/CalendarRequester.h"
#include "dates/CalendarTexts.h"
#include "dates/StartupCalendar.h"
#include "dates/Weekdays.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "support/FindWidget.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sijill::dates {
namespace {

// Builds the QString from the view's pointer and length, so the text need not end in a null; model
// texts such as weekday names and notes are compared to widget text through it.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Stands in for a window that asks the calendar for a date.
class StandInRequester : public CalendarRequester {
public:
    // Tests check this window's enabled state: openFor turns it off, and an OK or an ended request
    // turns it back on.
    StandInRequester() { window.resize(300, 200); }
    ~StandInRequester() override {
        if (calendarWindow())
            calendarWindow()->withdraw(this);
    }
    QWidget* requesterWindow() override { return &window; }
    // Keeps the request with its date and notes whether the window was already enabled; the OK
    // test expects true, so the requester is re-enabled before the date reaches it.
    void receiveCalendarDate(const CalendarRequest& request, const PickedDate& date) override {
        received.push_back({request, date});
        enabledWhenReceived = window.isEnabled();
    }
    // Fills on close, Escape, the system close or a newer request; an OK adds nothing here, as the
    // attendance case shows.
    void calendarRequestEnded(const CalendarRequest& request) override { ended.push_back(request); }

    QWidget window;
    std::vector<std::pair<CalendarRequest, PickedDate>> received;
    std::vector<CalendarRequest> ended;
    bool enabledWhenReceived = false;
};

// The calendar's controls, found by their names as a user's tool finds them.
template <class T = QLabel> T* part(const CalendarWindow* calendar, const char* name) {
    // T defaults to QLabel, so lookups of combo boxes, frames and buttons give their own type.
    return test::widgetNamed<T>(calendar, QString::fromLatin1(name));
}
QLabel* dayCell(const CalendarWindow* calendar, int k) {
    // Cell k sits in row k/7 at weekday k%7 counted from Sunday, so Saturday 16 September 2023,
    // the 1st of its month, is in cell 6.
    return test::widgetNamed<QLabel>(calendar, QStringLiteral("dayCell%1").arg(k));
}
QPushButton* okButton(const CalendarWindow* calendar) {
    return part<QPushButton>(calendar, "okButton");
}

// A key pressed over a day cell, passing up to the window as the cell
// leaves it unused.
void press(CalendarWindow* calendar, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key at once, so whatever OK or close it causes is done when press
    // returns.
    QCoreApplication::sendEvent(dayCell(calendar, 10), &event);
}

class CalendarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The calendar is one window for the whole process, so one left by an earlier test is
        // deleted first; the mode flag is reset because absenceMonth requests set it.
        delete calendarWindow();
        appState().AbsenceMonthMode = false;
        main.resize(1000, 700);
    }
    // Clears the fixed day so it does not carry into later tests, and unloads the calendar so no
    // test sees another's window.
    void TearDown() override {
        delete calendarWindow();
        platform::Clock::setToday(std::nullopt);
        appState().AbsenceMonthMode = false;
    }

    // Loads the calendar as the start-up does, on a given day.
    CalendarWindow* startOn(int day, int month, int year) {
        // The clock is set before the start-up runs, since the start-up computes today from it.
        platform::Clock::setToday(QDate(year, month, day));
        // Keeps what the start-up hands the main window: today's Hijri text, weekday name and day
        // number.
        today = runStartupCalendar(&main);
        return calendarWindow();
    }

    QWidget main;
    StartupToday today;
    // Its systemShown list gathers system messages shown through the presenter in force when the
    // test began; tests check it stays empty where no weekend notice is due.
    test::ScriptedScope scope;
};

TEST_F(CalendarWindowTest, StartupKeepsTodaysDateAndWeekdayInTheMainWindow) {
    // 11 July 2024 is 5 Muharram 1446, weekday 4, day number 6; the start-up leaves the calendar
    // loaded but hidden and the main window enabled.
    CalendarWindow* calendar = startOn(11, 7, 2024); // 5 Muharram 1446, a Thursday
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(today.hijriDate, QStringLiteral("1446/01/05"));
    EXPECT_EQ(today.dayName, q(weekdayName(4)));
    EXPECT_EQ(today.dayNumber, 6);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(part(calendar, "todayHijriDay")->text(), QStringLiteral("5"));
    EXPECT_EQ(part(calendar, "previewHijriDate")->text(), QStringLiteral("1446/01/05"));
    EXPECT_EQ(part(calendar, "previewGregorianDate")->text(), QStringLiteral("2024/07/11"));
    EXPECT_EQ(part(calendar, "previewWeekday")->text(), q(weekdayName(4)));
    EXPECT_TRUE(calendar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The calendar stays loaded: a second start-up reuses it.
    today = runStartupCalendar(&main);
    // The start-up for the same main window hands back the calendar already loaded rather than a
    // new one.
    EXPECT_EQ(calendarWindow(), calendar);
    EXPECT_EQ(loadCalendarWindow(nullptr), calendar);

    // Another main window is another run: its start-up loads a fresh calendar
    // that computes today again.
    QWidget otherMain;
    // A later day with another main window gives 1446/01/06, so today was computed again by a
    // fresh calendar.
    platform::Clock::setToday(QDate(2024, 7, 12));
    today = runStartupCalendar(&otherMain);
    ASSERT_NE(calendarWindow(), nullptr);
    EXPECT_EQ(calendarWindow()->mainWindow(), &otherMain);
    EXPECT_EQ(today.hijriDate, QStringLiteral("1446/01/06"));
    delete calendarWindow();
}

TEST_F(CalendarWindowTest, StartupWeekdaysComeFromTheDate) {
    // In these three cases the day number is the weekday index plus two: Thursday 4 gives 6,
    // Friday 5 gives 7, Sunday 0 gives 2.
    startOn(12, 7, 2024);
    EXPECT_EQ(today.dayName, q(weekdayName(5)));
    EXPECT_EQ(today.dayNumber, 7);
    // Deleted first so that the second start-up loads a fresh calendar for the new day.
    delete calendarWindow();
    startOn(14, 7, 2024);
    EXPECT_EQ(today.dayName, q(weekdayName(0)));
    EXPECT_EQ(today.dayNumber, 2);
    EXPECT_EQ(today.hijriDate, QStringLiteral("1446/01/08"));
}

TEST_F(CalendarWindowTest, MonthAndYearStores) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    // Each month item carries its number 1 to 12 as data and begins its text with the same
    // two-digit number.
    ASSERT_EQ(part<QComboBox>(calendar, "monthStore")->count(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(part<QComboBox>(calendar, "monthStore")->itemData(k).toInt(), k + 1);
        EXPECT_EQ(part<QComboBox>(calendar, "monthStore")->itemText(k).left(2).toInt(), k + 1);
    }
    // 195 years, from 1303 to 1497: 1497 - 1303 + 1.
    ASSERT_EQ(part<QComboBox>(calendar, "yearStore")->count(), 195);
    EXPECT_EQ(part<QComboBox>(calendar, "yearStore")->itemText(0), QStringLiteral("1303"));
    EXPECT_EQ(part<QComboBox>(calendar, "yearStore")->itemText(194), QStringLiteral("1497"));
    EXPECT_EQ(part<QComboBox>(calendar, "monthStore")->currentIndex(), 0);
    EXPECT_EQ(part<QComboBox>(calendar, "yearStore")->currentText(), QStringLiteral("1446"));
    EXPECT_EQ(part(calendar, "todayMonthIndex")->text(), QStringLiteral("0"));
    // The year index counts from the store's first year: 1446 - 1303 = 143; month index 0 is
    // Muharram.
    EXPECT_EQ(part(calendar, "todayYearIndex")->text(), QStringLiteral("143"));
    EXPECT_EQ(part(calendar, "shownHijriYear")->text(), QStringLiteral("1446"));

    // Month clicks take a 0-based index, so 10 is the eleventh month; the store's selection and
    // the shown-month mark both follow it.
    calendar->onMonthClicked(10);
    EXPECT_EQ(part<QComboBox>(calendar, "monthStore")->currentIndex(), 10);
    EXPECT_EQ(part<QFrame>(calendar, "shownMonthMark")->y(), part(calendar, "monthButton10")->y());
}

TEST_F(CalendarWindowTest, GridCellsAndTheSixthRow) {
    // The month starts on a Saturday, so cells 0 to 5 are hidden, day 1 is in cell 6 and day 30 in
    // cell 6 + 29 = 35, which needs the sixth row.
    CalendarWindow* calendar = startOn(20, 9, 2023); // Rabi' al-Awwal 1445, from a Saturday
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(dayCell(calendar, k)->isHidden()) << k;
    EXPECT_EQ(dayCell(calendar, 6)->text(), QStringLiteral("01"));
    EXPECT_EQ(part(calendar, "gregorianCells6")->text(), QStringLiteral("2023\\09\\16"));
    EXPECT_EQ(dayCell(calendar, 35)->text(), QStringLiteral("30"));
    EXPECT_FALSE(dayCell(calendar, 35)->isHidden());
    EXPECT_FALSE(part(calendar, "sixthRowFrame")->isHidden());
    // Sunday stands on the right: cell 35 lies right of the Saturday cell 6.
    EXPECT_GT(dayCell(calendar, 35)->x(), dayCell(calendar, 6)->x());

    // Index 6 is Rajab, also from a Saturday: 29 days end in cell 6 + 28; the sixth row hides
    // again, and cell 32 holds 32 - 6 + 1 = 27.
    calendar->onMonthClicked(6); // Rajab 1445 ends in cell 34
    EXPECT_EQ(dayCell(calendar, 34)->text(), QStringLiteral("29"));
    EXPECT_TRUE(dayCell(calendar, 35)->isHidden());
    EXPECT_TRUE(part(calendar, "sixthRowFrame")->isHidden());
    EXPECT_EQ(dayCell(calendar, 32)->text(), QStringLiteral("27"));
}

TEST_F(CalendarWindowTest, TodayMarkFollowsTheMonthShown) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    // dayMark1 marks today; Muharram 1446 starts in cell 0, so day 5 is in cell 4.
    QFrame* mark = part<QFrame>(calendar, "dayMark1");
    EXPECT_FALSE(mark->isHidden());
    EXPECT_EQ(mark->geometry(), dayCell(calendar, 4)->geometry()); // the cell "05"
    // Drawn although the main window is enabled again after the start-up.
    ASSERT_TRUE(main.isEnabled());
    // Safar starts on a Monday, in cell 1, and does not hold today, so the mark hides; back in
    // Muharram it returns over the same cell.
    calendar->onMonthClicked(1);
    EXPECT_EQ(dayCell(calendar, 1)->text(), QStringLiteral("01"));
    EXPECT_TRUE(mark->isHidden());
    calendar->onMonthClicked(0);
    EXPECT_FALSE(mark->isHidden());
    EXPECT_EQ(mark->geometry(), dayCell(calendar, 4)->geometry());
}

TEST_F(CalendarWindowTest, PickingOnlyPreviews) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester exam;
    // Opening shows the calendar, disables the asking window and shows the request's instruction
    // note.
    calendar->openFor(CalendarRequest::examDayDate(3), &exam);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(exam.window.isEnabled());
    EXPECT_FALSE(part(calendar, "instructionNote")->isHidden());
    EXPECT_EQ(part(calendar, "instructionNote")->text(), q(kNotePickDay));

    // Muharram starts in cell 0, so cell 13 is day 14, 20 July 2024, a Saturday; the pick is
    // marked by dayMark2 and a filled background, yet nothing reaches the requester before an OK.
    calendar->onDayClicked(13);
    EXPECT_EQ(part(calendar, "previewHijriDate")->text(), QStringLiteral("1446/01/14"));
    EXPECT_EQ(part(calendar, "previewGregorianDate")->text(), QStringLiteral("2024/07/20"));
    EXPECT_EQ(part(calendar, "previewWeekday")->text(), q(weekdayName(6)));
    EXPECT_EQ(part<QFrame>(calendar, "dayMark2")->geometry(), dayCell(calendar, 13)->geometry());
    EXPECT_TRUE(dayCell(calendar, 13)->autoFillBackground());
    EXPECT_TRUE(exam.received.empty());
    EXPECT_TRUE(calendar->isVisible());
}

TEST_F(CalendarWindowTest, OkHandsTheDateOnlyToTheRequester) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester exam, attendance;
    calendar->openFor(CalendarRequest::examDayDate(3), &exam);
    calendar->onDayClicked(16); // 17 Muharram, a Tuesday
    // Day 17 is a Tuesday, not a weekend day, so no notice is shown; the OK hides the calendar,
    // delivers once and closes the request.
    okButton(calendar)->click();

    EXPECT_FALSE(calendar->isVisible());
    ASSERT_EQ(exam.received.size(), 1u);
    EXPECT_TRUE(attendance.received.empty());
    const auto& [request, date] = exam.received[0];
    EXPECT_EQ(request.purpose, CalendarPurpose::ExamDayDate);
    EXPECT_EQ(examDayToWrite(request), 3);
    EXPECT_EQ(date.hijriText, "1446/01/17");
    EXPECT_EQ(date.weekday, weekdayName(2));
    EXPECT_TRUE(exam.enabledWhenReceived);
    EXPECT_TRUE(scope.systemShown.empty());
    EXPECT_FALSE(calendar->hasOpenRequest());

    // A print request carries no exam day to overwrite. Enter is the OK.
    calendar->openFor(CalendarRequest::examPrint(ExamPrintKind::CorrectorsAndReviewers), &exam);
    calendar->onDayClicked(16);
    // Return sent to a cell acts as the OK button.
    press(calendar, Qt::Key_Return);
    ASSERT_EQ(exam.received.size(), 2u);
    EXPECT_EQ(exam.received[1].first.print, ExamPrintKind::CorrectorsAndReviewers);
    EXPECT_FALSE(examDayToWrite(exam.received[1].first));

    calendar->openFor(CalendarRequest::studentMinutes(MinutesKind::Cheating), &exam);
    calendar->onDayClicked(16);
    okButton(calendar)->click();
    ASSERT_EQ(exam.received.size(), 3u);
    EXPECT_EQ(exam.received[2].first.minutes, MinutesKind::Cheating);
    EXPECT_TRUE(attendance.received.empty());

    // The attendance window's request: AbsenceMonthMode holds until that window ends it.
    calendar->openFor(CalendarRequest::absenceMonth(), &attendance);
    // AbsenceMonthMode is set on open and stays set after the OK; only the attendance window gets
    // this date, and exam's ended list stays empty since an OK is not an end.
    EXPECT_TRUE(appState().AbsenceMonthMode);
    EXPECT_EQ(part(calendar, "instructionNote")->text(), q(kNotePickMonth));
    calendar->onDayClicked(16);
    okButton(calendar)->click();
    ASSERT_EQ(attendance.received.size(), 1u);
    EXPECT_EQ(attendance.received[0].first.purpose, CalendarPurpose::AbsenceMonth);
    EXPECT_TRUE(appState().AbsenceMonthMode);
    EXPECT_EQ(exam.received.size(), 3u);
    EXPECT_TRUE(exam.ended.empty());
}

TEST_F(CalendarWindowTest, SameCellPositionAfterAMonthChange) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester exam;
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    // Cell 17 is day 18 in Muharram; in Safar, starting in cell 1, the same position is day 17, 21
    // August 2024, a Wednesday.
    calendar->onDayClicked(17);
    calendar->onMonthClicked(1); // Safar 1446, from a Monday
    EXPECT_EQ(part(calendar, "previewHijriDate")->text(), QStringLiteral("1446/02/17"));
    okButton(calendar)->click();
    ASSERT_EQ(exam.received.size(), 1u);
    EXPECT_EQ(exam.received[0].second.hijriText, "1446/02/17");
    EXPECT_EQ(exam.received[0].second.weekday, weekdayName(3));
    EXPECT_EQ(part(calendar, "previewWeekday")->text(), q(weekdayName(3)));

    // The picked position holds no day in Rabi' al-Awwal: its 1st, with its own weekday.
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    // Cell 1 is day 2 in Muharram, but Rabi' al-Awwal starts in cell 3, so cell 1 is empty there:
    // the pick mark hides and the OK gives the month's 1st.
    calendar->onDayClicked(1);
    calendar->onMonthClicked(2);
    EXPECT_TRUE(part<QFrame>(calendar, "dayMark2")->isHidden());
    okButton(calendar)->click();
    ASSERT_EQ(exam.received.size(), 2u);
    EXPECT_EQ(exam.received[1].second.hijriText, "1446/03/01");
    EXPECT_EQ(exam.received[1].second.weekday, weekdayName(3));
}

// Each request starts with nothing picked: the day of an earlier request is
// never handed on, whether the OK comes at once or after a click on an empty cell.
TEST_F(CalendarWindowTest, NothingPickedForThisRequestHandsNothingBack) {
    CalendarWindow* calendar = startOn(20, 9, 2023); // Rabi' al-Awwal 1445, 30 days
    StandInRequester exam;
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    // Day 1 is in cell 6, so cell 32 holds 32 - 6 + 1 = 27.
    calendar->onDayClicked(32); // the 27th, in the month's last full row
    okButton(calendar)->click();
    ASSERT_EQ(exam.received.size(), 1u);
    EXPECT_EQ(exam.received[0].second.hijriText, "1445/03/27");

    // -1 means no click at all; cell 0 lies before day 1, cells 36 and 39 after day 30 in cell 35.
    for (const int emptyCell : {-1, 36, 39, 0}) {
        SCOPED_TRACE(emptyCell);
        calendar->openFor(CalendarRequest::examDayDate(1), &exam);
        EXPECT_TRUE(part<QFrame>(calendar, "dayMark2")->isHidden());
        EXPECT_FALSE(dayCell(calendar, 32)->autoFillBackground());
        if (emptyCell >= 0)
            calendar->onDayClicked(emptyCell);
        // With nothing picked, the OK delivers nothing, keeps the calendar and request open with
        // the requester disabled, and swaps the note; the close then re-enables the requester for
        // the next round.
        okButton(calendar)->click();
        EXPECT_EQ(exam.received.size(), 1u);
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_TRUE(calendar->hasOpenRequest());
        EXPECT_FALSE(exam.window.isEnabled());
        EXPECT_FALSE(part(calendar, "instructionNote")->isHidden());
        EXPECT_EQ(part(calendar, "instructionNote")->text(), q(kNoteNoDayPicked));
        calendar->onCloseClicked();
        EXPECT_TRUE(exam.window.isEnabled());
    }
    EXPECT_TRUE(scope.systemShown.empty());

    // A day picked then gives that day; the pick puts the request's own note back.
    calendar->openFor(CalendarRequest::examDayDate(1), &exam);
    // An OK before any pick only changes the note; cell 29 is day 29 - 6 + 1 = 24, and the pick
    // restores the request's own note.
    okButton(calendar)->click();
    calendar->onDayClicked(29);
    EXPECT_EQ(part(calendar, "instructionNote")->text(), q(kNotePickDay));
    okButton(calendar)->click();
    ASSERT_EQ(exam.received.size(), 2u);
    EXPECT_EQ(exam.received[1].second.hijriText, "1445/03/24");
    EXPECT_EQ(examDayToWrite(exam.received[1].first), 1);
}

// Records each system message and whether the calendar was on view then.
class NoticeWatch : public platform::SystemMessagePresenter {
public:
    // Shows nothing and answers NoButton; the null check covers a call made when no calendar is
    // loaded.
    QMessageBox::StandardButton show(const platform::SystemMessage& m) override {
        shown.push_back(m);
        calendarVisible.push_back(calendarWindow() && calendarWindow()->isVisible());
        return QMessageBox::NoButton;
    }
    std::vector<platform::SystemMessage> shown;
    std::vector<bool> calendarVisible;
};

TEST_F(CalendarWindowTest, WeekendWarningDoesNotStopTheReturn) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester exam;
    auto watch = std::make_shared<NoticeWatch>();
    // The old presenter is kept and restored right after the OK, so the Saturday notice below
    // lands in the scope again.
    auto previous = platform::setSystemMessagePresenter(watch);
    calendar->openFor(CalendarRequest::examDayDate(2), &exam);
    // Cell 5 is day 6, weekday 5; the notice text is the fixed text followed by the weekday name,
    // it is raised after the calendar hides, and the date is still delivered.
    calendar->onDayClicked(5); // 6 Muharram, a Friday
    okButton(calendar)->click();
    platform::setSystemMessagePresenter(previous);
    ASSERT_EQ(watch->shown.size(), 1u);
    EXPECT_EQ(watch->shown[0].title, q(kWeekendNoticeTitle));
    EXPECT_EQ(watch->shown[0].text, q(kWeekendNoticeText) + q(weekdayName(5)));
    EXPECT_EQ(watch->shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(watch->shown[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(watch->calendarVisible[0]);
    ASSERT_EQ(exam.received.size(), 1u);
    EXPECT_EQ(exam.received[0].second.hijriText, "1446/01/06");

    calendar->openFor(CalendarRequest::examDayDate(2), &exam);
    calendar->onDayClicked(6); // a Saturday
    okButton(calendar)->click();
    ASSERT_EQ(scope.systemShown.size(), 1u);
    EXPECT_EQ(scope.systemShown[0].text, q(kWeekendNoticeText) + q(weekdayName(6)));
    EXPECT_EQ(exam.received.size(), 2u);
}

TEST_F(CalendarWindowTest, SixthRowPickIsASundayWithoutWarning) {
    CalendarWindow* calendar = startOn(20, 9, 2023);
    StandInRequester exam;
    calendar->openFor(CalendarRequest::examDayDate(1), &exam);
    // Cell 35 is day 30, weekday 0, Sunday; no notice comes, while Friday and Saturday picks above
    // each raised one.
    calendar->onDayClicked(35);
    okButton(calendar)->click();
    EXPECT_TRUE(scope.systemShown.empty());
    ASSERT_EQ(exam.received.size(), 1u);
    EXPECT_EQ(exam.received[0].second.hijriText, "1445/03/30");
    EXPECT_EQ(exam.received[0].second.weekday, weekdayName(0));
}

TEST_F(CalendarWindowTest, CloseAndEscapeEndTheRequest) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        CalendarWindow* calendar = startOn(11, 7, 2024);
        StandInRequester attendance;
        // The main window is disabled first so the test can see that ending the request enables it
        // again.
        main.setEnabled(false);
        calendar->openFor(CalendarRequest::absenceMonth(), &attendance);
        calendar->onDayClicked(10);
        if (escape)
            press(calendar, Qt::Key_Escape);
        else
            calendar->onCloseClicked();

        // Escape is the close picture, never the system's close: the calendar
        // stays loaded for the next request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Unlike an OK, ending the request clears AbsenceMonthMode and reports it on the ended
        // list with no date.
        ASSERT_EQ(calendarWindow(), calendar);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_FALSE(appState().AbsenceMonthMode);
        EXPECT_TRUE(attendance.received.empty());
        ASSERT_EQ(attendance.ended.size(), 1u);
        EXPECT_EQ(attendance.ended[0].purpose, CalendarPurpose::AbsenceMonth);
        EXPECT_TRUE(attendance.window.isEnabled());
        EXPECT_TRUE(main.isEnabled()); // nothing else is open over it

        // A later OK reaches nobody who asked before.
        calendar->show();
        // No request is open, so an OK after showing the window delivers to nobody.
        okButton(calendar)->click();
        EXPECT_TRUE(attendance.received.empty());
        calendar->hide();
    }
}

TEST_F(CalendarWindowTest, ANewRequestEndsTheOpenOne) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester first, second;
    calendar->openFor(CalendarRequest::studentMinutes(MinutesKind::Absence), &first);
    calendar->openFor(CalendarRequest::examDayDate(4, false), &second);
    // A newer request ends the open one: the first requester is re-enabled and told it ended;
    // examDayDate(4, false) has an empty note, so the note is hidden.
    EXPECT_EQ(first.ended.size(), 1u);
    EXPECT_TRUE(first.window.isEnabled());
    EXPECT_TRUE(part(calendar, "instructionNote")->isHidden());
    calendar->onDayClicked(16);
    okButton(calendar)->click();
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.received.size(), 1u);
}

TEST_F(CalendarWindowTest, MonthFactsAfterAnOk) {
    CalendarWindow* calendar = startOn(15, 10, 2022); // Rabi' al-Awwal 1444: 29 days from a Tuesday
    StandInRequester attendance;
    calendar->onMonthClicked(0); // another month shown, facts not yet refreshed
    // Before any request the facts still show the start-up month, first weekday 2; they refresh on
    // an OK.
    EXPECT_EQ(part(calendar, "monthFirstWeekday")->text(), QStringLiteral("2"));
    calendar->openFor(CalendarRequest::attendanceDay(), &attendance);
    // Index 2 is Rabi' al-Awwal 1444 again; the OK then writes its facts.
    calendar->onMonthClicked(2);
    calendar->onDayClicked(9);
    okButton(calendar)->click();
    EXPECT_EQ(part(calendar, "monthFirstDay")->text(), QStringLiteral("01"));
    EXPECT_EQ(part(calendar, "monthFirstWeekday")->text(), QStringLiteral("2"));
    EXPECT_EQ(part(calendar, "monthFirstWeekdayName")->text(), q(weekdayName(2)));
    EXPECT_EQ(part(calendar, "monthLastDay")->text(), QStringLiteral("29"));
    EXPECT_EQ(calendar->monthFacts().lastDay, "29");

    calendar->openFor(CalendarRequest::attendanceDay(), &attendance);
    calendar->onMonthClicked(0); // Muharram 1444: 29 days from a Saturday
    calendar->onDayClicked(9);
    okButton(calendar)->click();
    // Muharram 1444 starts on a Saturday, weekday 6.
    EXPECT_EQ(part(calendar, "monthFirstWeekday")->text(), QStringLiteral("6"));
    EXPECT_EQ(part(calendar, "monthFirstWeekdayName")->text(), q(weekdayName(6)));
}

TEST_F(CalendarWindowTest, ShownOverTheMainWindow) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    main.move(100, 50);
    StandInRequester exam;
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    calendar->move(0, 0); // dragged away
    calendar->hide();
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    // Reopening re-centres the window even after a drag: 40 below the main window's top, centred
    // across it; with the main window at x 100 and width 1000, the calendar's centre is at x 600.
    EXPECT_EQ(calendar->y(), main.y() + 40);
    EXPECT_EQ(calendar->x(), main.x() + main.width() / 2 - calendar->width() / 2);
    calendar->onCloseClicked();
}

TEST_F(CalendarWindowTest, ClosingThroughTheSystemUnloads) {
    CalendarWindow* calendar = startOn(11, 7, 2024);
    StandInRequester exam;
    calendar->openFor(CalendarRequest::examDayDate(0), &exam);
    // The system close, unlike the close button, unloads the window once deferred deletes run:
    // calendarWindow becomes null, the request ends and the requester is re-enabled.
    calendar->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calendarWindow(), nullptr);
    EXPECT_EQ(exam.ended.size(), 1u);
    EXPECT_TRUE(exam.window.isEnabled());
}

} // namespace
} // namespace sijill::dates
