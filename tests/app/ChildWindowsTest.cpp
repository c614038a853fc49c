/*
 * Tests how the program's child windows share the main window. Each case builds a fresh Program,
 * which seeds the schedule, labels and students files, starts the program, and closes an
 * unfinished profile so every case begins from the same state. The tests cover five behaviours.
 * The main window is disabled while either of two child windows is open and comes back only when
 * the last one closes. Closing an editor with typed edits asks whether to save, drop or stay.
 * Leaving the program asks about the profile's unsaved edits. Leaving during a print job asks
 * first and keeps the job's pages as a PDF. Escape reaches the profile after a click on the
 * disabled main window. Dialog answers are queued in advance through the scripted dialogs, and
 * each test counts the boxes shown before an action to read only the new ones.
 */
#include "app/StartUp.h"
#include "committees/CommitteeStore.h"
#include "committees/CommitteeWindow.h"
#include "data/Connection.h"
#include "dates/CalendarRequest.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutesPrints.h"
#include "exams/SingleStudentChooser.h"
#include "labels/CustomLabels.h"
#include "labels/CustomLabelsWindow.h"
#include "platform/FileNames.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "shell/MainForm.h"
#include "shell/ProgramFileChooser.h"
#include "shell/SchoolProfile.h"
#include "shell/SchoolProfileWindow.h"
#include "shell/SchoolStore.h"
#include "shell/ShellTestSupport.h"
#include "students/ClassMaintenanceWindow.h"
#include "students/StudentChanges.h"
#include "students/StudentsImportWindow.h"
#include "support/EnvScope.h"
#include "support/ExitRecorder.h"
#include "support/FindWidget.h"
#include "support/MainWindowParts.h"
#include "support/PrivateSpooler.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace sijill {
namespace {

using Window = std::function<QWidget*()>;

// Closes a window as its × does and lets it unload.
void closeWindow(QWidget* w) {
    // ASSERT_NE inside a void helper returns from the helper only; the calling test goes on after
    // the failure is recorded.
    ASSERT_NE(w, nullptr);
    w->close();
    // No event loop runs in these tests, so objects queued with deleteLater are deleted here;
    // without this, a window that unloads on close would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A school with two classes, started as the program starts.
struct Program {
    // With profileFinished false, start-up shows the profile window and the constructor closes it
    // unfinished, so the tests that want the question must open the profile themselves.
    explicit Program(bool profileFinished) {
        if (profileFinished)
            test::finishProfile(home);
        home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class,order_it) VALUES "
                                 "('ابتدائي','أول','1',1), ('ابتدائي','ثالث','1',3)");
        home.exec("Labels.db", "INSERT INTO T1 (d0,d1,d2,d3) VALUES ('أول 1','احمد','1','1')");
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) VALUES "
                                   "('1','احمد','0','11','1','ابتدائي','أول','1','0'),"
                                   "('1','بدر','0','12','1','ابتدائي','ثالث','1','0')");
        // The result is kept so each test can assert that start-up succeeded before it relies on
        // the main window.
        started = app::startProgram(main);
        main.show();
        // An unfinished profile asks at start-up; the user closes it unfinished.
        if (shell::SchoolProfileWindow* info = shell::loadedSchoolProfileWindow();
            info && info->isVisible())
            closeWindow(info);
    }
    // Every visible top-level window except the main one is closed and then deleted, so no window
    // from one case is still open in the next Program.
    ~Program() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::unloadSchoolProfileWindow();
    }
    QString workbook() const { return home.path() + QStringLiteral("/students.xls"); }

    // Members are built in declaration order and destroyed in reverse, so the home, scripted
    // dialogs, chooser and exit recorder exist before main is built and outlive it.
    test::TestHome home;
    test::ScriptedScope scope;
    test::ChooserScope chooser;
    test::ExitRecorder exit;
    shell::MainForm main;
    bool started = false;
};

// A report preview the program opened.
QWidget* openPreview() {
    // Returns the first visible top-level window named "ReportPreview", or null when no preview is
    // open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ReportPreview") && w->isVisible())
            return w;
    return nullptr;
}

