/*
 * Checks how ClassMaintenanceWindow keeps SchoolInfo.ini, the grades table and T1 in step when a
 * class is removed or the class list is saved. The fixture seeds three classes, one numbered with
 * an Arabic-Indic digit, and writes an earlier class-list file. It snapshots that file with the
 * class and student rows, then opens the window in remove mode. WriteFaultScope makes writes to
 * SchoolInfo.ini fail at a chosen point. A failure before the removal must leave every snapshot
 * equal and no temporary file behind, while a rename failure after the students went is reported
 * in its own words.
 */
#include "StudentsTestSupport.h"
#include "shell/MainForm.h"
#include "shell/SchoolInfoFile.h"
#include "shell/ShellTestSupport.h"
#include "students/ClassMaintenanceWindow.h"
#include "support/FileBytes.h"
#include "support/FindWidget.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetText.h"
#include "support/WriteFaultScope.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::students;
using sijill::test::classRows;
using sijill::test::ScriptedScope;
using sijill::test::studentRows;
using sijill::test::TestHome;
using sijill::test::WriteFaultScope;
using At = platform::WriteFault::At;

namespace {

// The class-list window in its remove mode over three classes, one of them
// typed with Arabic-Indic digits, and a class-list file written before.
class ClassListFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Class أول 1 gets one student, أول 2 two and ثاني ١ one; أول 2 is the class the tests
        // remove.
        home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class,order_it) VALUES "
                                 "('ابتدائي','أول','1',1), ('ابتدائي','أول','2',1), "
                                 "('ابتدائي','ثاني','١',2)");
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d3,d5,d6,d7) VALUES "
                                   "('1','أحمد','11','الابتدائي','أول','1'),"
                                   "('1','بدر','12','الابتدائي','أول','2'),"
                                   "('2','جابر','13','الابتدائي','أول','2'),"
                                   "('1','ثامر','21','الابتدائي','ثاني','١')");
        // A false result is a successful write.
        EXPECT_FALSE(shell::writeSchoolInfoLines(ini, {"مدرسة النور", ":قديم:1"}));
        oldFile = test::fileBytes(ini);
        oldClasses = classRows();
        oldStudents = studentRows();
        // The window's pickers come from the main window's class list, so that list is reloaded
        // before formLoad.
        main = std::make_unique<shell::MainForm>();
        main->reloadClassList();
        w = std::make_unique<ClassMaintenanceWindow>();
        w->formLoad();
        // Toolbar area 4 puts the window in remove mode, where removeClassButton shows.
        test::leftClick(test::widgetNamed<QLabel>(w.get(), "toolbarButton4"));
    }
    // Removes :أول:2, answering the question with OK.
    void removeSecondClass() {
        // Index 1 of the target picker is أول 2; the assert stops the test if the picker order
        // changed.
        test::widgetNamed<QComboBox>(w.get(), "targetClassPicker")->setCurrentIndex(1);
        ASSERT_EQ(test::widgetNamed<QComboBox>(w.get(), "targetClassPicker")->currentText(),
                  ":أول:2");
        scope.dialogs().answer("موافق");
        test::widgetNamed<QPushButton>(w.get(), "removeClassButton")->click();
    }
    bool tempFileLeft() const {
        // Lists the home folder with hidden files too and looks for ".tmp" in any name, so a
        // temporary file left by a failed write shows.
        return QDir(home.path()).entryList(QDir::Files | QDir::Hidden).join(' ').contains(".tmp");
    }

    TestHome home;
    ScriptedScope scope;
    const QString ini = shell::schoolInfoPath();
    QByteArray oldFile;
    QStringList oldClasses, oldStudents;
    std::unique_ptr<shell::MainForm> main;
    std::unique_ptr<ClassMaintenanceWindow> w;
};

} // namespace

TEST_F(ClassListFile, RemovalWritesArabicIndicDigitsAsLatinAndDeletes) {
    removeSecondClass();
    // The first line is kept, أول 2 is gone, and the class typed with ١ is written with a Latin 1.
    EXPECT_EQ(shell::readSchoolInfoLines(ini), QStringList({"مدرسة النور", ":أول:1", ":ثاني:1"}));
    EXPECT_EQ(classRows().size(), 2);
    EXPECT_EQ(studentRows().size(), 2);
    EXPECT_EQ(scope.dialogs().shown.size(), 1u) << "the question only";
}

