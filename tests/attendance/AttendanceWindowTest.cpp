#include "attendance/AttendanceWindow.h"
#include "attendance/AbsenceMonth.h"
#include "attendance/AttendanceWiring.h"
#include "attendance/SchoolDays.h"
#include "data/Connection.h"
#include "dates/CalendarTexts.h"
#include "dates/CalendarWindow.h"
#include "dates/Weekdays.h"
#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/PreviewWindow.h"
#include "report/PrintFailure.h"
#include "report/ReportOutput.h"
#include "reports/MainWindowRunHost.h"
#include "reports/PrintRun.h"
#include "reports/ReportsTestSupport.h"
#include "reports/RunProgressStrip.h"
#include "shell/ShellTestSupport.h"
#include "support/EnvScope.h"
#include "support/ExitRecorder.h"
#include "support/FindWidget.h"
#include "support/KeyStrokes.h"
#include "support/MainWindowParts.h"
#include "support/PrivateSpooler.h"
#include "support/WidgetText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace sijill::attendance {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sheet's one name, whether the attendance window or the name-list menu
// opened it.
const QString kMonthSheet = QStringLiteral("نموذج متابعة الغياب لشهر");

QStringList listItems(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A control of the window, found by its name as a user's tool finds it.
template <class T> struct Control {
    const char* name;
    T* operator()(const QWidget* w) const {
        return test::widgetNamed<T>(w, QString::fromLatin1(name));
    }
};
const Control<QComboBox> classPicker{"classPicker"};
const Control<QComboBox> classItems{"classItems"};
const Control<QPushButton> sheetButton{"sheetButton"};
const Control<QPushButton> latenessButton{"latenessButton"};
const Control<QCheckBox> oneStudentNoticeCheck{"oneStudentNoticeCheck"};
const Control<QFrame> datePanel{"datePanel"};
const Control<QLabel> chosenDateLabel{"chosenDateLabel"};
const Control<QLabel> weekdayLabel{"weekdayLabel"};
const Control<QLabel> closeDatePanelButton{"closeDatePanelButton"};
const Control<QLabel> chooseDateButton{"chooseDateButton"};
const Control<QListWidget> studentNameList{"studentNameList"};
const Control<QListWidget> civilNumberList{"civilNumberList"};

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sets the program's today before the main window starts.
struct TodayScope {
    explicit TodayScope(QDate day) { platform::Clock::setToday(day); }
    ~TodayScope() { platform::Clock::setToday(std::nullopt); }
};

// The program with a small school, started on a given day, the attendance
// follow-up joined to it.
class Attendance {
public:
    explicit Attendance(QDate day = QDate(2024, 7, 11)) // 5 Muharram 1446, a Thursday
        : today_(day), ready_(prepare(home)), desk(home) {
        installAttendance(desk.form);
    }
    ~Attendance() {
        delete attendanceWindow();
        delete dates::calendarWindow();
        flushDeletes();
        appState().AbsenceMonthMode = false;
        report::layoutLibrary().clear();
    }

    AttendanceWindow* window() {
        AttendanceWindow* w = loadAttendanceWindow();
        w->show();
        return w;
    }
    void chooseClass(AttendanceWindow* w, const QString& item) {
        QComboBox* picker = classPicker(w);
        const int i = picker->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        picker->setCurrentIndex(i);
        emit picker->activated(i);
    }

    test::TestHome home;

private:
    static bool prepare(const test::TestHome& home) {
        report::layoutLibrary().clear();
        test::seedSchool(home); // أول-1 (3), أول-2 (2), ثاني-1 (1)
        test::addClass(home, "أول", "10");
        test::addPupil(home, {"أول", "10", "01", "فيصل ماجد", "0550000401", "1100000401"});
        // A row without a name has nothing to print.
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0, d1, d3, d6, d7) "
                                   "VALUES ('04', NULL, '1100000099', 'أول', '1')");
        return true;
    }

    TodayScope today_;
    bool ready_;

public:
    test::PrintDesk desk;
};