// Whether a window manager keeps `w` above the main window: it stays on top,
// or it is a dialog (on X11 Qt names the window a window belongs to only for
// dialogs) whose owners lead to the main window.
bool keptAboveMainWindow(const QWidget* w, const QWidget* main) {
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return true;
    // A widget without a native window yet has no transient parent to check, so it counts as not
    // kept above.
    if (w->windowType() != Qt::Dialog || !w->windowHandle())
        return false;
    // The owner chain is followed all the way up, so a window owned by a child window that is
    // itself owned by the main window still counts.
    for (const QWindow* owner = w->windowHandle()->transientParent(); owner;
         owner = owner->transientParent())
        if (owner == main->windowHandle())
            return true;
    return false;
}

TEST(ChildWindows, TheMainWindowComesBackOnlyWhenTheLastOfTwoWindowsCloses) {
    struct Pair {
        const char* name;
        bool profileFinished;
        std::function<void(Program&)> open;
        Window first, second;
        // With false, closing the first window leaves the main window enabled: for custom labels
        // and its preview, closing the labels first enables the main window while the preview
        // stays open, but closing the preview first leaves the labels still holding it disabled.
        bool secondHoldsMain = true; // a preview stands beside the main window
    };
    const Window profile = [] { return shell::loadedSchoolProfileWindow(); };
    const Window import = [] { return students::loadedStudentsImportWindow(); };
    const Window fileChooser = [] { return shell::loadedFileChooser(); };
    const Window exam = [] { return exams::examControlWindow(); };
    const auto openExam = [](Program& t) {
        t.main.chooseMenuItem(shell::MainMenuItem::ExamControl);
    };
    const std::vector<Pair> pairs{
        {"import and the profile it reloads", false,
         [](Program& t) {
             t.main.chooseMenuItem(shell::MainMenuItem::ImportStudents);
             shell::fileChooser()->chooseFile(t.workbook());
         },
         import, profile},
        {"import and its chooser", true,
         [](Program& t) {
             t.main.chooseMenuItem(shell::MainMenuItem::ImportStudents);
             shell::fileChooser()->chooseFile(t.workbook());
             test::widgetNamed<QPushButton>(students::studentsImportWindow(),
                                            "chooseWorkbookButton")
                 ->click();
         },
         import, fileChooser},
        {"exam window and the calendar", true,
         [openExam](Program& t) {
             openExam(t);
             dates::calendarWindow()->openFor(dates::CalendarRequest::examDayDate(0),
                                              exams::examControlWindow());
         },
         exam, [] { return dates::calendarWindow(); }},
        {"exam window and custom labels", true,
         [openExam](Program& t) {
             openExam(t);
             labels::openCustomLabels(exams::examControlWindow());
         },
         exam, [] { return labels::customLabelsWindow(); }},
        {"exam window and the single-student chooser", true,
         [openExam](Program& t) {
             openExam(t);
             exams::openStudentChooser(*exams::examControlWindow());
         },
         exam, [] { return exams::singleStudentChooser(); }},
        {"class lists and the profile a print reloads", false,
         [](Program& t) {
             t.main.chooseMenuItem(shell::MainMenuItem::EditStudents);
             shell::schoolProfile(); // as a report header reads it
         },
         [] { return students::loadedClassMaintenance(); }, profile},
        {"custom labels and their preview", true,
         [](Program&) {
             labels::openCustomLabels();
             labels::customLabelsWindow()->onPrintClicked();
         },
         [] { return labels::customLabelsWindow(); }, openPreview, false},
    };
    for (const Pair& pair : pairs) {
        // Each pair runs twice, closing either window first, each time with a fresh Program.
        for (const bool firstClosesFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << pair.name << (firstClosesFirst ? "" : ", reversed"));
            Program program(pair.profileFinished);
            ASSERT_TRUE(program.started);
            ASSERT_TRUE(program.main.isEnabled());
            pair.open(program);
            QWidget* a = pair.first();
            QWidget* b = pair.second();
            ASSERT_TRUE(a && a->isVisible());
            ASSERT_TRUE(b && b->isVisible());
            // Opening both windows must have disabled the main window before either one closes.
            ASSERT_FALSE(program.main.isEnabled());
            EXPECT_TRUE(keptAboveMainWindow(a, &program.main));
            if (pair.secondHoldsMain) {
                EXPECT_TRUE(keptAboveMainWindow(b, &program.main));
            }
            closeWindow(firstClosesFirst ? a : b);
            // The main window comes back after the first close only when the first window closed
            // and the second does not hold the main window.
            EXPECT_EQ(program.main.isEnabled(), firstClosesFirst && !pair.secondHoldsMain);
            // The remaining window is fetched again through its accessor instead of reusing a or
            // b.
            QWidget* last = firstClosesFirst ? pair.second() : pair.first();
            ASSERT_TRUE(last && last->isVisible());
            closeWindow(last);
            EXPECT_TRUE(program.main.isEnabled());
        }
    }
}

