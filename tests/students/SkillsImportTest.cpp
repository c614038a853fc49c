/*
 * Drives the skills import, both the importSkillsWorkbook function and SkillsImportWindow, against
 * fixture workbooks, and checks the rows left in elemn_skills of Elemn_skils.db. Each test makes
 * its own TestHome, so every test begins with an empty skills table. The tests first select the
 * reader program with useBuiltReader. The last test instead points setReaderProgram at a shell
 * wrapper that delays the built reader, and switches back to the built reader when it ends.
 */
#include "students/SkillsImport.h"
#include "StudentsTestSupport.h"
#include "students/StudentsImportWindow.h"
#include "support/FindWidget.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sijill::students;
using sijill::test::fixture;
using sijill::test::tableRows;
using sijill::test::widgetNamed;

namespace {
// All skill rows in insertion (id) order, one string per row with the five columns joined by "|",
// so tests compare whole rows and their order.
QStringList skills() {
    return tableRows("Elemn_skils.db",
                     "SELECT grade, subject, period, skill, skill_order FROM elemn_skills "
                     "ORDER BY id");
}
} // namespace

// The fixture's fifth line has an empty period; only the four lines before it are stored.
TEST(SkillsImport, AppendsTheLinesUpToTheFirstEmptyPeriod) {
    sijill::test::useBuiltReader();
    sijill::test::TestHome home;
    const SkillsOutcome out = importSkillsWorkbook(fixture("skills.xls"), "الصف");
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.added, 4);
    // The grade column takes the grade passed in, not a value from the workbook. skill_order keeps
    // a fractional value such as 4.5 as it is.
    const QStringList expected = {
        "الصف|الرياضيات|الفترة الأولى|يقرأ الأعداد|1",
        "الصف|الرياضيات|الفترة الأولى|يكتب الأعداد|2",
        "الصف|الرياضيات|   |يجمع عددين|3", // blanks are not empty
        "الصف|الرياضيات|الفترة الثانية|يطرح عددين|4.5",
    };
    EXPECT_EQ(skills(), expected);
    // A second import appends the same lines again.
    ASSERT_TRUE(importSkillsWorkbook(fixture("skills.xls"), "الثالث").ok);
    EXPECT_EQ(skills().size(), 8);
    EXPECT_TRUE(skills()[4].startsWith("الثالث|الرياضيات|"));
}

TEST(SkillsImport, RefusesWorkbooksWithoutTheReportSheet) {
    sijill::test::useBuiltReader();
    sijill::test::TestHome home;
    // A workbook without the report sheet, a truncated file and a file that holds the other Excel
    // format each give ok false with a non-empty message. The table stays empty across all three.
    for (const char* file : {"students.xls", "damaged-truncated.xls", "damaged-xlsx.xls"}) {
        const SkillsOutcome out = importSkillsWorkbook(fixture(file), "الصف");
        EXPECT_FALSE(out.ok) << file;
        EXPECT_FALSE(out.message.isEmpty()) << file;
    }
    EXPECT_TRUE(skills().isEmpty());
}

TEST(SkillsImport, WindowImportsWithTheTypedGrade) {
    sijill::test::useBuiltReader();
    sijill::test::TestHome home;
    sijill::test::ScriptedScope scope;
    SkillsImportWindow w;
    // The grade box is prefilled. The window stays above other windows.
    EXPECT_EQ(widgetNamed<QLineEdit>(&w, "gradeBox")->text(), "الصف");
    EXPECT_EQ(widgetNamed<QPushButton>(&w, "startImportButton")->text(), "ابتدائي");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.setPath(fixture("skills.xls"));
    widgetNamed<QLineEdit>(&w, "gradeBox")->setText("الرابع");
    widgetNamed<QPushButton>(&w, "startImportButton")->click();
    EXPECT_EQ(skills().size(), 4);
    EXPECT_TRUE(skills()[0].startsWith("الرابع|"));
    // A good import reports only through the status label; no dialog is shown.
    EXPECT_EQ(widgetNamed<QLabel>(&w, "statusLabel")->text(), "استخراج بيانات المدرسة");
    EXPECT_TRUE(scope.dialogs().shown.empty());

    // A file that is really HTML is refused with exactly one dialog naming HTML, and the four
    // earlier rows stay untouched.
    w.setPath(fixture("damaged-html.xls"));
    widgetNamed<QPushButton>(&w, "startImportButton")->click();
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_TRUE(scope.dialogs().shown[0].text.contains("HTML"));
    EXPECT_EQ(skills().size(), 4);
}

// The windows keep running while the reader works: a close request then is
// refused, so the window is still there when the import comes back to it.
TEST(SkillsImport, TheWindowCannotCloseWhileTheReaderRuns) {
    sijill::test::TestHome home;
    QTemporaryDir dir;
    // The wrapper sleeps one second and then execs the built reader with the same arguments, so
    // the import lasts long enough for the timer to fire during it.
    QFile script(dir.filePath("slow-reader"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 1\nexec '" SIJILL_XLS_READER_PATH "' \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setReaderProgram(script.fileName());
    sijill::test::ScriptedScope scope;
    auto* w = new SkillsImportWindow;
    // WA_DeleteOnClose would delete the window on a close that was accepted. The QPointer turns
    // null on that deletion, which makes a wrongly accepted close visible.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<SkillsImportWindow> alive(w);
    w->show();
    w->setPath(fixture("skills.xls"));
    bool refused = false;
    // The timer can only fire if the click keeps processing events while the reader runs. At 400
    // ms the reader is still sleeping, so close() should return false.
    QTimer::singleShot(400, [&] { refused = !w->close(); });
    widgetNamed<QPushButton>(w, "startImportButton")->click();
    // Flushes any deleteLater that a close may have queued, so the QPointer check below sees a
    // real deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(refused);
    EXPECT_EQ(skills().size(), 4);
    // With the import finished, close is accepted and the window deletes itself.
    EXPECT_TRUE(w->close());
    sijill::test::useBuiltReader();
}