TEST(AttendanceWindow, LoadsBesideTheMainWindowOnItsDatePanelWithTodayAndEveryClass) {
    Attendance app;
    app.desk.pick("أول-2");
    AttendanceWindow* w = app.window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("غياب وتأخر الطلاب"));
    EXPECT_EQ(classPicker(w)->itemText(0), QStringLiteral(" جميع فصول المدرسة "));
    EXPECT_EQ(classPicker(w)->count(), test::classPickerOf(app.desk.form)->count() + 1);
    EXPECT_EQ(test::comboItems(classItems(w)), test::comboItems(classPicker(w)));
    for (int i = 0; i < test::classPickerOf(app.desk.form)->count(); ++i)
        EXPECT_EQ(classPicker(w)->itemText(i + 1),
                  test::classPickerOf(app.desk.form)
                      ->itemText(i)
                      .replace(QLatin1Char('-'), QLatin1Char(':')));
    EXPECT_EQ(classPicker(w)->currentIndex(), 0);
    // The user's class in the main window stays chosen.
    EXPECT_EQ(test::classPickerOf(app.desk.form)->currentText(), QStringLiteral("أول-2"));

    // Beside the main window, its frame from the main window's top and as
    // tall as it, as far as the screen allows.
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    EXPECT_EQ(w->geometry().x(), app.desk.form.geometry().x() + 120);
    EXPECT_EQ(frame.y(), std::max(app.desk.form.geometry().y(), area.y()));
    EXPECT_EQ(w->height(),
              std::min(app.desk.form.height(), area.height() - (frame.height() - w->height())));
    EXPECT_TRUE(area.contains(frame));
    EXPECT_TRUE(datePanel(w)->isVisible());
    EXPECT_EQ(chosenDateLabel(w)->text(), QStringLiteral("1446/01/05"));
    EXPECT_EQ(weekdayLabel(w)->text(), q(dates::weekdayName(4)));
    EXPECT_EQ(sheetButton(w)->text(), QStringLiteral("إحصائية بأيام التأخر خلال شهر"));
    EXPECT_FALSE(latenessButton(w)->isHidden());
    EXPECT_FALSE(oneStudentNoticeCheck(w)->isHidden());
    // The attendance tables were upgraded on loading.
    EXPECT_TRUE(w->lastUpgrade().addedToS2);

    test::leftClick(closeDatePanelButton(w));
    EXPECT_FALSE(datePanel(w)->isVisible());
    EXPECT_TRUE(classPicker(w)->isVisible());
}