void pressEscape(QWidget* w) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &escape);
}

// A window with boxes the user types into, and where what it saves is stored.
struct Editor {
    const char* name;
    std::function<QWidget*(Program&)> open;
    std::function<void(QWidget*)> type;
    std::function<QWidget*(QWidget*)> closePicture;
    std::function<QString()> stored;
    // For the YesFails answer this table is dropped after typing, so the Yes save raises an error
    // instead of storing.
    const char* brokenDatabase; // with this table dropped, a save fails
    const char* brokenTable;
};

const QString kTyped = QStringLiteral("نص مكتوب");

std::vector<Editor> editors() {
    return {
        {"school profile",
         [](Program& p) -> QWidget* {
             p.main.onBarItemClicked(shell::MenuBarItem::SchoolProfile);
             return shell::loadedSchoolProfileWindow();
         },
         [](QWidget* w) {
             sijill::test::widgetNamed<QLineEdit>(static_cast<shell::SchoolProfileWindow*>(w),
                                                  "schoolBox")
                 ->setText(kTyped);
         },
         [](QWidget* w) -> QWidget* {
             return sijill::test::widgetNamed<QLabel>(static_cast<shell::SchoolProfileWindow*>(w),
                                                      "closeIcon");
         },
         [] { return shell::loadSchoolProfile().School; }, "Schedual.db", "MyInfo"},
        {"class maintenance",
         [](Program& p) -> QWidget* {
             p.main.chooseMenuItem(shell::MainMenuItem::EditStudents);
             students::ClassMaintenanceWindow* w = students::loadedClassMaintenance();
             auto* classes = test::widgetNamed<QComboBox>(w, "classPicker");
             // Setting the index from code does not emit activated, so the test emits it itself to
             // make the window load that class's students.
             classes->setCurrentIndex(1);
             emit classes->activated(1);
             test::widgetNamed<QListWidget>(w, "studentList")->setCurrentRow(0);
             test::leftClick(test::widgetNamed<QLabel>(w, "toolbarButton2")); // the edit panel
             return w;
         },
         [](QWidget* w) { test::widgetNamed<QLineEdit>(w, "editField4")->setText(kTyped); },
         [](QWidget* w) -> QWidget* { return test::widgetNamed<QLabel>(w, "closePicture"); },
         [] {
             QStringList names;
             for (const students::StudentLine& l : students::listStudents(std::nullopt))
                 names << l.name;
             return names.join(QLatin1Char('|'));
         },
         "MyDatabase.db", "T1"},
        {"custom labels",
         [](Program&) -> QWidget* {
             labels::openCustomLabels();
             return labels::customLabelsWindow();
         },
         [](QWidget* w) { test::widgetNamed<QLineEdit>(w, "fieldBox1")->setText(kTyped); },
         [](QWidget* w) -> QWidget* { return test::widgetNamed<QLabel>(w, "closeButton"); },
         [] { return labels::readCustomLabels().at(0).text(1); }, "Labels.db", "T1"},
        {"committee window",
         [](Program& p) -> QWidget* {
             // A committee row is inserted before the window opens, so its first name box exists
             // to type into.
             p.home.exec("Schedual.db",
                         "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL)");
             p.main.chooseMenuItem(shell::MainMenuItem::Committees);
             return committees::committeeWindow();
         },
         [](QWidget* w) { test::widgetNamed<QLineEdit>(w, "nameBox0")->setText(kTyped); },
         [](QWidget* w) -> QWidget* { return test::widgetNamed<QLabel>(w, "closeIcon"); },
         [] {
             data::Connection schedual(data::Database::Schedule);
             QStringList names;
             for (const committees::CommitteeRecord& c : committees::loadCommittees(schedual))
                 names << c.name;
             return names.join(QLatin1Char('|'));
         },
         "Schedual.db", "List"},
    };
}

