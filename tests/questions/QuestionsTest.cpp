// Every question of the program, asked by its own window and answered by
// the keys a user presses on the real box: what Enter, Escape and the window
// system's close do is read from the database or the file on disk.

#include "attendance/AttendanceWindow.h"
#include "attendance/AttendanceWiring.h"
#include "attendance/Texts.h"
#include "committees/CommitteeWindow.h"
#include "committees/CommitteesTestSupport.h"
#include "committees/Texts.h"
#include "dates/CalendarWindow.h"
#include "exams/ExamControlParts.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamsWiring.h"
#include "exams/Texts.h"
#include "labels/CustomLabels.h"
#include "labels/CustomLabelsWindow.h"
#include "labels/LabelsTestSupport.h"
#include "labels/Texts.h"
#include "platform/Clock.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "reports/MarkSheetMenu.h"
#include "reports/NameListMenu.h"
#include "reports/NamesExport.h"
#include "reports/PrintRun.h"
#include "reports/QuranMenu.h"
#include "reports/ReportsTestSupport.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "students/ClassMaintenanceWindow.h"
#include "students/StudentsImportWindow.h"
#include "students/StudentsTestSupport.h"
#include "students/Texts.h"
#include "support/EnvScope.h"
#include "support/ExitRecorder.h"
#include "support/FileBytes.h"
#include "support/FindWidget.h"
#include "support/LockFile.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TitledPreviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace sijill;
using test::ScriptedDialogs;
using test::ScriptedScope;
using test::tableRows;
using test::TestHome;

namespace {

// One question as its window asks it.
struct Scene {
    // Asks the question once, answered by `press` on the real box.
    std::function<void(const QString& press)> ask;
    // What the question may change: stored rows, a file, the window's state.
    std::function<QStringList()> state;
    // Every box shown so far, its text first.
    std::function<QStringList()> shown;
    // The fixture, with its type erased, kept alive for as long as the Scene lives.
    std::shared_ptr<void> hold;
};

// One row of the table: the text the first box shown must contain, whether Enter is the yes, and a
// factory that builds a fresh window for each press.
struct Question {
    QString text;      // what the question says
    bool enterSaysYes; // Enter goes on: the state changes
    std::function<Scene()> scene;
};

// Scripted dialogs come before system message boxes, so shown[0] is the first box of whichever
// channel the question used.
QStringList textsOf(const ScriptedScope& scope) {
    QStringList out;
    for (const test::ShownBox& b : const_cast<ScriptedScope&>(scope).dialogs().shown)
        out << b.text;
    for (const platform::SystemMessage& m : scope.systemShown)
        out << m.text;
    return out;
}

// Queues the press on the channel the question uses.
void queue(ScriptedScope& scope, const QString& press, bool systemBox) {
    // The press must be queued before the trigger runs, because the box takes its answer from the
    // queue when it is shown.
    if (systemBox)
        scope.systemPresses.push_back(press);
    else
        scope.dialogs().answer(press);
}

// The question `trigger` asks in the window of `s`, which holds the scope
// that answers it and says what state() the question may change.
template <class W>
Scene sceneOf(std::shared_ptr<W> s, bool systemBox,
              std::type_identity_t<std::function<void(W&)>> trigger) {
    // W is deduced from `s` alone, since std::type_identity_t keeps `trigger` out of deduction, so
    // a lambda taking W& converts without an explicit type.
    return {[s, systemBox, trigger](const QString& press) {
                queue(s->scope, press, systemBox);
                trigger(*s);
            },
            [s] { return s->state(); }, [s] { return textsOf(s->scope); }, s};
}

// The waits return at once and the layouts load afresh; undone on leaving.
struct Quiet {
    Quiet() {
        // With the wait scale at zero, timed waits in the windows return immediately.
        platform::setWaitScale(0);
        // Clearing the layout library on both entry and exit keeps cached layouts from one scene
        // out of the next.
        report::layoutLibrary().clear();
    }
    ~Quiet() {
        platform::setWaitScale(scale);
        report::layoutLibrary().clear();
    }
    // Member initializers run before the constructor body, so this captures the previous scale
    // before it is set to zero, and the destructor restores it.
    double scale = platform::waitScale();
};

// The exam-control window on a school of three grades, one exam of the
// fourth grade stored and its time typed but not saved.
struct ExamWindow {
    Quiet quiet;
    TestHome home;
    ScriptedScope scope;
    std::unique_ptr<shell::MainForm> form;
    QPointer<exams::ExamControlWindow> w;