TEST(AttendanceWindow, OnAFridayTheDateWaitsForAPick) {
    Attendance app(QDate(2024, 7, 12));
    AttendanceWindow* w = app.window();
    EXPECT_EQ(chosenDateLabel(w)->text(), QStringLiteral("-"));
    EXPECT_EQ(weekdayLabel(w)->text(), QStringLiteral("-"));

    // The sheet asks for a date first and opens the calendar for it.
    app.chooseClass(w, "أول:1");
    app.desk.dialogs().answer("موافق");
    sheetButton(w)->click();
    ASSERT_EQ(app.desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(app.desk.dialogs().shown[0].text, QStringLiteral(" فضلا حدد التاريخ "));
    EXPECT_EQ(app.desk.dialogs().shown[0].title, QStringLiteral("تنبيه"));
    EXPECT_TRUE(app.desk.previews().empty());
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(test::widgetNamed<QLabel>(calendar, "instructionNote")->text(),
              q(dates::kNotePickDay));
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(appState().AbsenceMonthMode);

    calendar->onDayClicked(9);
    test::widgetNamed<QPushButton>(calendar, "okButton")->click();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_NE(chosenDateLabel(w)->text(), QStringLiteral("-"));
    sheetButton(w)->click();
    EXPECT_EQ(app.desk.previews().size(), 1u);
}

TEST(AttendanceWindow, ByKeysTheDatePanelKeepsTabAndEscapeClosesItBeforeTheWindow) {
    Attendance app;
    QPointer<AttendanceWindow> w = app.window();
    w->activateWindow();
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != w)
        GTEST_SKIP() << "the platform activates no window";
    using test::key;
    auto focus = [&w] { return w->focusWidget(); };
    // Opened on the date; Tab reads the panel right to left, its close mark
    // last, and never reaches the class list it covers.
    ASSERT_EQ(focus(), chooseDateButton(w));
    const std::vector<QWidget*> panelWalk{weekdayLabel(w), chosenDateLabel(w),
                                          closeDatePanelButton(w), chooseDateButton(w)};
    for (QWidget* next : panelWalk) {
        key(w, Qt::Key_Tab);
        EXPECT_EQ(focus(), next) << next->objectName().toStdString();
        EXPECT_TRUE(test::framed(next)) << next->objectName().toStdString();
    }
    // The calendar opened by key gives the keyboard back to its opener.
    key(w, Qt::Key_Tab);
    key(w, Qt::Key_Tab);
    key(w, Qt::Key_Space);
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    calendar->onDayClicked(9);
    test::widgetNamed<QPushButton>(calendar, "okButton")->click();
    EXPECT_EQ(focus(), chosenDateLabel(w));

    key(w, Qt::Key_Escape);
    EXPECT_FALSE(datePanel(w)->isVisible());
    ASSERT_TRUE(w->isVisible());
    const std::vector<QWidget*> optionsWalk{sheetButton(w), latenessButton(w),
                                            oneStudentNoticeCheck(w), classPicker(w)};
    EXPECT_EQ(focus(), classPicker(w));
    for (QWidget* next : optionsWalk) {
        key(w, Qt::Key_Tab);
        EXPECT_EQ(focus(), next) << next->objectName().toStdString();
    }
    key(w, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST(AttendanceWindow, AClassListsItsOwnStudentsInNumberOrder) {
    Attendance app;
    AttendanceWindow* w = app.window();
    app.chooseClass(w, "أول:1");
    EXPECT_EQ(classItems(w)->currentIndex(), classPicker(w)->currentIndex());
    // Class 1 does not take in class 10, and a row without a name is left out.
    EXPECT_EQ(listItems(studentNameList(w)), QStringList({"يوسف خالد", "بدر سالم", "أحمد علي"}));
    EXPECT_EQ(listItems(civilNumberList(w)),
              QStringList({"1100000001", "1100000002", "1100000010"}));

    app.chooseClass(w, "أول:10");
    EXPECT_EQ(listItems(studentNameList(w)), QStringList({"فيصل ماجد"}));
    // The all-classes item leaves the lists as they were.
    app.chooseClass(w, " جميع فصول المدرسة ");
    EXPECT_EQ(listItems(studentNameList(w)), QStringList({"فيصل ماجد"}));

    // A class that lost its students lists none, also right after a full one.
    app.home.exec("MyDatabase.db", "DELETE FROM T1 WHERE d6 = 'ثاني'");
    app.chooseClass(w, "ثاني:1");
    EXPECT_EQ(studentNameList(w)->count(), 0);
    EXPECT_EQ(civilNumberList(w)->count(), 0);
    EXPECT_TRUE(app.desk.dialogs().shown.empty());

    // A students' database that cannot be read is told, and lists nothing.
    ASSERT_TRUE(QFile::remove(app.home.database("MyDatabase.db")));
    app.desk.dialogs().answer("موافق");
    app.chooseClass(w, "أول:1");
    EXPECT_EQ(studentNameList(w)->count(), 0);
    ASSERT_EQ(app.desk.dialogs().shown.size(), 1u);
    EXPECT_FALSE(w->loadError().isEmpty());
}

TEST(AttendanceWindow, OneClassGivesOnePreviewWithoutAQuestion) {
    Attendance app;
    AttendanceWindow* w = app.window();
    app.chooseClass(w, "أول:1");
    sheetButton(w)->click();
    EXPECT_TRUE(app.desk.dialogs().shown.empty());
    ASSERT_EQ(app.desk.previews().size(), 1u);
    EXPECT_TRUE(app.desk.jobs().isEmpty());
    EXPECT_EQ(classPicker(w)->currentText(), QStringLiteral("أول:1"));
    EXPECT_FALSE(reports::printRunConfirmed());

    const report::LaidOutReport& r = app.desk.previews().front();
    EXPECT_EQ(r.layoutName, QStringLiteral("AbcentLand"));
    // Named as the sheet, not as the window's button.
    EXPECT_EQ(r.title, kMonthSheet);
    EXPECT_EQ(test::controlTexts(r, "Text2"), QStringList({"يوسف خالد", "بدر سالم", "أحمد علي"}));
    EXPECT_EQ(test::controlTexts(r, "Text1"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(test::firstText(r, "Label2"), QStringLiteral("أول( 1 )"));
    EXPECT_EQ(test::firstText(r, "class"), QStringLiteral("محرم ( 1 )"));
    EXPECT_EQ(test::firstText(r, "kl4"), QStringLiteral("مدرسة النور الابتدائية"));
    // Muharram 1446 begins on a Sunday.
    EXPECT_EQ(test::firstText(r, "T1"), QStringLiteral("1/1"));
    EXPECT_EQ(test::firstText(r, "D1"), QStringLiteral("أحد"));
}

TEST(AttendanceWindow, EveryClassIsPrintedAfterOneOk) {
    Attendance app;
    // A name too long for its cell: the run's notice names the sheet by its title.
    test::addPupil(app.home, {"أول", "10", "02",
                              "عبدالرحمن عبدالعزيز عبدالمحسن عبدالكريم آل عبدالوهاب القحطاني "
                              "الدوسري الشمري العتيبي المطيري",
                              "0550000402", "1100000402"});
    QStringList notices;
    const auto previous =
        report::setShortenedTextsNotice([&](const QString& notice) { notices << notice; });
    AttendanceWindow* w = app.window();
    app.desk.dialogs().answer("موافق");
    sheetButton(w)->click();
    report::setShortenedTextsNotice(previous);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(kMonthSheet)) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains("AbcentLand")) << notices[0].toStdString();
    ASSERT_EQ(app.desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(app.desk.dialogs().shown[0].text, QStringLiteral("ستتم الطباعة لجميع فصول المدرسة"));
    EXPECT_EQ(app.desk.dialogs().shown[0].mode, 2);
    EXPECT_EQ(app.desk.jobs().size(), test::classPickerOf(app.desk.form)->count());
    EXPECT_TRUE(app.desk.previews().empty());
    EXPECT_EQ(classPicker(w)->currentIndex(), 0);
    EXPECT_FALSE(reports::printRunConfirmed());
    // The last class printed is the one the lists hold now.
    EXPECT_EQ(listItems(studentNameList(w)), QStringList({"عمر حسن"}));
}

// While every class prints, the window repaints and answers between classes
// and shows which class prints now; its close, its class picker and its
// buttons take nothing from the user, so the program goes on and the run
// prints what it was asked to.
TEST(AttendanceWindow, ClosingOrClickingDuringTheRunChangesNothingItPrints) {
    Attendance app;
    test::ExitRecorder exits;
    AttendanceWindow* w = app.window();
    const QPointer<AttendanceWindow> alive(w);
    test::leftClick(closeDatePanelButton(w));
    QStringList classes, progress;
    for (int k = 1; k < classPicker(w)->count(); ++k)
        classes << classPicker(w)->itemText(k);
    bool inputTaken = false;
    // The user, on every pass of the window's events during the run.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* strip = w->findChild<reports::RunProgressStrip*>())
            if (strip->isVisibleTo(w) && !progress.contains(strip->text()))
                progress << strip->text();
        inputTaken = inputTaken || classPicker(w)->isEnabled() || sheetButton(w)->isEnabled() ||
                     latenessButton(w)->isEnabled();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(classPicker(w), &down);
        test::leftClick(sheetButton(w));
        w->close();
    });
    app.desk.dialogs().answer("موافق");
    user.start();
    sheetButton(w)->click();
    user.stop();

    ASSERT_FALSE(alive.isNull());
    flushDeletes();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(exits.code.has_value());
    EXPECT_FALSE(inputTaken);
    QStringList expected;
    for (int k = 0; k < classes.size(); ++k)
        expected << reports::runProgressText(k + 1, int(classes.size()), classes[k], kMonthSheet);
    EXPECT_EQ(progress, expected);
    // One question, and every class printed once, in the picker's order.
    EXPECT_EQ(app.desk.dialogs().shown.size(), 1u);
    EXPECT_EQ(w->lastRun().printed, classes);
    EXPECT_TRUE(w->lastRun().failed.isEmpty());
    EXPECT_EQ(app.desk.jobs().size(), classes.size());
    // The window is as before the run: its controls answer, no strip shows.
    EXPECT_EQ(classPicker(w)->currentIndex(), 0);
    EXPECT_TRUE(classPicker(w)->isEnabled());
    EXPECT_TRUE(sheetButton(w)->isEnabled());
    EXPECT_EQ(w->findChild<reports::RunProgressStrip*>(), nullptr);
    w->close();
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
}

// A class whose sheet does not print is not counted as printed: the run goes
// on, and tells once, at its end, why and which classes, the reason first.
TEST(AttendanceWindow, AClassThatDoesNotPrintIsToldAndNotCountedAsPrinted) {
    {
        // The students cannot be read.
        Attendance app;
        AttendanceWindow* w = app.window();
        ASSERT_TRUE(QFile::remove(app.home.database("MyDatabase.db")));
        app.desk.dialogs().answer("موافق");
        app.desk.dialogs().answer("موافق");
        sheetButton(w)->click();
        EXPECT_TRUE(w->lastRun().printed.isEmpty());
        EXPECT_EQ(w->lastRun().failed.size(), classPicker(w)->count() - 1);
        EXPECT_TRUE(app.desk.jobs().isEmpty());
        ASSERT_EQ(app.desk.dialogs().shown.size(), 2u);
        const QString told = app.desk.dialogs().shown[1].text;
        EXPECT_GE(told.indexOf("MyDatabase.db"), 0) << told.toStdString();
        EXPECT_LT(told.indexOf("MyDatabase.db"), told.indexOf("أول:1")) << told.toStdString();
    }
    test::PrivateSpooler spooler;
    if (!spooler.running())
        GTEST_SKIP() << "no private cupsd: " << spooler.why().toStdString();
    ASSERT_TRUE(test::addRejectingDefault(spooler, "Office"));
    Attendance app;
    test::DocumentsUser user;
    AttendanceWindow* w = app.window();
    app.desk.dialogs().answer("موافق");
    app.desk.dialogs().answer("موافق");
    sheetButton(w)->click();
    QStringList classes;
    for (int k = 1; k < classPicker(w)->count(); ++k)
        classes << classPicker(w)->itemText(k);
    EXPECT_TRUE(w->lastRun().printed.isEmpty());
    EXPECT_EQ(w->lastRun().failed, classes);
    const QString folder = user.filePath("Documents/Sijill");
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files).size(), classes.size());
    ASSERT_EQ(app.desk.dialogs().shown.size(), 2u);
    const QString told = app.desk.dialogs().shown[1].text;
    EXPECT_TRUE(told.contains("Office")) << told.toStdString();
    EXPECT_LT(told.indexOf(folder), told.indexOf(classes.front())) << told.toStdString();
    for (const QString& c : classes)
        EXPECT_TRUE(told.contains(c)) << c.toStdString();
    EXPECT_TRUE(spooler.jobFiles(0).isEmpty());
}