TEST(ChildWindows, ClosingWithTypedEditsAsksToSaveDropOrStay) {
    // Unanswered queues no answer at all; the test then expects the window to stay open with its
    // edits.
    enum class Answer { NoEdits, Unanswered, Cancel, No, Yes, YesFails };
    const std::vector<std::pair<const char*, std::function<void(QWidget*, const Editor&)>>> ways{
        // Escape closes the innermost open thing first (the class maintenance's
        // edit panel, asking about its edits), then the window: a window still
        // open after one press gets a second.
        {"Escape",
         [](QWidget* w, const Editor&) {
             // The QPointer becomes null if the first Escape closed and deleted the window, so a
             // second press is sent only to a window still open.
             const QPointer<QWidget> open(w);
             pressEscape(w);
             if (open && open->isVisible())
                 pressEscape(w);
         }},
        {"x", [](QWidget* w, const Editor&) { w->close(); }},
        {"close picture", [](QWidget* w, const Editor& e) { test::leftClick(e.closePicture(w)); }},
    };
    for (const Editor& editor : editors()) {
        for (const auto& [way, closeBy] : ways) {
            for (const Answer answer : {Answer::NoEdits, Answer::Unanswered, Answer::Cancel,
                                        Answer::No, Answer::Yes, Answer::YesFails}) {
                SCOPED_TRACE(testing::Message()
                             << editor.name << ", " << way << ", answer " << int(answer));
                Program program(true);
                QWidget* w = editor.open(program);
                ASSERT_TRUE(w && w->isVisible());
                // Some windows unload when they close.
                const QPointer<QWidget> open(w);
                const auto onView = [&open] { return open && open->isVisible(); };
                const QString before = editor.stored();
                // The number of boxes already shown, so shown[boxes] is the first box raised by
                // the close.
                const size_t boxes = program.scope.dialogs().shown.size();
                if (answer != Answer::NoEdits)
                    editor.type(w);
                if (answer == Answer::Cancel)
                    program.scope.dialogs().answer(QStringLiteral("إلغاء"));
                if (answer == Answer::No)
                    program.scope.dialogs().answer(QStringLiteral("لا"));
                if (answer == Answer::Yes || answer == Answer::YesFails)
                    program.scope.dialogs().answer(QStringLiteral("نعم"));
                // The table is dropped after the answer is queued and before the close, so the
                // save attempted on Yes fails.
                if (answer == Answer::YesFails)
                    program.home.exec(editor.brokenDatabase,
                                      QStringLiteral("DROP TABLE ") + editor.brokenTable);
                closeBy(w, editor);
                // Deferred deletes are flushed so onView reports false for windows that unload on
                // close.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

                const auto& shown = program.scope.dialogs().shown;
                if (answer == Answer::NoEdits) {
                    EXPECT_EQ(shown.size(), boxes);
                    EXPECT_FALSE(onView());
                    continue;
                }
                ASSERT_GT(shown.size(), boxes);
                EXPECT_EQ(shown[boxes].mode, 3);
                // The window stays open when no answer was given, when the answer was Cancel, or
                // when the save failed.
                const bool stays = answer == Answer::Unanswered || answer == Answer::Cancel ||
                                   answer == Answer::YesFails;
                EXPECT_EQ(onView(), stays);
                if (answer == Answer::Yes) {
                    EXPECT_TRUE(editor.stored().contains(kTyped));
                } else if (answer != Answer::YesFails) {
                    EXPECT_EQ(editor.stored(), before);
                }
                // A second close, answered No, must ask exactly once more, showing that the typed
                // edits were kept.
                if (stays) {
                    // The edits are still there: closing again asks again.
                    program.scope.dialogs().answer(QStringLiteral("لا"));
                    const size_t asked = shown.size();
                    w->close();
                    EXPECT_EQ(shown.size(), asked + 1);
                }
            }
        }
    }
}

