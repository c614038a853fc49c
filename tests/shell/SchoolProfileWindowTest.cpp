/*
 * Drives SchoolProfileWindow through MainForm start-up with every dialog scripted. Started builds
 * the scripted scope before the form, swaps in an exit handler that does nothing before formLoad,
 * and clears it on destruction. The tests cover four cases. An unfinished profile disables the
 * main window and shows the window on top until it closes. A finished profile is loaded into
 * hidden boxes. Saving writes the boxes to row 1 of MyInfo. A load or save fails on a dropped
 * table.
 */
#include "shell/SchoolProfileWindow.h"
#include "data/Connection.h"
#include "platform/ProgramExit.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/FindWidget.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::shell;
using sijill::test::ScriptedScope;
using sijill::test::TestHome;

namespace {

// Compared with ==, so the blanks at both ends are part of the expected text.
const QString kDemand = QStringLiteral(" لم يتم اكمال كتابة بيانات المدرسة ");

// Members are built in declaration order, so the scripted scope exists before MainForm and is
// destroyed after it.
struct Started {
    ScriptedScope scope;
    MainForm form;
    Started() {
        platform::setExitHandler([](int) {});
        form.formLoad();
    }
    ~Started() { platform::setExitHandler({}); }
};

// Reads row 1's nine columns in a fixed order: Admin is 0, name_3 is 7 and Gender is 8. With no
// row the list stays empty, so a size check catches a missing row.
QVariantList storedRow(const TestHome& home) {
    const auto rs = data::Connection(home.database("Schedual.db"))
                        .query("SELECT Admin, School, ThisYear, ThisSemester, Job, ThisName, "
                               "name_2, name_3, Gender FROM MyInfo WHERE id = 1");
    QVariantList row;
    for (int c = 0; c < 9 && !rs.isEmpty(); ++c)
        row << rs.value(0, c);
    return row;
}

} // namespace

TEST(SchoolProfileWindow, AnUnfinishedProfileIsDemandedAtStartUpUntilTheWindowCloses) {
    TestHome home;
    Started s;
    // Start-up shows only the demand; the profile window is then the one enabled window, and it is
    // kept on top.
    ASSERT_EQ(s.scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(s.scope.dialogs().shown[0].text, kDemand);
    EXPECT_EQ(s.scope.dialogs().shown[0].style, 1);
    SchoolProfileWindow* info = loadedSchoolProfileWindow();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(s.form.isEnabled());
    EXPECT_TRUE(info->isEnabled());
    EXPECT_EQ(info->width(), 506); // 7590 twips

    // Closing through its handler enables the main form again and unloads the window, so
    // loadedSchoolProfileWindow returns null.
    info->onCloseClicked();
    EXPECT_TRUE(s.form.isEnabled());
    EXPECT_EQ(loadedSchoolProfileWindow(), nullptr);

    // Reading the profile after the window closed loads it again, and asks again.
    EXPECT_TRUE(isUnfinished(schoolProfile().Admin));
    EXPECT_EQ(s.scope.dialogs().shown.size(), 2u);
    EXPECT_FALSE(s.form.isEnabled());
    ASSERT_TRUE(loadedSchoolProfileWindow());
    EXPECT_TRUE(loadedSchoolProfileWindow()->isVisible());

    // Escape in one of its boxes closes it as its close picture does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the first line edit found, not to the window itself.
    QCoreApplication::sendEvent(loadedSchoolProfileWindow()->findChild<QLineEdit*>(), &escape);
    EXPECT_TRUE(s.form.isEnabled());
    EXPECT_EQ(loadedSchoolProfileWindow(), nullptr);
}

TEST(SchoolProfileWindow, AFinishedProfileLoadsHiddenIntoTheBoxes) {
    TestHome home;
    // finishProfile fills the profile; the year and Gender 2 are then set so the year box and the
    // second gender option can be checked.
    sijill::test::finishProfile(home);
    home.exec("Schedual.db", "UPDATE MyInfo SET ThisYear = '1447', Gender = 2");
    Started s;
    // A finished profile raises no dialog and leaves the window loaded but hidden.
    EXPECT_TRUE(s.scope.dialogs().shown.empty());
    EXPECT_TRUE(s.form.isEnabled());
    SchoolProfileWindow* info = loadedSchoolProfileWindow();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "administrationBox")->text(),
              QStringLiteral("إدارة تعليم الرياض"));
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "schoolBox")->text(),
              QStringLiteral("مدرسة النور الابتدائية"));
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "yearBox")->text(),
              QStringLiteral("1447"));
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "semesterBox")->text(),
              QStringLiteral("الفصل الدراسي هنا"));
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "jobTitleBox")->text(),
              QStringLiteral("قائد المدرسة"));
    EXPECT_TRUE(sijill::test::widgetNamed<QRadioButton>(info, "genderOption2")->isChecked());

    // The bar item shows it and leaves the main window enabled.
    s.form.onBarItemClicked(shell::MenuBarItem::SchoolProfile);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(s.form.isEnabled());
}