TEST(AttendanceWindow, CancelOrAClosedQuestionPrintsNothing) {
    Attendance app;
    AttendanceWindow* w = app.window();
    for (const QString& answer : {QStringLiteral("إلغاء"), test::ScriptedDialogs::kClose}) {
        app.desk.dialogs().answer(answer);
        sheetButton(w)->click();
        EXPECT_TRUE(app.desk.jobs().isEmpty());
        EXPECT_TRUE(app.desk.previews().empty());
        EXPECT_EQ(classPicker(w)->currentIndex(), 0);
        EXPECT_FALSE(reports::printRunConfirmed());
    }
    EXPECT_EQ(app.desk.dialogs().shown.size(), 2u);
}

TEST(AttendanceWindow, AWindowWithoutClassesDoesNothing) {
    Attendance app;
    app.home.exec("Schedual.db", "DELETE FROM grades");
    app.desk.form.reloadClassList();
    AttendanceWindow* w = app.window();
    ASSERT_EQ(classPicker(w)->count(), 1);
    sheetButton(w)->click();
    EXPECT_TRUE(app.desk.dialogs().shown.empty());
    EXPECT_TRUE(app.desk.previews().empty());
    EXPECT_TRUE(app.desk.jobs().isEmpty());
}

TEST(AbsenceItem, OpensTheCalendarAndItsOkShowsTheWindowWithThePickedDate) {
    Attendance app;
    app.desk.click(15);
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(test::widgetNamed<QLabel>(calendar, "instructionNote")->text(),
              QStringLiteral("حدد الشهر وأي يوم ثم اضغط تم"));
    EXPECT_FALSE(app.desk.form.isEnabled());
    EXPECT_TRUE(appState().AbsenceMonthMode);
    AttendanceWindow* w = attendanceWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(sheetButton(w)->text(), QStringLiteral("نموذج متابعة الغياب لشهر"));
    EXPECT_TRUE(latenessButton(w)->isHidden());
    EXPECT_TRUE(oneStudentNoticeCheck(w)->isHidden());

    // Ramadan 1446, day 10.
    calendar->onMonthClicked(8);
    const std::optional<AbsenceMonth> ramadan = absenceMonthOf("1446/09/01");
    ASSERT_TRUE(ramadan);
    calendar->onDayClicked(ramadan->firstWeekday + 9);
    test::widgetNamed<QPushButton>(calendar, "okButton")->click();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(chosenDateLabel(w)->text(), QStringLiteral("1446/09/10"));
    EXPECT_EQ(weekdayLabel(w)->text(), q(dates::weekdayName((ramadan->firstWeekday + 9) % 7)));
    EXPECT_FALSE(app.desk.form.isEnabled());
    // The request has ended with the OK.
    EXPECT_FALSE(appState().AbsenceMonthMode);

    // The sheet is of the picked month.
    test::leftClick(closeDatePanelButton(w));
    app.chooseClass(w, "أول:2");
    sheetButton(w)->click();
    ASSERT_EQ(app.desk.previews().size(), 1u);
    EXPECT_EQ(app.desk.previews().front().title, kMonthSheet);
    EXPECT_EQ(test::firstText(app.desk.previews().front(), "class"), QStringLiteral("رمضان ( 9 )"));
    EXPECT_EQ(test::firstText(app.desk.previews().front(), "T1"),
              QString("9/%1").arg(schoolDays(ramadan->firstWeekday, ramadan->length).front().day));

    // Closing the window gives the main window back.
    w->close();
    flushDeletes();
    EXPECT_EQ(attendanceWindow(), nullptr);
    EXPECT_TRUE(app.desk.form.isEnabled());
    EXPECT_TRUE(app.desk.form.isVisible());
    EXPECT_FALSE(appState().AbsenceMonthMode);
}