// The profile leaves the main window enabled: leaving the program from there
// asks the profile's question first, and Cancel keeps the program open.
TEST(ChildWindows, LeavingTheProgramAsksAboutTheProfilesTypedEditsFirst) {
    enum class Answer { NoEdits, Cancel, No, Yes };
    for (const Answer answer : {Answer::NoEdits, Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        Program program(true);
        program.main.onBarItemClicked(shell::MenuBarItem::SchoolProfile);
        shell::SchoolProfileWindow* profile = shell::loadedSchoolProfileWindow();
        ASSERT_TRUE(profile && profile->isVisible());
        ASSERT_TRUE(program.main.isEnabled());
        const QString before = shell::loadSchoolProfile().School;
        const size_t boxes = program.scope.dialogs().shown.size();
        if (answer != Answer::NoEdits)
            sijill::test::widgetNamed<QLineEdit>(profile, "schoolBox")->setText(kTyped);
        // An answer is queued even for NoEdits; no box is shown then, so it is never used.
        program.scope.dialogs().answer(answer == Answer::Cancel ? QStringLiteral("إلغاء")
                                       : answer == Answer::No   ? QStringLiteral("لا")
                                                                : QStringLiteral("نعم"));
        program.main.close();
        const auto& shown = program.scope.dialogs().shown;
        if (answer == Answer::NoEdits) {
            EXPECT_EQ(shown.size(), boxes);
            EXPECT_EQ(program.exit.code, 0);
            continue;
        }
        ASSERT_EQ(shown.size(), boxes + 1);
        EXPECT_EQ(shown[boxes].text,
                  QStringLiteral("لم تحفظ تغييرات بيانات المدرسة، هل تريد حفظها قبل إغلاق "
                                 "النافذة؟"));
        // The exit code is recorded for No and Yes; Cancel keeps the program running and the main
        // window visible.
        EXPECT_EQ(program.exit.code.has_value(), answer != Answer::Cancel);
        EXPECT_EQ(program.main.isVisible(), answer == Answer::Cancel);
        EXPECT_EQ(shell::loadSchoolProfile().School, answer == Answer::Yes ? kTyped : before);
        if (answer == Answer::Cancel) {
            EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(profile, "schoolBox")->text(), kTyped);
        }
        // The program would have ended here; its windows go without a word.
        program.scope.dialogs().answer(QStringLiteral("لا"));
        profile->close();
    }
}