    explicit ExamWindow(const QStringList& rows) {
        // The date is fixed so that dates derived from today are the same on every run; the
        // destructor clears it.
        platform::Clock::setToday(QDate(2024, 7, 11));
        test::finishProfile(home);
        for (const QString grade : {"ثالث", "رابع", "خامس"})
            home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', '%1', '1', 1)")
                                         .arg(grade));
        // "grade:order:subject": the order makes the day and the period.
        for (const QString& row : rows) {
            // "رابع:2:علوم" gives order 2, so day digit 2/2+1=2 and date 1446/02/02, with the
            // period of even orders. "رابع:1:فنية" gives day 1 with the period of odd orders, so
            // rows 0 and 1 share a day.
            const QStringList f = row.split(':');
            const int order = f[1].toInt();
            home.exec("Schedual.db",
                      QString("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) "
                              "VALUES ('2', 'الأحد', '1446/02/0%1', '%2', '%3', '', '', '', "
                              "'%4', %5)")
                          .arg(order / 2 + 1)
                          .arg(f[0], f[2], order % 2 ? "الثانية" : "الأولى")
                          .arg(order));
        }
        form = std::make_unique<shell::MainForm>();
        form->formLoad();
        exams::installExamControl(*form);
        form->show();
        form->chooseMenuItem(shell::MainMenuItem::ExamControl);
        w = exams::examControlWindow();
        choose("رابع");
        // Each character of "9:00" is sent as a key press at the end of the first time cell. The
        // time is typed as a user would, but left unsaved.
        for (const QChar c : QStringLiteral("9:00")) {
            exams::parts(*w).timeCells[0]->end(false);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(exams::parts(*w).timeCells[0], &press);
        }
    }
    // The windows held by global accessors are deleted first, then the main form. Posted deferred
    // deletes are flushed so nothing from this scene is still alive when the next one starts.
    ~ExamWindow() {
        delete exams::examControlWindow();
        delete dates::calendarWindow();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::Clock::setToday(std::nullopt);
    }
    // Setting the index by code does not run the window's handler, so onGradeChosen is called
    // directly, as a user's choice would be.
    void choose(const QString& grade) {
        exams::parts(*w).gradePicker->setCurrentIndex(
            exams::parts(*w).gradePicker->findText(grade));
        w->onGradeChosen();
    }
    // The stored exam rows, in a fixed order, plus the picked grade and the first time cell. The
    // QPointer becomes null once the window is destroyed, and the state then ends with "<closed>".
    QStringList state() const {
        QStringList out = tableRows("Schedual.db", "SELECT D3, F_Order, D4, D5 FROM T1 ORDER BY "
                                                   "D3, F_Order");
        if (!w)
            return out << "<closed>";
        return out << exams::parts(*w).gradePicker->currentText()
                   << exams::parts(*w).timeCells[0]->text();
    }
};

Scene examScene(const QStringList& rows, bool systemBox, std::function<void(ExamWindow&)> trigger) {
    return sceneOf(std::make_shared<ExamWindow>(rows), systemBox, std::move(trigger));
}

// The committees window on 83 students in three grades, its committees made.
struct CommitteeWindow {
    Quiet quiet;
    TestHome home;
    ScriptedScope scope;
    std::unique_ptr<committees::CommitteeWindow> w;