TEST(AbsenceItem, ClosingTheCalendarClearsTheFlagAndGivesTheMainWindowBack) {
    Attendance app;
    app.desk.click(15);
    dates::CalendarWindow* calendar = dates::calendarWindow();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(appState().AbsenceMonthMode);
    calendar->onCloseClicked();
    flushDeletes();
    EXPECT_FALSE(appState().AbsenceMonthMode);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(app.desk.form.isEnabled());
    // The window was never shown and is not kept.
    EXPECT_EQ(attendanceWindow(), nullptr);

    // A later pick for another window never lands in the attendance window.
    app.desk.click(15);
    ASSERT_NE(attendanceWindow(), nullptr);
    EXPECT_TRUE(calendar->hasOpenRequest());
}

TEST(AttendanceWindow, UnloadClearsTheFlagAndEnablesTheMainWindow) {
    Attendance app;
    app.desk.form.setEnabled(false);
    AttendanceWindow* w = app.window();
    test::leftClick(chosenDateLabel(w));
    EXPECT_TRUE(appState().AbsenceMonthMode);
    EXPECT_FALSE(w->isEnabled());
    dates::calendarWindow()->onCloseClicked();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isVisible());
    appState().AbsenceMonthMode = true;
    w->close();
    flushDeletes();
    EXPECT_FALSE(appState().AbsenceMonthMode);
    EXPECT_TRUE(app.desk.form.isEnabled());
}

