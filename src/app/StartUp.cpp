/*
 * Connects the feature windows and the print-run handling to the main window before it shows, and
 * decides whether a desktop logout may go ahead. startProgram registers the preview window, the
 * shortened-text and late-job notices and the leaving check, all against the main window's
 * followed jobs, then installs each feature's menus. The student windows are installed only after
 * the main window's formLoad succeeds. The logout handler hooks the application's commit-data
 * request and defers to sessionMayEnd.
 */
#include "app/StartUp.h"

#include "attendance/AttendanceWiring.h"
#include "committees/CommitteeWindow.h"
#include "exams/ExamsWiring.h"
#include "report/PreviewWindow.h"
#include "report/ReportOutput.h"
#include "reports/MarkSheetMenu.h"
#include "reports/NameListMenu.h"
#include "reports/PrintRun.h"
#include "shell/Ask.h"
#include "shell/MainForm.h"
#include "students/StudentsStore.h"
#include "students/StudentsWiring.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace sijill::app {

namespace {

void askBeforeSessionEnds(shell::MainForm& main) {
    // Without an application object there is no session signal to hook, so logout goes unwatched.
    if (!qGuiApp)
        return;
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager& manager) {
                         // Asked once: it requests the desktop's leave to ask.
                         const bool mayAsk = manager.allowsInteraction();
                         // A refusal (the user's answer, or the leaving check) asks the desktop to
                         // stop the logout.
                         if (!sessionMayEnd(main, mayAsk))
                             manager.cancel();
                         // allowsInteraction took the desktop's interaction lock; releasing it
                         // lets the logout go on with other programs.
                         if (mayAsk)
                             manager.release();
                     });
}

} // namespace

bool sessionMayEnd(shell::MainForm& main, bool mayAsk) {
    if (mayAsk)
        return main.mayLeave();
    reports::leaveWithoutAsking(main.followedJobs());
    return true;
}

bool startProgram(shell::MainForm& main) {
    students::provideStudentTablesToShell();
    report::installPreviewWindow(main.followedJobs());
    report::setShortenedTextsNotice([](const QString& notice) { shell::tell(notice); });
    main.followedJobs().setLateNotice([](const report::LateNews& news) {
        shell::tell(reports::lateJobsMessage(news), shell::Tone::Alarm);
    });
    main.setLeavingCheck([&main] { return reports::mayLeaveWhilePrinting(main.followedJobs()); });
    askBeforeSessionEnds(main);
    reports::installNameListMenu(main);
    attendance::installAttendance(main);
    reports::installMarkSheetMenus(main);
    exams::installExamControl(main);
    committees::installCommittees(main);
    // A false formLoad stops start-up here, so the student windows are never installed.
    if (!main.formLoad())
        return false;
    students::installStudentWindows(main);
    return true;
}

} // namespace sijill::app