    // 25 + 30 + 28 gives the 83 students, with one List row and one Com row stored.
    explicit CommitteeWindow(bool reset) {
        test::addStudents(home, "رابع", "1", 25, "1");
        test::addStudents(home, "خامس", "1", 30, "2");
        test::addStudents(home, "سادس", "1", 28, "3");
        home.exec("Schedual.db", "INSERT INTO List VALUES (1, 'A', '3', '30', 10, 12, NULL);"
                                 "INSERT INTO Com (Com, Name) VALUES ('A', 'x')");
        w = std::make_unique<committees::CommitteeWindow>();
        // Keeping the window alive on close lets state() still read its visibility and name box
        // after close().
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (reset) {
            // The committees made again and the first one renamed, not yet saved.
            scope.dialogs().answer(QStringLiteral("موافق"));
            w->onResetClicked();
            test::widgetNamed<QLineEdit>(w.get(), "nameBox0")
                ->setText(QStringLiteral("قاعة المكتبة"));
        }
        w->show();
        // Boxes shown while the window was set up are cleared, so shown() holds only the
        // question's box.
        scope.dialogs().shown.clear();
    }
    QStringList state() const {
        return tableRows("Schedual.db", "SELECT * FROM List ORDER BY ID") +
               tableRows("Schedual.db", "SELECT Com, Name FROM Com ORDER BY Com") +
               QStringList{w->isVisible() ? "shown" : "hidden",
                           test::widgetNamed<QLineEdit>(w.get(), "nameBox0")->text()};
    }
};

// The committees window opened again after its students were seated and
// one of them has left and another come: its prints ask first.
struct DriftedSeating : CommitteeWindow {
    // sink is declared before previous, so it exists when setPreviewSink installs it. The sink
    // returned as previous is put back by the destructor.
    std::shared_ptr<report::RecordingPreviewSink> sink = std::make_shared<test::TitledPreviews>();
    std::shared_ptr<report::PreviewSink> previous = report::setPreviewSink(sink);

    // Seating the students, then removing one student and adding another, leaves the stored
    // seating out of step with the class lists. A freshly opened window then asks before printing.
    DriftedSeating() : CommitteeWindow(true) {
        test::widgetNamed<QPushButton>(w.get(), "distributeButton")->click();
        home.exec("MyDatabase.db", "DELETE FROM T1 WHERE d1 = 'رابع 1 1'");
        test::addStudent(home, "رابع", "1", "26", "new");
        w = std::make_unique<committees::CommitteeWindow>();
        w->show();
        scope.dialogs().shown.clear();
    }
    ~DriftedSeating() { report::setPreviewSink(previous); }
    QStringList state() const {
        // The number of previews shown is added, so a print counts as a change of state.
        return CommitteeWindow::state() << QString::number(sink->shown.size());
    }
};

// Committee questions always use the scripted dialogs, never the system box.
Scene committeeScene(bool reset, std::function<void(committees::CommitteeWindow&)> trigger) {
    return sceneOf(std::make_shared<CommitteeWindow>(reset), false,
                   [trigger](CommitteeWindow& c) { trigger(*c.w); });
}

// The students window on two classes of the first grade and one of the
// second, with the line of "بدر" of class 1 picked.
struct StudentsWindow {
    Quiet quiet;
    TestHome home;
    ScriptedScope scope;
    std::unique_ptr<shell::MainForm> main;
    std::unique_ptr<students::ClassMaintenanceWindow> w;