// A user of the test's own spooler: pages that do not print are kept under
// their own Documents folder, and no print folder turns jobs into files.
struct SpoolerUser {
    QTemporaryDir user;
    test::EnvScope noFolder{"SIJILL_PRINT_TO", QByteArray()};
    test::EnvScope homeEnv{"HOME", user.path().toUtf8()};
    test::EnvScope docs{"XDG_DOCUMENTS_DIR", user.filePath("Documents").toUtf8()};
    test::EnvScope noChoice{"PRINTER", QByteArray()};
    test::EnvScope noDest{"LPDEST", QByteArray()};
    QString folder() const { return user.filePath("Documents/Sijill"); }
    QStringList kept() const { return QDir(folder()).entryList({"*.pdf"}, QDir::Files); }
};

// Runs the window events until `done`, for at most a few seconds.
bool eventsUntil(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return done();
}

QStringList itemsFrom(const QComboBox* picker, int first) {
    QStringList out;
    for (int i = first; i < picker->count(); ++i)
        out << picker->itemText(i);
    return out;
}

// A whole-school run of the name-list menu from أول-1, both questions answered OK.
void printWholeSchool(test::PrintDesk& desk) {
    desk.pick("أول-1");
    test::wholeSchoolCheckOf(desk.form)->click();
    desk.dialogs().answer(test::kOk);
    desk.dialogs().answer(test::kOk);
    desk.click(14);
}