TEST(SchoolProfileWindow, SavingWritesTheBoxesAndSaysSo) {
    TestHome home;
    sijill::test::finishProfile(home);
    home.exec("Schedual.db", "UPDATE MyInfo SET Gender = 5");
    Started s;
    SchoolProfileWindow* info = schoolProfileWindow();
    EXPECT_TRUE(sijill::test::widgetNamed<QRadioButton>(info, "genderOption1")
                    ->isChecked()); // an unknown gender leaves boys
    sijill::test::widgetNamed<QLineEdit>(info, "administrationBox")
        ->setText(QStringLiteral("إدارة 'جدة'"));
    sijill::test::widgetNamed<QLineEdit>(info, "secondPreparerBox")->setText(QString());
    // The success box is answered before the key press that raises it.
    s.scope.dialogs().answer("موافق");
    // On view from the bar, its button reached by Tab and pressed with Enter.
    s.form.onBarItemClicked(shell::MenuBarItem::SchoolProfile);
    sijill::test::widgetNamed<QPushButton>(info, "saveButton")->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(sijill::test::widgetNamed<QPushButton>(info, "saveButton"), &enter);
    ASSERT_EQ(s.scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(s.scope.dialogs().shown[0].text, QStringLiteral(" تم حفظ التغييرات "));
    EXPECT_EQ(s.scope.dialogs().shown[0].style, 0);
    // Index 7 holds the emptied second preparer box and index 8 the gender, where the unknown 5
    // was saved as 1.
    const QVariantList row = storedRow(home);
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[0].toString(), QStringLiteral("إدارة 'جدة'"));
    EXPECT_EQ(row[7].toString(), QString());
    EXPECT_EQ(row[8].toInt(), 1);
    EXPECT_EQ(sijill::test::widgetNamed<QLineEdit>(info, "administrationBox")->text(),
              QStringLiteral("إدارة 'جدة'")); // nothing reloaded

    sijill::test::widgetNamed<QRadioButton>(info, "genderOption2")->setChecked(true);
    // With the row deleted, the next save inserts it again from the boxes as they stand, now with
    // the second gender option checked.
    home.exec("Schedual.db", "DELETE FROM MyInfo");
    sijill::test::widgetNamed<QPushButton>(info, "saveButton")->click();
    EXPECT_EQ(storedRow(home).value(8).toInt(), 2);
    EXPECT_EQ(storedRow(home).value(0).toString(), QStringLiteral("إدارة 'جدة'"));
    info->close();
}

TEST(SchoolProfileWindow, AFailedLoadOrSaveIsToldAndTheMainWindowStaysUsable) {
    TestHome home;
    // Dropping MyInfo makes the start-up load fail.
    home.exec("Schedual.db", "DROP TABLE MyInfo");
    Started s;
    // One start-up report, and no demand for a profile that could not be read.
    ASSERT_EQ(s.scope.dialogs().shown.size(), 1u);
    EXPECT_NE(s.scope.dialogs().shown[0].text, kDemand);
    EXPECT_TRUE(s.form.isEnabled());
    SchoolProfileWindow* info = loadedSchoolProfileWindow();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isVisible());

    // The save fails too: its report is a second dialog in style 1, not the success text.
    sijill::test::widgetNamed<QPushButton>(info, "saveButton")->click();
    ASSERT_EQ(s.scope.dialogs().shown.size(), 2u);
    EXPECT_NE(s.scope.dialogs().shown[1].text, QStringLiteral(" تم حفظ التغييرات "));
    EXPECT_EQ(s.scope.dialogs().shown[1].style, 1);
}