    StudentsWindow() {
        home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class,order_it) VALUES "
                                 "('ابتدائي','أول','1',1), ('ابتدائي','أول','2',1), "
                                 "('ابتدائي','ثاني','1',2)");
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) VALUES "
                                   "('01','احمد','0','11','1','الابتدائي','أول','1','0'),"
                                   "('03','بدر','0','12','1','الابتدائي','أول','1','0'),"
                                   "('05','سعد','0','13','1','الابتدائي','أول','2','0'),"
                                   "('1','ثامر',NULL,'21','1','الابتدائي','ثاني','1','0')");
        main = std::make_unique<shell::MainForm>();
        main->reloadClassList();
        w = std::make_unique<students::ClassMaintenanceWindow>();
        w->formLoad();
        auto* classes = test::widgetNamed<QComboBox>(w.get(), "classPicker");
        // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so
        // the signal is emitted by hand to load class 1.
        classes->setCurrentIndex(1);
        emit classes->activated(1);
        // Selects the row whose name matches, so the delete and move actions have a student to
        // work on.
        for (int i = 0; i < static_cast<int>(w->lines().size()); ++i)
            if (w->lines()[i].name == "بدر")
                test::widgetNamed<QListWidget>(w.get(), "studentList")
                    ->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
    static QStringList state() {
        return tableRows("MyDatabase.db", "SELECT d0, d1, d6, d7 FROM T1 ORDER BY id") +
               test::classRows();
    }
};

Scene studentsScene(bool systemBox,
                    std::function<void(students::ClassMaintenanceWindow&)> trigger) {
    return sceneOf(std::make_shared<StudentsWindow>(), systemBox,
                   [trigger](StudentsWindow& s) { trigger(*s.w); });
}

// The custom labels window on two stored labels, the second one shown.
struct LabelsWindow {
    Quiet quiet;
    TestHome home;
    ScriptedScope scope;
    shell::MainForm form;

    LabelsWindow() {
        test::finishProfile(home);
        home.exec("Schedual.db", "INSERT INTO grades (kind, grade, class, order_it) VALUES "
                                 "('ابتدائي', 'أول', '1', 1)");
        test::putLabel(home, "أ", "الأول", "1", "ل1");
        test::putLabel(home, "ب", "الثاني", "2", "ل2");
        form.formLoad();
        form.show();
        // The window is reached only through its global accessor, which the destructor deletes.
        labels::openCustomLabels(nullptr);
        test::widgetNamed<QPushButton>(labels::customLabelsWindow(), "forwardButton")->click();
    }
    ~LabelsWindow() { delete labels::customLabelsWindow(); }
    static QStringList state() {
        QStringList out;
        // Only field 1 of each stored label is compared, since that is the field the save question
        // edits.
        for (const labels::CustomLabel& l : labels::readCustomLabels())
            out << l.text(1);
        return out;
    }
};

// The labels questions use the system message box.
Scene labelsScene(std::function<void(labels::CustomLabelsWindow&)> trigger) {
    return sceneOf(std::make_shared<LabelsWindow>(), true,
                   [trigger](LabelsWindow&) { trigger(*labels::customLabelsWindow()); });
}

// The main window's print desk on the school of seedSchool and what `more`
// adds, the user's desktop holding last week's export of class أول-1.
struct Desk {
    Quiet quiet;
    TestHome home;
    bool seeded;
    QTemporaryDir user;
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so the desktop export and any
    // settings stay out of the real user's files.
    test::EnvScope userHome{"HOME", user.path().toUtf8()};
    test::EnvScope config{"XDG_CONFIG_HOME", user.filePath("config").toUtf8()};
    // The bool exists only to create the Desktop folder, in declaration order, before the file
    // path below is used.
    bool desktop = QDir(user.path()).mkpath("Desktop");
    test::PrintDesk desk{home};
    ScriptedScope& scope = desk.scope_;
    QString file = user.filePath("Desktop/أول-1.xlsx");

    explicit Desk(const std::function<void(const TestHome&)>& more)
        : seeded((test::seedSchool(home), more(home), true)) {
        // Last week's export sits where the new export goes, so exporting the picked class must
        // ask before replacing it.
        test::putFile(file, "the export of last week");
        desk.pick("أول-1");
    }
    QStringList state() const {
        // The desktop file, the print jobs and the preview count together catch an overwritten
        // export, a print and a preview.
        return QStringList{test::fileBytes(file)} + desk.jobs() +
               QStringList{QString::number(desk.previews().size())};
    }
};