// A job the printer takes and then drops, from one sheet, a whole-school run,
// a preview's print or the absence run: told with its class and how it ended
// (in the run's closing message, or in one late notice once its end is known),
// its pages kept as PDF files, and not counted as printed. A job that
// completes leaves no file and nothing to tell. A printer stopped by its
// backend or paused in the run holds every job after it, with or without
// the reason; with the run's real waits, the jobs end while it prints and
// its closing message tells them.
TEST(PrintJobs, AJobThePrinterDropsIsToldAndKeptWhereverItWasSentFrom) {
    enum class From { OneSheet, WholeSchool, PreviewsPrint, AbsenceRun };
    using Backend = test::PrivateSpooler::Backend;
    const QString cancelled = QStringLiteral("ألغى نظام الطباعة");
    const QString aborted = QStringLiteral("أوقف نظام الطباعة");
    const QString held = QStringLiteral("احتجز نظام الطباعة");
    const QString inQueue = QStringLiteral("من قائمة انتظار الطابعة");
    struct Case {
        From from;
        Backend backend;
        QString policy;
        QString told; // empty: the jobs print
        enum Twist { None, PausedAfterFirst, RealWaits, PausedThenResumed } twist = None;
    };
    const Case cases[] = {
        {From::OneSheet, Backend::Cancels, {}, cancelled},
        {From::OneSheet, Backend::Fails, "abort-job", aborted},
        {From::OneSheet, Backend::Fails, "retry-job", held},
        {From::OneSheet, Backend::Slow, {}, inQueue}, // the user cancels it
        {From::WholeSchool, Backend::Cancels, {}, cancelled},
        {From::WholeSchool, Backend::Fails, "abort-job", aborted},
        {From::WholeSchool, Backend::Fails, {}, held},
        {From::WholeSchool, Backend::Keeps, {}, {}},
        {From::PreviewsPrint, Backend::Cancels, {}, cancelled},
        {From::PreviewsPrint, Backend::Fails, "abort-job", aborted},
        {From::PreviewsPrint, Backend::Fails, {}, held},
        {From::AbsenceRun, Backend::Cancels, {}, cancelled},
        {From::AbsenceRun, Backend::Fails, "abort-job", aborted},
        {From::AbsenceRun, Backend::Fails, {}, held},
        {From::AbsenceRun, Backend::Keeps, {}, {}},
        {From::WholeSchool, Backend::Stops, {}, held},
        {From::AbsenceRun, Backend::Stops, {}, held},
        {From::WholeSchool, Backend::Keeps, {}, held, Case::PausedAfterFirst},
        {From::AbsenceRun, Backend::Keeps, {}, held, Case::PausedAfterFirst},
        {From::WholeSchool, Backend::Keeps, {}, held, Case::PausedThenResumed},
        {From::WholeSchool, Backend::Cancels, {}, cancelled, Case::RealWaits},
        {From::WholeSchool, Backend::CancelsSoon, {}, cancelled, Case::RealWaits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.from) << " " << int(c.backend) << " " << c.policy.toStdString());
        test::PrivateSpooler spooler;
        if (!spooler.running())
            GTEST_SKIP() << "no private cupsd: " << spooler.why().toStdString();
        ASSERT_TRUE(spooler.addPrinter("Office", c.backend, c.policy));
        ASSERT_TRUE(spooler.setDefault("Office"));
        Attendance app;
        SpoolerUser user;
        QStringList late;
        report::FollowedJobs& followed = app.desk.form.followedJobs();
        const auto previous = followed.setLateNotice(
            [&](const report::LateNews& news) { late << reports::lateJobsMessage(news); });
        QStringList classes{QStringLiteral("أول-1")};
        // The printer is paused as the run turns to its second class.
        QTimer pause;
        pause.setInterval(0);
        QObject::connect(&pause, &QTimer::timeout, [&] {
            if (spooler.jobTitles().size() == 1) {
                pause.stop();
                spooler.client("cupsdisable", {"Office"});
            }
        });
        const bool paused = c.twist == Case::PausedAfterFirst || c.twist == Case::PausedThenResumed;
        if (paused)
            pause.start();
        const double waitScale = platform::waitScale();
        if (c.twist == Case::RealWaits)
            platform::setWaitScale(0.3);
        if (c.from == From::OneSheet || c.from == From::PreviewsPrint) {
            // One class's sheet, filled as its preview shows it.
            AttendanceWindow* w = app.window();
            app.chooseClass(w, "أول:1");
            sheetButton(w)->click();
            ASSERT_EQ(app.desk.previews().size(), 1u);
        }
        switch (c.from) {
        case From::OneSheet: {
            // The pages the preview opened with, printed without a dialog.
            report::LaidOutReport opened = app.desk.previews().front();
            opened.title = QStringLiteral("نموذج");
            opened.className = classes[0];
            report::RunSession alone(followed);
            EXPECT_EQ(report::printWithoutDialog(alone, opened).destination,
                      report::PrintOutcome::Destination::Printer);
            break;
        }
        case From::WholeSchool:
            classes = itemsFrom(test::classPickerOf(app.desk.form), 0);
            printWholeSchool(app.desk);
            break;
        case From::PreviewsPrint: {
            app.desk.dialogs().custom = [](QDialog& d) {
                auto* dialog = qobject_cast<QPrintDialog*>(&d);
                if (!dialog)
                    return false;
                dialog->printer()->setPrinterName("Office");
                dialog->printer()->setOutputFileName(QString());
                d.accept();
                return true;
            };
            report::LaidOutReport opened = app.desk.previews().front();
            opened.title = QStringLiteral("نموذج");
            opened.className = classes[0];
            report::PreviewWindow preview(std::move(opened), followed);
            test::widgetNamed<QToolButton>(&preview, "printButton")->click();
            break;
        }
        case From::AbsenceRun: {
            AttendanceWindow* w = app.window();
            classes = itemsFrom(classPicker(w), 1);
            app.desk.dialogs().answer(test::kOk);
            sheetButton(w)->click();
            break;
        }
        }
        platform::setWaitScale(waitScale);
        if (c.backend == Backend::Slow) {
            EXPECT_TRUE(spooler.client("cancel", {"-a", "Office"}));
        }
        int sent = int(spooler.jobTitles().size());
        EXPECT_EQ(sent, classes.size());
        if (paused) {
            // The first job may have printed before the pause.
            EXPECT_FALSE(pause.isActive());
            classes.removeFirst();
            if (spooler.jobFiles(0).size() == 1)
                --sent;
        }
        QStringList told;
        const auto allTold = [&] {
            told = late;
            for (const auto& shown : app.desk.dialogs().shown)
                told << shown.text;
            const QString all = told.join('\n');
            return std::all_of(classes.begin(), classes.end(),
                               [&](const QString& name) { return all.contains(name); }) &&
                   user.kept().size() >= sent;
        };
        if (c.told.isEmpty()) {
            // Every job printed, and the follower learnt so.
            EXPECT_EQ(spooler.jobFiles(sent).size(), sent);
            eventsUntil([] { return false; }, 1500);
            EXPECT_TRUE(user.kept().isEmpty());
            EXPECT_TRUE(late.isEmpty());
        } else {
            EXPECT_TRUE(eventsUntil(allTold)) << told.join('\n').toStdString();
            const QString all = told.join('\n');
            EXPECT_TRUE(all.contains(c.told)) << all.toStdString();
            EXPECT_TRUE(all.contains("Office")) << all.toStdString();
            EXPECT_TRUE(all.contains(user.folder())) << all.toStdString();
            EXPECT_EQ(user.kept().size(), sent);
            if (c.from == From::WholeSchool) {
                for (const QString& name : classes)
                    EXPECT_FALSE(app.desk.menu->lastRun().printed.contains(name));
            }
            if (c.twist == Case::RealWaits) {
                // The first class's end was learnt while the run printed: its
                // closing message names it, how it ended and where it is kept.
                const auto& shown = app.desk.dialogs().shown;
                EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
                    return box.text.contains(classes[0]) && box.text.contains(c.told) &&
                           box.text.contains(user.folder());
                }));
                // The last class's job ended just after the run: its end
                // joins the closing message, and no second box follows.
                eventsUntil([] { return false; }, 2500);
                EXPECT_TRUE(late.isEmpty()) << late.join('\n').toStdString();
                EXPECT_EQ(std::count_if(
                              shown.begin(), shown.end(),
                              [&](const auto& box) { return box.text.contains(classes.last()); }),
                          1);
            }
        }
        // Told once: no class is named twice.
        const QString all = told.join('\n');
        for (const QString& name : classes)
            EXPECT_LE(all.count(name + '\r') + all.count(name + '\n'), 1) << name.toStdString();
        if (c.twist == Case::PausedThenResumed) {
            // The printer resumed after the run prints what it held: each
            // class is told once as printed after all, and its file goes.
            const qsizetype before = late.size();
            ASSERT_TRUE(spooler.client("cupsenable", {"Office"}));
            EXPECT_TRUE(eventsUntil([&] { return user.kept().isEmpty(); }));
            eventsUntil([] { return false; }, 2500);
            const QString news = late.mid(before).join('\n');
            EXPECT_TRUE(news.contains(report::printedAfterAllWords("Office")))
                << news.toStdString();
            for (const QString& name : classes)
                EXPECT_EQ(news.split(QRegularExpression("\r|\n|، ")).count(name), 1)
                    << name.toStdString() << news.toStdString();
        }
        followed.setLateNotice(previous);
    }
}

