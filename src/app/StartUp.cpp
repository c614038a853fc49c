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

// A desktop logout asks what the main window's close asks, where the desktop
// lets a program ask; where it does not, nothing is asked and the pages of
// every sheet whose end is not known are kept.
void askBeforeSessionEnds(shell::MainForm& main) {
    if (!qGuiApp)
        return;
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager& manager) {
                         if (!manager.allowsInteraction()) {
                             main.followedJobs().keepUnfinished();
                             return;
                         }
                         if (!main.mayLeave())
                             manager.cancel();
                         manager.release();
                     });
}

} // namespace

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
    if (!main.formLoad())
        return false;
    students::installStudentWindows(main);
    return true;
}

} // namespace sijill::app