Scene deskScene(
    std::function<void(test::PrintDesk&)> trigger,
    std::function<void(const TestHome&)> more = [](const TestHome&) {}) {
    return sceneOf(std::make_shared<Desk>(more), false, [trigger](Desk& d) { trigger(d.desk); });
}

} // namespace

TEST(Questions, EnterEscapeAndTheWindowsCloseAnswerByWhatTheYesDoes) {
    // Every question is run with each of the three presses, on a fresh scene each time, so no
    // answer carries over to the next run.
    test::useBuiltReader();
    const std::vector<Question> questions = {
        // The import of a workbook without its mark replaces the school.
        {students::texts::kNoMarkQuestion, false,
         [] {
             struct S {
                 Quiet quiet;
                 TestHome home;
                 ScriptedScope scope;
                 test::ExitRecorder exit;
                 students::StudentsImportWindow w;
                 static QStringList state() { return test::studentRows() + test::classRows(); }
             };
             // The old school is seeded, and the workbook lacks the mark the import looks for, so
             // starting the import asks before replacing the school.
             auto s = std::make_shared<S>();
             test::seedOldSchool(s->home);
             s->w.show();
             s->w.setPath(test::fixture("students-nomark.xls"));
             return sceneOf(s, false, [](S& s) {
                 test::widgetNamed<QPushButton>(&s.w, "startImportButton")->click();
             });
         }},
        {committees::texts::kAskReset, false,
         [] { return committeeScene(false, [](auto& w) { w.onResetClicked(); }); }},
        // No only hides the panel, the edits still on it: Enter answers No.
        {committees::texts::kAskSave, false,
         [] { return committeeScene(true, [](auto& w) { w.onEditorSaveClicked(); }); }},
        {committees::texts::kAskSaveOnClose, false,
         [] { return committeeScene(true, [](auto& w) { w.close(); }); }},
        // Yes prints the seating as it stands: with three answers Enter cancels.
        {committees::texts::kDriftedReason.section('%', 0, 0), false,
         [] {
             // Sheet 1 is printed on the window whose seating has drifted.
             return sceneOf(std::make_shared<DriftedSeating>(), false,
                            [](DriftedSeating& d) { d.w->onSheetClicked(1); });
         }},
        {exams::texts::kAskSave, true,
         [] { return examScene({"رابع:0:لغتي"}, true, [](auto& e) { e.choose("ثالث"); }); }},
        {exams::texts::kAskSave, false,
         [] { return examScene({"رابع:0:لغتي"}, false, [](auto& e) { e.w->close(); }); }},
        {exams::texts::kAskDeleteDay, false,
         [] {
             // Orders 0 and 2 put the two exams on two days, so deleting row 2 asks about a whole
             // day.
             return examScene({"رابع:0:لغتي", "رابع:2:علوم"}, false,
                              [](auto& e) { e.w->onDeleteRowClicked(2); });
         }},
        {exams::texts::kAskDeletePeriod, false,
         [] {
             // Orders 0 and 1 share a day, so clicking the second period of row 0 asks about that
             // period.
             return examScene({"رابع:0:لغتي", "رابع:1:فنية"}, true,
                              [](auto& e) { e.w->onSecondPeriodClicked(0); });
         }},
        {exams::texts::kAskEraseGrade, false,
         [] {
             // Two grades are stored, so erasing the chosen grade, or all of them, has something
             // left to compare.
             return examScene({"رابع:0:لغتي", "خامس:0:علوم"}, true, [](auto& e) {
                 e.w->onDeleteOptionsClicked();
                 e.w->onEraseGradeClicked();
             });
         }},
        {exams::texts::kAskEraseAll, false,
         [] {
             return examScene({"رابع:0:لغتي", "خامس:0:علوم"}, true, [](auto& e) {
                 e.w->onDeleteOptionsClicked();
                 e.w->onEraseAllClicked();
             });
         }},
        {students::texts::kDeleteQuestion, false,
         [] {
             return studentsScene(true, [](auto& w) {
                 // The toolbar entries are labels, so they are clicked with a mouse press rather
                 // than click().
                 test::leftClick(test::widgetNamed<QLabel>(&w, "toolbarButton1"));
                 test::widgetNamed<QPushButton>(&w, "deleteStudentButton")->click();
             });
         }},
        // Yes copies, No moves: with three answers Enter cancels.
        {students::texts::kCopyQuestion1, false,
         [] {
             return studentsScene(false, [](auto& w) {
                 test::leftClick(test::widgetNamed<QLabel>(&w, "toolbarButton5"));
                 test::widgetNamed<QComboBox>(&w, "targetClassPicker")->setCurrentIndex(2);
                 test::widgetNamed<QPushButton>(&w, "moveButton")->click();
             });
         }},
        {students::texts::kRemoveClassQuestion, false,
         [] {
             return studentsScene(false, [](auto& w) {
                 test::leftClick(test::widgetNamed<QLabel>(&w, "toolbarButton4"));
                 test::widgetNamed<QComboBox>(&w, "targetClassPicker")->setCurrentIndex(1);
                 test::widgetNamed<QPushButton>(&w, "removeClassButton")->click();
             });
         }},
        // Yes keeps a civil-registry number of unusual length as typed; No
        // leaves it in its box to correct: Enter answers No.
        {students::texts::kAskCivilLength.section('%', 0, 0), false,
         [] {
             return studentsScene(false, [](auto& w) {
                 test::leftClick(test::widgetNamed<QLabel>(&w, "toolbarButton0"));
                 test::widgetNamed<QLineEdit>(&w, "addStudentField0")->setText("باسل");
                 // Five digits make the civil-registry number an unusual length, which triggers
                 // the question.
                 test::widgetNamed<QLineEdit>(&w, "addStudentField1")->setText("12345");
                 test::widgetNamed<QPushButton>(&w, "addStudentButton")->click();
             });
         }},
        {labels::texts::kSaveQuestion, true,
         [] {
             return labelsScene([](auto& w) {
                 test::widgetNamed<QLineEdit>(&w, "fieldBox1")->setText("الثاني المعدل");
                 test::widgetNamed<QPushButton>(&w, "saveButton")->click();
             });
         }},
        {labels::texts::kDeleteQuestion, false,
         [] {
             return labelsScene(
                 [](auto& w) { test::widgetNamed<QPushButton>(&w, "removeButton")->click(); });
         }},
        {"هل تريد مسح جميع بيانات الفصول", false,
         [] {
             struct S {
                 Quiet quiet;
                 TestHome home;
                 // The comma expression seeds the school during member initialization, after home
                 // and before the scope and form are built.
                 bool seeded = (test::seedSchool(home), true);
                 ScriptedScope scope;
                 test::ExitRecorder exit;
                 shell::MainForm form;
                 static QStringList state() {
                     return tableRows("MyDatabase.db", "SELECT d1 FROM T1 ORDER BY id");
                 }
             };
             auto s = std::make_shared<S>();
             // The form is loaded before the scene returns, so only the menu choice falls inside
             // the question.
             s->form.formLoad();
             return sceneOf(s, false, [](S& s) {
                 s.form.chooseMenuItem(shell::MainMenuItem::DeleteAllClasses);
             });
         }},
        // Another computer's lock on the data folder.
        {"آخر استخدام لمجلد البيانات", false,
         [] {
             struct S {
                 Quiet quiet;
                 TestHome home;
                 ScriptedScope scope;
                 test::ExitRecorder exit;
                 std::unique_ptr<shell::MainForm> form;
                 QStringList state() const {
                     return {test::fileBytes(test::lockPath(home.path()))};
                 }
             };
             auto s = std::make_shared<S>();
             test::finishProfile(s->home);
             // A lock from another host with a process that does not exist. Loading a new main
             // form meets it and asks; the state is the lock's bytes, which Enter must leave as
             // they are.
             test::putLock(s->home.path(), test::kNoSuchProcess, "office-pc");
             return sceneOf(s, false, [](S& s) {
                 s.form = std::make_unique<shell::MainForm>();
                 s.form->formLoad();
             });
         }},
        // The export of a class over last week's file on the desktop.
        {reports::kReplaceQuestion.section('%', 0, 0), false,
         [] { return deskScene([](auto& d) { d.click(16); }); }},
        // Printing every class of the school.
        {reports::kAskWholeSchool, true,
         [] {
             return deskScene([](auto& d) {
                 test::wholeSchoolCheckOf(d.form)->click();
                 d.click(2);
             });
         }},
        {reports::kAskWholeSchool, true,
         [] {
             return deskScene([](auto& d) {
                 reports::installMarkSheetMenus(d.form);
                 d.form.onPrintTabClicked(shell::PrintTab::Quran);
                 test::wholeSchoolCheckOf(d.form)->click();
                 test::leftClick(reports::quranMenu(d.form)->items.at(2));
             });
         }},
        // A whole grade of the courses system is refused, whatever the answer.
        {reports::kCoursesNoWholeGrade, false,
         [] {
             return deskScene(
                 [](auto& d) {
                     // The class of the courses system is picked, and its whole grade is asked
                     // for, which is refused whatever the answer.
                     d.pick("مقررات-1");
                     test::wholeGradeCheckOf(d.form)->click();
                     d.click(2);
                 },
                 [](const TestHome& h) {
                     test::addClass(h, "مقررات", "1", 0);
                     test::addPupil(h, {"مقررات", "1", "01", "ماجد", "", "5500000001"});
                 });
         }},
        {attendance::texts::kAskWholeSchool, true,
         [] {
             // A school day, set before the main window shows today's date:
             // on a Friday or Saturday the window would ask for a date first.
             return deskScene(
                 [](auto& d) {
                     attendance::installAttendance(d.form);
                     attendance::AttendanceWindow* w = attendance::loadAttendanceWindow();
                     w->show();
                     test::widgetNamed<QComboBox>(w, "classPicker")->setCurrentIndex(0);
                     test::widgetNamed<QPushButton>(w, "sheetButton")->click();
                     // The window is deleted and the date cleared inside the trigger, because
                     // Desk's teardown restores neither.
                     delete w;
                     platform::Clock::setToday(std::nullopt);
                 },
                 [](const TestHome&) { platform::Clock::setToday(QDate(2024, 7, 11)); });
         }},
    };
    for (const Question& q : questions) {
        for (const QString& press :
             {ScriptedDialogs::kEnter, ScriptedDialogs::kEscape, ScriptedDialogs::kWindowClose}) {
            SCOPED_TRACE(q.text.toStdString() + " " + press.toStdString());
            // A fresh scene per press, with its state taken before the question is asked.
            const Scene scene = q.scene();
            const QStringList before = scene.state();
            scene.ask(press);
            const QStringList shown = scene.shown();
            // A question that was never shown stops the test here, because there is nothing to
            // compare.
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown[0].contains(q.text)) << shown[0].toStdString();
            // Only Enter on a question whose Enter means yes may change the state. Escape and the
            // window's close must always leave it exactly as it was.
            const bool saidYes = press == ScriptedDialogs::kEnter && q.enterSaysYes;
            if (saidYes)
                EXPECT_NE(scene.state(), before);
            else
                EXPECT_EQ(scene.state(), before);
        }
    }
}