// The spooler stops answering in the middle of a run: the request under way
// gives up within its time limit, the later classes are kept without asking
// the spooler again and the user is told so, and the window keeps painting.
// The first class's job, silent past the limit, is told as unknown and kept;
// when the spooler answers again after the run and the job has printed, the
// user is told so and its kept file goes.
TEST(PrintJobs, ASpoolerFrozenInARunHoldsTheWindowNoLongerThanARequest) {
    test::PrivateSpooler spooler;
    if (!spooler.running())
        GTEST_SKIP() << "no private cupsd: " << spooler.why().toStdString();
    ASSERT_TRUE(spooler.addPrinter("Office", test::PrivateSpooler::Backend::Slow));
    ASSERT_TRUE(spooler.setDefault("Office"));
    Attendance app;
    SpoolerUser user;
    report::FollowedJobs& followed = app.desk.form.followedJobs();
    followed.setSilenceLimit(1000, 500);
    QStringList late;
    const auto previous = followed.setLateNotice(
        [&](const report::LateNews& news) { late << reports::lateJobsMessage(news); });
    // Stopped as the run's progress turns to its second class.
    QTimer watchProgress;
    watchProgress.setInterval(0);
    QObject::connect(&watchProgress, &QTimer::timeout, [&] {
        const auto* strip = app.desk.form.findChild<reports::RunProgressStrip*>();
        if (strip && strip->text().contains(QStringLiteral("الفصل 2 من"))) {
            watchProgress.stop();
            spooler.freeze();
        }
    });
    watchProgress.start();
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(20);
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticks.start();
    printWholeSchool(app.desk);
    ticks.stop();
    longest = std::max(longest, sinceTick.elapsed());
    EXPECT_LT(longest, 8000);
    const int classes = test::classPickerOf(app.desk.form)->count();
    const reports::PrintRunResult& run = app.desk.menu->lastRun();
    const QString second = test::classPickerOf(app.desk.form)->itemText(1);
    EXPECT_FALSE(run.printed.contains(second));
    EXPECT_TRUE(run.failed.contains(second)) << run.failed.join(' ').toStdString();
    const QString first = test::classPickerOf(app.desk.form)->itemText(0);
    const QString unknown = report::failureWords(report::FailureCause::Unknown, "Office");
    QStringList told;
    const auto toldAll = [&] {
        told = late;
        for (const auto& shown : app.desk.dialogs().shown)
            told << shown.text;
        return told.join('\n');
    };
    EXPECT_TRUE(eventsUntil([&] {
        return toldAll().contains(unknown) && toldAll().contains(first) &&
               user.kept().size() == classes;
    })) << toldAll().toStdString();
    EXPECT_FALSE(run.printed.contains(first));
    const qsizetype lateBefore = late.size();
    spooler.thaw();
    const QString printedAfterAll = report::printedAfterAllWords("Office");
    EXPECT_TRUE(eventsUntil([&] {
        return late.size() > lateBefore && late.last().contains(printedAfterAll) &&
               late.last().contains(first);
    })) << toldAll().toStdString();
    EXPECT_EQ(user.kept().size(), classes - 1);
    followed.setLateNotice(previous);
    // The classes after the one that met the silence went to the folder at once.
    EXPECT_TRUE(
        told.contains(reports::noPrinterMessage(QDir(user.folder()).filePath(user.kept().value(1)),
                                                report::PrintOutcome::Fallback::NoAnswer)))
        << told.join('\n').toStdString();
}

} // namespace
} // namespace sijill::attendance