// Leaving while a sheet's job still prints asks first, naming its class: No,
// Enter, Escape or the box's close keep the program and follow the job on;
// leaving keeps its pages as a PDF file named by sheet and class and says
// which class and where before the program ends. A desktop logout asks the
// same where the desktop lets it; where it does not, nothing is shown and the
// pages are kept.
TEST(ChildWindows, LeavingWhileAJobPrintsAsksAndKeepsItsPages) {
    using Scripted = test::ScriptedDialogs;
    // Close uses the main window's close; the two logout ways call sessionMayEnd with whether the
    // desktop lets the program ask.
    enum class Way { Close, LogoutAsking, LogoutWithoutAsking };
    const struct {
        Way way;
        QString answer;
        bool leave;
    } cases[] = {
        {Way::Close, QStringLiteral("لا"), false},
        {Way::Close, Scripted::kEnter, false},
        {Way::Close, Scripted::kEscape, false},
        {Way::Close, Scripted::kWindowClose, false},
        {Way::Close, QStringLiteral("نعم"), true},
        {Way::LogoutAsking, Scripted::kEnter, false},
        {Way::LogoutAsking, QStringLiteral("نعم"), true},
        {Way::LogoutWithoutAsking, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.way) << " " << c.answer.toStdString());
        test::PrivateSpooler spooler;
        // The case is skipped, not failed, when no private print spooler can start.
        if (!spooler.running())
            GTEST_SKIP() << "no private cupsd: " << spooler.why().toStdString();
        // The slow backend keeps the job unfinished, so it is still printing when the program is
        // asked to leave.
        ASSERT_TRUE(spooler.addPrinter("Office", test::PrivateSpooler::Backend::Slow));
        ASSERT_TRUE(spooler.setDefault("Office"));
        QTemporaryDir user;
        // The print folder and printer choice are cleared and HOME and XDG_DOCUMENTS_DIR point
        // into a temporary folder, so kept PDFs land in its Documents/Sijill folder and nowhere
        // else.
        const test::EnvScope noFolder{"SIJILL_PRINT_TO", QByteArray()};
        const test::EnvScope homeEnv{"HOME", user.path().toUtf8()};
        const test::EnvScope docs{"XDG_DOCUMENTS_DIR", user.filePath("Documents").toUtf8()};
        const test::EnvScope noChoice{"PRINTER", QByteArray()};
        const QDir kept(user.filePath("Documents/Sijill"));
        Program program(true);
        const QString sheet = QStringLiteral("كشف الغياب");
        report::ReportLayout layout = report::designOf("AbcentLand");
        // A rowset of 40 fields with one empty row gives the layout data to print.
        report::ReportRowset rows = report::ReportRowset::withFields(40);
        rows.addRow();
        layout.setDataSource(rows);
        ASSERT_EQ(
            report::printReport(program.main.followedJobs(), layout, sheet, "أول-1").destination,
            report::PrintOutcome::Destination::Printer);
        const size_t boxes = program.scope.dialogs().shown.size();
        // LogoutWithoutAsking has an empty answer, so no answer is queued and no box is expected.
        if (!c.answer.isEmpty())
            program.scope.dialogs().answer(c.answer);
        bool sessionEnds = false;
        if (c.way == Way::Close)
            program.main.close();
        else
            sessionEnds = app::sessionMayEnd(program.main, c.way == Way::LogoutAsking);
        const auto& shown = program.scope.dialogs().shown;
        if (c.way == Way::Close) {
            EXPECT_EQ(program.exit.code.has_value(), c.leave);
        } else {
            EXPECT_EQ(sessionEnds, c.leave);
        }
        // When leaving, exactly one PDF is kept, named from the sheet and class through
        // documentFileName; when staying, the folder holds none.
        EXPECT_EQ(kept.entryList({"*.pdf"}, QDir::Files),
                  c.leave ? QStringList{platform::documentFileName(sheet + " - أول-1") + ".pdf"}
                          : QStringList());
        EXPECT_EQ(program.main.followedJobs().unfinished().isEmpty(), c.leave);
        if (c.way == Way::LogoutWithoutAsking) {
            EXPECT_EQ(shown.size(), boxes);
            // Later jobs are still told of.
            const auto notice = program.main.followedJobs().setLateNotice({});
            EXPECT_TRUE(bool(notice));
            program.main.followedJobs().setLateNotice(notice);
        } else {
            ASSERT_GE(shown.size(), boxes + 1);
            // The first new box is the question about the running job and must name the class
            // "أول-1".
            EXPECT_TRUE(shown[boxes].text.contains("أول-1")) << shown[boxes].text.toStdString();
        }
        if (c.leave && c.way != Way::LogoutWithoutAsking) {
            // After leaving, a second box must name both the class and the folder where the pages
            // were kept.
            ASSERT_EQ(shown.size(), boxes + 2);
            EXPECT_TRUE(shown[boxes + 1].text.contains("أول-1"));
            EXPECT_TRUE(shown[boxes + 1].text.contains(kept.path()))
                << shown[boxes + 1].text.toStdString();
        }
        // The followed jobs are stopped so the slow job does not outlive this case's spooler.
        program.main.followedJobs().stop();
    }
}

TEST(ChildWindows, AClickOnTheDisabledMainWindowLeavesEscapeToTheProfile) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        Program program(false);
        // The constructor closed the start-up profile, so this call opens it again, still
        // unfinished, over a disabled main window.
        shell::SchoolProfileWindow* profile =
            shell::schoolProfileWindow(); // unfinished: it asks, over a disabled main
        ASSERT_TRUE(profile->isVisible());
        ASSERT_FALSE(program.main.isEnabled());
        if (typed)
            sijill::test::widgetNamed<QLineEdit>(profile, "schoolBox")->setText(kTyped);
        // The window manager activates the clicked main window.
        program.main.activateWindow();
        QCoreApplication::processEvents();
        test::leftClick(&program.main);
        QCoreApplication::processEvents();
        QWidget* active = QApplication::activeWindow();
        ASSERT_EQ(active, profile);
        const size_t boxes = program.scope.dialogs().shown.size();
        // Cancel is queued: with typed edits Escape asks and Cancel keeps the profile open, while
        // without edits Escape closes it with no box.
        program.scope.dialogs().answer(QStringLiteral("إلغاء"));
        pressEscape(active);
        EXPECT_EQ(program.scope.dialogs().shown.size(), boxes + (typed ? 1 : 0));
        EXPECT_EQ(profile->isVisible(), typed);
    }
}

} // namespace
} // namespace sijill