TEST_F(ClassListFile, RemovalRefusesACharacterTheFileCannotHoldBeforeDeleting) {
    // Adds a class whose name has a character the code page lacks; the window is reopened and the
    // class snapshot is taken again so that class is listed.
    home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class,order_it) "
                             "VALUES ('ابتدائي','ثالث','ş',3)");
    main->reloadClassList();
    w = std::make_unique<ClassMaintenanceWindow>();
    w->formLoad();
    test::leftClick(test::widgetNamed<QLabel>(w.get(), "toolbarButton4"));
    oldClasses = classRows();
    removeSecondClass();
    const auto& shown = scope.dialogs().shown;
    ASSERT_EQ(shown.size(), 2u);
    // The refusal names both the character and its class item, and the removal's database changes
    // are not made.
    EXPECT_TRUE(shown[1].text.contains("ş"));
    EXPECT_TRUE(shown[1].text.contains(":ثالث:ş"));
    EXPECT_EQ(shown[1].style, 1);
    EXPECT_EQ(classRows(), oldClasses);
    EXPECT_EQ(studentRows(), oldStudents);
    EXPECT_EQ(test::fileBytes(ini), oldFile);
    EXPECT_EQ(test::widgetNamed<QComboBox>(w.get(), "targetClassPicker")->count(), 4)
        << "the class stays listed";
}

// A file write that fails before the removal, and a deletion of the students
// that fails after the class's row went in the same transaction, change
// nothing and say so.
TEST_F(ClassListFile, AWriteOrDeletionThatFailsBeforeTheRemovalChangesNothing) {
    // Each pass repeats the same removal, which works because a failing pass changes nothing.
    // Nowhere injects no file fault and instead adds a trigger that aborts every T1 delete, so its
    // failure comes from the student deletion. It is the last pass, so the trigger cannot affect
    // the others.
    for (const At at : {At::Write, At::Flush, At::Nowhere}) {
        WriteFaultScope fault(at, "SchoolInfo.ini");
        if (at == At::Nowhere)
            home.exec("MyDatabase.db", "CREATE TRIGGER keepStudents BEFORE DELETE ON T1 "
                                       "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        removeSecondClass();
        ASSERT_FALSE(scope.dialogs().shown.empty());
        const QString told = scope.dialogs().shown.back().text;
        EXPECT_TRUE(told.startsWith("لم يُحذف الفصل ولا طلابه")) << told.toStdString();
        // A file fault names the file by its native path; the trigger's failure names the student
        // database.
        EXPECT_TRUE(told.contains(at == At::Nowhere ? QString("MyDatabase.db")
                                                    : QDir::toNativeSeparators(ini)));
        EXPECT_EQ(classRows(), oldClasses);
        EXPECT_EQ(studentRows(), oldStudents);
        EXPECT_EQ(test::fileBytes(ini), oldFile);
        EXPECT_FALSE(tempFileLeft());
        EXPECT_EQ(test::comboItems(test::widgetNamed<QComboBox>(w.get(), "targetClassPicker")),
                  QStringList({":أول:1", ":أول:2", ":ثاني:١"}));
    }
}

TEST_F(ClassListFile, ARenameThatFailsAfterTheRemovalSaysTheFileWasNotUpdated) {
    {
        WriteFaultScope fault(At::Rename, "SchoolInfo.ini");
        removeSecondClass();
    }
    const QString told = scope.dialogs().shown.back().text;
    EXPECT_TRUE(told.startsWith("تم حذف طلاب الفصل، ولم يُحدَّث ملف قائمة الفصول"));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(ini)));
    // The class and its two students are gone while the file kept its old bytes, and the picker
    // drops the class.
    EXPECT_EQ(classRows().size(), 2);
    EXPECT_EQ(studentRows().size(), 2);
    EXPECT_EQ(test::fileBytes(ini), oldFile);
    EXPECT_FALSE(tempFileLeft());
    EXPECT_EQ(test::comboItems(test::widgetNamed<QComboBox>(w.get(), "targetClassPicker")),
              QStringList({":أول:1", ":ثاني:١"}));
}

TEST_F(ClassListFile, TheListSaveThatFailsIsToldAndKeepsTheOldFile) {
    // Each fault point gets one click and exactly one report naming the file's native path. With
    // no fault, the same button writes the header line and all three classes, with ١ written as 1.
    for (const At at : test::kFaultPoints) {
        WriteFaultScope fault(at, "SchoolInfo.ini");
        const size_t before = scope.dialogs().shown.size();
        test::widgetNamed<QPushButton>(w.get(), "saveClassListButton")->click();
        ASSERT_EQ(scope.dialogs().shown.size(), before + 1);
        EXPECT_TRUE(scope.dialogs().shown.back().text.contains(QDir::toNativeSeparators(ini)));
        EXPECT_EQ(test::fileBytes(ini), oldFile);
        EXPECT_FALSE(tempFileLeft());
    }
    test::widgetNamed<QPushButton>(w.get(), "saveClassListButton")->click();
    EXPECT_EQ(shell::readSchoolInfoLines(ini),
              QStringList({"مدرسة النور", ":أول:1", ":أول:2", ":ثاني:1"}));
}
