/*
 * Drives ClassMaintenanceWindow through its named widgets against a fresh TestHome, with every
 * message box scripted. The fixture seeds three classes and seven students with traps: a student
 * of أول 11 that must never count as class 1, a copy of بدر in أول 2 with dashes and no stage,
 * numbers out of order, and a one-digit number. Each test opens a panel through a toolbar area,
 * fills boxes and clicks, then checks the T1 rows, the pickers, the list lines and the boxes
 * shown. dialogs() records the program's own boxes and takes scripted answers, while systemShown
 * and systemAnswers do the same for system message boxes.
 */
#include "students/ClassMaintenanceWindow.h"
#include "StudentsTestSupport.h"
#include "data/DataError.h"
#include "platform/AppState.h"
#include "shell/MainForm.h"
#include "shell/SchoolInfoFile.h"
#include "shell/ShellTestSupport.h"
#include "support/FindWidget.h"
#include "support/KeyStrokes.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::students;
using sijill::test::ScriptedDialogs;
using sijill::test::ScriptedScope;
using sijill::test::tableRows;
using sijill::test::TestHome;

namespace {

// Returns the list's texts top to bottom; each line reads number, civil-registry number, name and
// phone, separated by " | ".
QStringList listed(const ClassMaintenanceWindow& w) {
    const auto* list = test::widgetNamed<QListWidget>(&w, "studentList");
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Rows of T1 as "d0|d1|d2|d3|d4|d5|d6|d7", in id order.
QStringList rows() {
    // Rows come in insertion order, so index 3 is بدر of أول 1 and index 5 is his copy in أول 2.
    return tableRows("MyDatabase.db", "SELECT d0,d1,d2,d3,d4,d5,d6,d7 FROM T1 ORDER BY id");
}

// Class أول 1 numbered 01, 03, 03, 07; a student of أول 11 that must never
// be taken for class 1; a copy of "بدر" in أول 2; one student in ثاني 1.
class ClassMaintenance : public ::testing::Test {
protected:
    void SetUp() override {
        home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class,order_it) VALUES "
                                 "('ابتدائي','أول','1',1), ('ابتدائي','أول','2',1), "
                                 "('ابتدائي','ثاني','1',2)");
        // Ids follow this order: دايم, جابر, احمد, بدر, حادي عشر, the copy of بدر, ثامر. The copy
        // has "-" fields, an empty stage and a NULL d8, and ثامر has a NULL phone.
        home.exec("MyDatabase.db", "INSERT INTO T1 (d0,d1,d2,d3,d4,d5,d6,d7,d8) VALUES "
                                   "('07','دايم','0','14','1','الابتدائي','أول','1','0'),"
                                   "('03','جابر','0','13','1','الابتدائي','أول','1','0'),"
                                   "('01','احمد','0','11','1','الابتدائي','أول','1','0'),"
                                   "('03','بدر','0','12','1','الابتدائي','أول','1','0'),"
                                   "('01','حادي عشر','0','99','1','الابتدائي','أول','11','0'),"
                                   "('05','بدر','-','12','-','','أول','2',NULL),"
                                   "('1','ثامر',NULL,'21','1','الابتدائي','ثاني','1','0')");
        main = std::make_unique<shell::MainForm>();
        // The window fills its pickers from the main window's class list, so that list is reloaded
        // first.
        main->reloadClassList();
        w = std::make_unique<ClassMaintenanceWindow>();
        w->formLoad();
    }

    // Makes a line of the list current (and the only one selected).
    void pick(const QString& name, const QString& civil) {
        // Matches on name and civil number together, since بدر appears twice, and uses the index
        // in w->lines() as the list row.
        for (int i = 0; i < static_cast<int>(w->lines().size()); ++i) {
            if (w->lines()[i].name == name && w->lines()[i].civil == civil) {
                studentList()->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
                return;
            }
        }
        ADD_FAILURE() << "no line " << name.toStdString();
    }
    void show(int combo4Index) {
        combo("classPicker")->setCurrentIndex(combo4Index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // window's handling of a user's pick; index 0 is all students.
        emit combo("classPicker")->activated(combo4Index);
    }

    // The window's controls, found by name as a user's tool finds them.
    QListWidget* studentList() { return test::widgetNamed<QListWidget>(w.get(), "studentList"); }
    QComboBox* combo(const char* name) { return test::widgetNamed<QComboBox>(w.get(), name); }
    QLineEdit* field(const QString& name) { return test::widgetNamed<QLineEdit>(w.get(), name); }
    QPushButton* button(const char* name) { return test::widgetNamed<QPushButton>(w.get(), name); }
    QWidget* panel(const char* name) { return test::widgetNamed<QWidget>(w.get(), name); }
    // A click on a toolbar area.
    void tool(int area) {
        // Toolbar areas are labels, so a mouse press stands in for a click. Area 0 adds a student,
        // 1 deletes, 2 edits, 3 adds a class, 4 removes one and 5 moves.
        test::leftClick(
            test::widgetNamed<QLabel>(w.get(), QStringLiteral("toolbarButton%1").arg(area)));
    }

    TestHome home;
    ScriptedScope scope;
    std::unique_ptr<shell::MainForm> main;
    std::unique_ptr<ClassMaintenanceWindow> w;
};

} // namespace

// Before any pick, all seven students are listed. The main window's picker names classes as
// grade-class, with its last class chosen.
TEST_F(ClassMaintenance, OpeningFillsTheSelectorsAndListsTheSchool) {
    EXPECT_EQ(test::comboItems(combo("classPicker")),
              QStringList({"جميع الطلاب", ":أول:1", ":أول:2", ":ثاني:1"}));
    EXPECT_EQ(test::comboItems(combo("targetClassPicker")),
              QStringList({":أول:1", ":أول:2", ":ثاني:1"}));
    EXPECT_EQ(test::classPickerOf(*main)->currentText(), "ثاني-1");
    EXPECT_EQ(studentList()->count(), 7);
    EXPECT_EQ(w->windowTitle(), "توزيع الطلاب");
    // The window sits 120 pixels right of the main window and has the same height.
    EXPECT_EQ(w->x(), main->x() + 120);
    EXPECT_EQ(w->height(), main->height());
}

TEST_F(ClassMaintenance, ListingMatchesGradeAndClassExactly) {
    // Class 1 lists its four students in number order; neither حادي عشر of class 11 nor the copy
    // in class 2 matches.
    show(1);
    EXPECT_EQ(listed(*w), QStringList({"01 | 11 | احمد | 0", "03 | 12 | بدر | 0",
                                       "03 | 13 | جابر | 0", "07 | 14 | دايم | 0"}));
    show(3); // a number of one digit is shown with two; no phone shows nothing
    EXPECT_EQ(listed(*w), QStringList({"01 | 21 | ثامر | "}));
    // With a stage in the item, the stage must be contained in d5.
    combo("classPicker")->addItem("الابتدائي:أول:2");
    // The copy in أول 2 has an empty stage, which does not contain الابتدائي, so the added item
    // lists nobody.
    show(4);
    EXPECT_TRUE(listed(*w).isEmpty());
    test::widgetNamed<QCheckBox>(w.get(), "busyCheck")->setChecked(true);
    show(1);
    EXPECT_TRUE(listed(*w).isEmpty()); // busy: nothing listed
}

TEST_F(ClassMaintenance, RenumberTouchesOnlyTheListedRows) {
    show(1);
    // The four listed rows get 01 to 04 in list order, and one system message reports it.
    button("renumberButton")->click();
    EXPECT_EQ(listed(*w), QStringList({"01 | 11 | احمد | 0", "02 | 12 | بدر | 0",
                                       "03 | 13 | جابر | 0", "04 | 14 | دايم | 0"}));
    ASSERT_EQ(scope.systemShown.size(), 1u);
    EXPECT_EQ(scope.systemShown[0].text, "تم تعديل البيانات");
    // The copy of بدر in class 2 keeps its number.
    EXPECT_EQ(rows()[5], "05|بدر|-|12|-||أول|2");

    // Renumbering with all students shown is refused and leaves every row as it was.
    show(0);
    const QStringList before = rows();
    button("renumberButton")->click();
    EXPECT_EQ(scope.systemShown.back().text, "لا يمكنك إعادة الترقيم لكل المدرسة");
    EXPECT_EQ(rows(), before);
}

TEST_F(ClassMaintenance, AddPutsTheStudentInTheChosenClassAndRenumbers) {
    // Opening the add panel chooses the first class in the class picker and gives the panel the
    // target picker's items.
    tool(0);
    EXPECT_TRUE(panel("addStudentPanel")->isVisibleTo(w.get()));
    EXPECT_EQ(test::comboItems(combo("addStudentClassPicker")),
              test::comboItems(combo("targetClassPicker")));
    EXPECT_EQ(combo("classPicker")->currentIndex(), 1);
    // Boxes 0 to 3 take the name, civil number, number and phone.
    field("addStudentField0")->setText("باسل");
    field("addStudentField1")->setText("15");
    field("addStudentField2")->setText("2");
    field("addStudentField3")->setText("0555");
    scope.dialogs().answer("نعم"); // a civil-registry number of two digits, kept
    button("addStudentButton")->click();
    // The add reports itself and then the renumbering that follows, which puts the new student
    // second.
    ASSERT_EQ(scope.systemShown.size(), 2u);
    EXPECT_EQ(scope.systemShown[0].text, "تمت الإضافة");
    EXPECT_EQ(scope.systemShown[1].text, "تم تعديل البيانات");
    // An added row stores "-" in d4 and an empty stage, unlike the seeded rows.
    EXPECT_EQ(rows().last(), "02|باسل|0555|15|-||أول|1");
    EXPECT_EQ(listed(*w),
              QStringList({"01 | 11 | احمد | 0", "02 | 15 | باسل | 0555", "03 | 12 | بدر | 0",
                           "04 | 13 | جابر | 0", "05 | 14 | دايم | 0"}));
    // A name or civil-registry number of blanks only is refused with a word.
    const QStringList before = rows();
    field("addStudentField0")->setText("   ");
    button("addStudentButton")->click();
    EXPECT_EQ(scope.dialogs().shown.back().text, "اكتب اسم الطالب قبل حفظه.");
    field("addStudentField0")->setText("باسل");
    field("addStudentField1")->setText(" ");
    button("addStudentButton")->click();
    EXPECT_EQ(scope.dialogs().shown.back().text, "اكتب رقم السجل المدني للطالب قبل حفظه.");
    // Neither refusal reached the system boxes or the table.
    EXPECT_EQ(scope.systemShown.size(), 2u);
    EXPECT_EQ(rows(), before);
    // Arabic-Indic digits of a civil-registry number are stored Latin; the
    // name keeps its own digits as typed.
    field("addStudentField0")->setText("باسل ٢");
    field("addStudentField1")->setText("١٦");
    scope.dialogs().answer("نعم");
    button("addStudentButton")->click();
    // The name keeps ٢ while the civil number is stored as 16, and renumbering gives the new
    // student 03.
    EXPECT_EQ(rows().last(), "03|باسل ٢|0555|16|-||أول|1");
}

TEST_F(ClassMaintenance, EditWritesTheRowItWasOpenedOn) {
    show(1);
    pick("بدر", "12");
    // Area 2 opens the edit panel filled from the picked row: box 3 holds the number, 4 the name,
    // 5 the civil number and 6 the phone.
    tool(2);
    ASSERT_TRUE(panel("editPanel")->isVisibleTo(w.get()));
    EXPECT_EQ(field("editField3")->text(), "03");
    EXPECT_EQ(field("editField5")->text(), "12");
    field("editField3")->setText("8");
    field("editField4")->setText("بدر محمد");
    field("editField6")->setText("0500");
    button("saveEditButton")->click();
    // The number 8 is stored and shown padded as 08, and only row 3 changes.
    EXPECT_EQ(field("editField3")->text(), "08");
    const QStringList r = rows();
    EXPECT_EQ(r[3], "08|بدر محمد|0500|12|1|الابتدائي|أول|1");
    EXPECT_EQ(r[5], "05|بدر|-|12|-||أول|2"); // the copy is another row
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(scope.dialogs().shown[0].text, " تم تعديل البيانات ");
    // The class pick and the list of four stay after the save.
    EXPECT_EQ(combo("classPicker")->currentIndex(), 1);
    EXPECT_EQ(studentList()->count(), 4);

    // Clicking a line closes the edit panel.
    emit studentList()->itemClicked(studentList()->currentItem());
    EXPECT_FALSE(panel("editPanel")->isVisibleTo(w.get()));
}

// By keys alone: a toolbar area opens its panel, Tab stays inside the open
// panel, and Escape closes the panel on top before the window, asking first
// about edits typed in the edit panel.
TEST_F(ClassMaintenance, ByKeysAPanelKeepsTabAndEscapeClosesItBeforeTheWindow) {
    // Key handling needs the window active; where the platform activates no window the test is
    // skipped rather than failed.
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != w.get())
        GTEST_SKIP() << "the platform activates no window";
    using test::key;
    auto focus = [] { return QApplication::focusWidget(); };
    QWidget* addClass = test::widgetNamed<QLabel>(w.get(), "toolbarButton3");
    addClass->setFocus(Qt::TabFocusReason);
    // The focused toolbar area is expected to show a frame.
    EXPECT_TRUE(test::framed(addClass));
    key(w.get(), Qt::Key_Return);
    ASSERT_TRUE(panel("addClassPanel")->isVisible());
    for (int i = 0; i < 6; ++i) {
        // Six Tab presses never take focus out of the open panel.
        EXPECT_TRUE(panel("addClassPanel")->isAncestorOf(focus())) << i;
        key(w.get(), Qt::Key_Tab);
    }
    key(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel("addClassPanel")->isVisible());
    EXPECT_TRUE(w->isVisible());
    // Closing the panel gives focus back to the area that opened it.
    EXPECT_EQ(focus(), addClass);

    show(1);
    pick("بدر", "12");
    test::widgetNamed<QLabel>(w.get(), "toolbarButton2")->setFocus(Qt::TabFocusReason);
    key(w.get(), Qt::Key_Space);
    ASSERT_TRUE(panel("editPanel")->isVisible());
    field("editField4")->setText("بدر محمد");
    // With a typed edit, Escape asks first. Cancel keeps the panel open, and No then closes it
    // without saving, so row 3 still holds the old name.
    scope.dialogs().answer("إلغاء");
    key(w.get(), Qt::Key_Escape);
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_TRUE(panel("editPanel")->isVisible());
    scope.dialogs().answer("لا");
    key(w.get(), Qt::Key_Escape);
    EXPECT_EQ(scope.dialogs().shown.size(), 2u);
    EXPECT_FALSE(panel("editPanel")->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows()[3], "03|بدر|0|12|1|الابتدائي|أول|1");
    // With no panel open, Escape closes the window and asks nothing.
    key(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scope.dialogs().shown.size(), 2u);
}

// The edit panel open on a student who is then deleted must not write over
// the row that takes his place, nor report an edit that saved nothing.
TEST_F(ClassMaintenance, EditOfADeletedStudentWritesNothing) {
    show(3);
    pick("ثامر", "21");
    tool(2);
    // The delete panel is opened while the edit panel still holds ثامر.
    tool(1);
    scope.systemAnswers.push_back(QMessageBox::Yes);
    button("deleteStudentButton")->click();
    EXPECT_FALSE(panel("editPanel")->isVisibleTo(w.get()));

    // A new student may be given the deleted row's identity.
    tool(0);
    field("addStudentField0")->setText("باسل");
    // This add asks no question because the civil number has ten digits.
    field("addStudentField1")->setText("1000000015");
    button("addStudentButton")->click();
    const QStringList before = rows();
    ASSERT_TRUE(before.last().contains("باسل"));
    button("saveEditButton")->click();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(scope.dialogs().shown.empty());

    // Editing an id that does not exist throws DataError rather than changing nothing without a
    // word.
    EXPECT_THROW(editStudent(9999, "01", "x", "1", "0"), data::DataError);
}

TEST_F(ClassMaintenance, DeleteOnlyOnYesAndOnlyThatRow) {
    show(1);
    pick("بدر", "12");
    tool(1);
    // The delete panel disables the list and captions the student with a blank on each side.
    EXPECT_FALSE(studentList()->isEnabled());
    EXPECT_EQ(test::widgetNamed<QLabel>(w.get(), "panelCaption14")->text(), " بدر ");
    const QStringList before = rows();
    // No, and a box closed without a button, both keep the row. Each still shows the question, so
    // the Yes pass shows boxes 2 and 3.
    for (auto answer : {QMessageBox::No, QMessageBox::NoButton}) {
        scope.systemAnswers.push_back(answer);
        button("deleteStudentButton")->click();
        EXPECT_EQ(rows(), before);
    }
    scope.systemAnswers.push_back(QMessageBox::Yes);
    button("deleteStudentButton")->click();
    ASSERT_EQ(scope.systemShown.size(), 4u);
    EXPECT_EQ(scope.systemShown[2].text, " هل تريد حذف  بيانات الطالب  بدر ");
    EXPECT_EQ(scope.systemShown[3].text, " تم حذف بيانات   بدر ");
    const QStringList after = rows();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_TRUE(after.contains("05|بدر|-|12|-||أول|2"));
    EXPECT_EQ(studentList()->count(), 3);
    // The panel named a student who has gone: it closes and gives the list back.
    EXPECT_FALSE(panel("deletePanel")->isVisibleTo(w.get()));
    EXPECT_TRUE(studentList()->isEnabled());

    // Without a chosen student the toolbar's student buttons say so and open nothing.
    studentList()->setCurrentRow(-1);
    studentList()->clearSelection();
    // Areas 1, 2 and 5 need a chosen student: each says so, three boxes in all, and opens no
    // panel.
    for (const int area : {1, 2, 5}) {
        tool(area);
        ASSERT_FALSE(scope.dialogs().shown.empty()) << area;
        EXPECT_EQ(scope.dialogs().shown.back().text, "اختر طالباً من القائمة أولاً");
    }
    EXPECT_EQ(scope.dialogs().shown.size(), 3u);
    for (const char* name : {"deletePanel", "editPanel", "movePanel"})
        EXPECT_FALSE(panel(name)->isVisibleTo(w.get())) << name;
}

TEST_F(ClassMaintenance, MoveAndCopyGoOnlyOnAnAnswer) {
    show(1);
    pick("بدر", "12");
    tool(5);
    EXPECT_TRUE(button("moveButton")->isVisibleTo(w.get()));
    EXPECT_FALSE(button("removeClassButton")->isVisibleTo(w.get()));
    combo("targetClassPicker")->setCurrentIndex(2); // :ثاني:1
    const QStringList before = rows();

    // Closing the question box moves nothing and keeps the move panel open.
    scope.dialogs().answer(ScriptedDialogs::kClose);
    button("moveButton")->click();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(panel("movePanel")->isVisibleTo(w.get()));
    const auto& q = scope.dialogs().shown.back();
    EXPECT_EQ(q.mode, 3);
    EXPECT_EQ(q.style, 1);
    EXPECT_EQ(q.text, "بدر\r\n"
                      "هل تريد عمل نسخة إضافية من بيانات الطالب?\r\n \r\n"
                      "اختيار (نعم) يعني ابقاء بيانات الطالب في فصله وعمل نسخة إضافية\r\n"
                      "اختيار (لا) يعني نقل الطال إلى الفصل الجديد ");

    // Yes adds a copy in ثاني 1 with the original's number, civil number and stage, but "-" in d2
    // and d4, and leaves the original where it was.
    scope.dialogs().answer("نعم"); // copy
    button("moveButton")->click();
    QStringList r = rows();
    EXPECT_EQ(r.size(), before.size() + 1);
    EXPECT_EQ(r.last(), "03|بدر|-|12|-|الابتدائي|ثاني|1"); // the copy keeps the stage
    EXPECT_EQ(scope.systemShown.back().text, "تم نقل الطلاب");
    // The copied students are no longer chosen: the panel closes, the list is back.
    EXPECT_FALSE(panel("movePanel")->isVisibleTo(w.get()));
    EXPECT_TRUE(studentList()->isEnabled());

    pick("بدر", "12");
    tool(5);
    combo("targetClassPicker")->setCurrentIndex(2);
    // No changes the class of row 3 in place and leaves the other بدر in أول 2.
    scope.dialogs().answer("لا"); // move
    button("moveButton")->click();
    r = rows();
    EXPECT_EQ(r[3], "03|بدر|0|12|1|الابتدائي|ثاني|1"); // the move keeps the stage
    EXPECT_EQ(r[5], "05|بدر|-|12|-||أول|2");           // the copy in class 2 stays
    EXPECT_FALSE(panel("movePanel")->isVisibleTo(w.get()));
    EXPECT_TRUE(studentList()->isEnabled());

    show(1);
    pick("احمد", "11");
    tool(5);
    combo("targetClassPicker")->setCurrentIndex(2); // :ثاني:1
    // Cancel moves nothing but still closes the panel and enables the list.
    scope.dialogs().answer("إلغاء");
    const QStringList beforeCancel = rows();
    button("moveButton")->click();
    EXPECT_EQ(rows(), beforeCancel);
    EXPECT_FALSE(panel("movePanel")->isVisibleTo(w.get()));
    EXPECT_TRUE(studentList()->isEnabled());
}

// ClassCounts follows every change of students: أول-1, أول-2, ثاني-1.
TEST_F(ClassMaintenance, EveryStudentChangeCollectsTheClassCountsAgain) {
    // Counts follow the grades order; حادي عشر of class 11 is in none of them.
    EXPECT_EQ(appState().ClassCounts, "|4|1|1");
    tool(0); // add to :أول:1
    field("addStudentField0")->setText("باسل");
    field("addStudentField1")->setText("1000000015");
    button("addStudentButton")->click();
    EXPECT_EQ(appState().ClassCounts, "|5|1|1");

    show(1);
    pick("باسل", "1000000015");
    tool(1);
    scope.systemAnswers.push_back(QMessageBox::Yes);
    button("deleteStudentButton")->click();
    EXPECT_EQ(appState().ClassCounts, "|4|1|1");

    show(1);
    pick("احمد", "11");
    tool(5);
    combo("targetClassPicker")->setCurrentIndex(2); // :ثاني:1
    scope.dialogs().answer("لا");                   // move
    button("moveButton")->click();
    // Moving احمد takes one from أول 1 and gives it to ثاني 1.
    EXPECT_EQ(appState().ClassCounts, "|3|1|2");

    show(1);
    pick("جابر", "13");
    combo("targetClassPicker")->setCurrentIndex(1); // :أول:2
    scope.dialogs().answer("نعم");                  // copy
    button("moveButton")->click();
    // Copying جابر adds one to أول 2 and leaves أول 1 as it was.
    EXPECT_EQ(appState().ClassCounts, "|3|2|2");
}

TEST_F(ClassMaintenance, AddingAClassOnceOnly) {
    // Box 0 takes the stage, box 2 the grade and box 1 the class; the new item reads
    // stage:grade:class in both pickers.
    show(2);
    field("editField0")->setText("الابتدائي");
    field("editField2")->setText("أول");
    field("editField1")->setText("4");
    button("addClassButton")->click();
    EXPECT_EQ(test::comboItems(combo("classPicker")).last(), "الابتدائي:أول:4");
    EXPECT_EQ(test::comboItems(combo("targetClassPicker")).last(), "الابتدائي:أول:4");
    EXPECT_EQ(scope.systemShown.back().text, "تمت الإضافة");
    // Adding keeps the class picker on أول 2 and stores the class with a NULL order_it.
    EXPECT_EQ(combo("classPicker")->currentIndex(), 2);
    const QStringList g = sijill::test::classRows();
    EXPECT_EQ(g.last(), "الابتدائي|أول|4|<null>");

    // A duplicate is refused with a box containing "موجود", and neither the table nor the picker
    // grows.
    button("addClassButton")->click(); // the same class again
    EXPECT_EQ(sijill::test::classRows(), g);
    EXPECT_EQ(combo("classPicker")->count(), 5);
    ASSERT_FALSE(scope.dialogs().shown.empty());
    EXPECT_TRUE(scope.dialogs().shown.back().text.contains("موجود"));

    // Blanks only, or a separator in the grade, are refused with a word.
    const size_t messages = scope.systemShown.size();
    for (const auto& [grade, cls, said] :
         {std::tuple{"أول", "  ", "اكتب اسم الفصل قبل إضافته."},
          std::tuple{"أول-ب", "1", "لا يمكن أن يحوي الصف العلامة \":\" أو \"-\"."},
          std::tuple{" ", "5", "اكتب الصف قبل إضافة الفصل."}}) {
        field("editField2")->setText(grade);
        field("editField1")->setText(cls);
        button("addClassButton")->click();
        EXPECT_EQ(scope.dialogs().shown.back().text, said);
    }
    // The refusals show the program's boxes only, never a system message.
    EXPECT_EQ(scope.systemShown.size(), messages);
    EXPECT_EQ(sijill::test::classRows(), g);

    // Closing the window lists the new class in the main window, which every
    // print reads, and keeps the class chosen there.
    test::classPickerOf(*main)->setCurrentIndex(1);
    w->close();
    // The new أول-4 comes before ثاني-1 in the main window's picker, and أول-2 stays chosen.
    EXPECT_EQ(test::comboItems(test::classPickerOf(*main)),
              QStringList({"أول-1", "أول-2", "أول-4", "ثاني-1"}));
    EXPECT_EQ(test::classPickerOf(*main)->currentText(), "أول-2");
}

// A typed value that is not what its box wants is refused by the program's
// box naming it: nothing is stored and the text stays to be corrected. The
// add and the edit panel check the same boxes alike.
TEST_F(ClassMaintenance, TypedValuesAreRefusedNamingTheirBox) {
    // The start of each refusal message, indexed like the add boxes.
    const QString named[] = {"الاسم", "السجل المدني", "الرقم", "الهاتف"};
    const auto addBox = [&](int i) { return field(QStringLiteral("addStudentField%1").arg(i)); };
    const int editBoxes[] = {4, 5, 3, 6}; // the edit panel's box of each add box
    const auto editBox = [&](int i) {
        return field(QStringLiteral("editField%1").arg(editBoxes[i]));
    };
    // The number box refuses letters, zero, negatives, fractions and 1000. The civil number
    // refuses letters, the phone refuses letters and -1, and the name refuses digits only.
    const std::vector<std::pair<int, QString>> refused = {
        {2, "abc"}, {2, "0"},   {2, "-1"}, {2, "0.00001"}, {2, "1000"},
        {1, "abc"}, {3, "abc"}, {3, "-1"}, {0, "123"},
    };
    const QStringList valid = {"باسل", "1012345678", "7", "0555"};
    const auto fillAdd = [&] {
        tool(0);
        for (int i = 0; i < 4; ++i)
            addBox(i)->setText(valid[i]);
    };
    const QStringList before = rows();
    const std::size_t messages = scope.systemShown.size();
    const auto expectRefused = [&](const QLineEdit* box, const QString& typed, int which) {
        ASSERT_FALSE(scope.dialogs().shown.empty());
        const test::ShownBox& said = scope.dialogs().shown.back();
        EXPECT_TRUE(said.text.startsWith(named[which])) << said.text.toStdString();
        EXPECT_EQ(said.style, 1);
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(scope.systemShown.size(), messages);
    };
    for (const auto& [box, typed] : refused) {
        SCOPED_TRACE(named[box].toStdString() + " " + typed.toStdString());
        // Each value is tried in the add panel and then in the edit panel on بدر, and both must
        // refuse it the same way.
        fillAdd();
        addBox(box)->setText(typed);
        button("addStudentButton")->click();
        expectRefused(addBox(box), typed, box);
        show(1);
        pick("بدر", "12");
        tool(2);
        editBox(box)->setText(typed);
        button("saveEditButton")->click();
        expectRefused(editBox(box), typed, box);
    }

    // A civil-registry number of another length than ten digits is asked
    // about: No, Escape and a closed box store nothing; Yes stores.
    for (const QString& answer :
         {QStringLiteral("لا"), ScriptedDialogs::kEscape, ScriptedDialogs::kWindowClose}) {
        fillAdd();
        field("addStudentField1")->setText("12345");
        scope.dialogs().answer(answer);
        button("addStudentButton")->click();
        EXPECT_EQ(scope.dialogs().shown.back().mode, 5);
        EXPECT_TRUE(scope.dialogs().shown.back().text.contains("12345"));
        EXPECT_TRUE(scope.dialogs().shown.back().text.contains("السجل المدني"));
        EXPECT_EQ(rows(), before);
    }
    // The add boxes still hold the five-digit number, so Yes stores it; d1 to d3 read name, phone
    // and civil number.
    scope.dialogs().answer("نعم");
    button("addStudentButton")->click();
    EXPECT_EQ(rows().size(), before.size() + 1);
    EXPECT_EQ(rows().last().section('|', 1, 3), "باسل|0555|12345");

    // Arabic-Indic digits are digits; "-" is a phone; ten digits ask nothing.
    const std::size_t boxes = scope.dialogs().shown.size();
    fillAdd();
    field("addStudentField1")->setText("١٠١٢٣٤٥٦٧٨");
    field("addStudentField2")->setText("٧");
    field("addStudentField3")->setText("-");
    button("addStudentButton")->click();
    EXPECT_EQ(rows().last().section('|', 1, 3), "باسل|-|1012345678");
    fillAdd();
    // An empty number box is accepted without a question, making three added rows.
    field("addStudentField2")->clear();
    button("addStudentButton")->click();
    EXPECT_EQ(rows().size(), before.size() + 3);
    EXPECT_EQ(scope.dialogs().shown.size(), boxes);

    // A stored civil-registry number of two digits never blocks an edit of
    // the name; "٧" is stored as 07 and an empty number as 0.
    show(1);
    pick("بدر", "12");
    tool(2);
    field("editField4")->setText("بدر محمد");
    button("saveEditButton")->click();
    EXPECT_EQ(scope.dialogs().shown.back().text, " تم تعديل البيانات ");
    // Only the success box appeared, so the stored two-digit civil number raised no question.
    EXPECT_EQ(scope.dialogs().shown.size(), boxes + 1);
    field("editField3")->setText("٧");
    field("editField6")->setText("-");
    button("saveEditButton")->click();
    EXPECT_EQ(field("editField3")->text(), "07");
    EXPECT_EQ(rows()[3], "07|بدر محمد|-|12|1|الابتدائي|أول|1");
    field("editField3")->clear();
    button("saveEditButton")->click();
    EXPECT_EQ(rows()[3], "0|بدر محمد|-|12|1|الابتدائي|أول|1");

    // A class added by hand is a number from 1 to 99, or "*"; one already
    // listed is refused as before.
    const QStringList classes = sijill::test::classRows();
    const QStringList items = test::comboItems(combo("classPicker"));
    field("editField0")->setText("الابتدائي");
    field("editField2")->setText("أول");
    // "1" is refused too, since أول 1 exists. Each refusal names the class box, keeps the text and
    // changes neither the table nor the picker.
    for (const QString cls : {"-1", "0", "abc", "0.00001", "100", "1"}) {
        SCOPED_TRACE(cls.toStdString());
        field("editField1")->setText(cls);
        button("addClassButton")->click();
        EXPECT_TRUE(scope.dialogs().shown.back().text.contains("الفصل"));
        EXPECT_EQ(scope.dialogs().shown.back().style, 1);
        EXPECT_EQ(field("editField1")->text(), cls);
        EXPECT_EQ(sijill::test::classRows(), classes);
        EXPECT_EQ(test::comboItems(combo("classPicker")), items);
    }
    for (const QString cls : {"*", "5"}) {
        field("editField1")->setText(cls);
        button("addClassButton")->click();
        // Both "*" and 5 are stored with a NULL order_it and reported as added.
        EXPECT_EQ(sijill::test::classRows().last(), "الابتدائي|أول|" + cls + "|<null>");
        EXPECT_EQ(scope.systemShown.back().text, "تمت الإضافة");
    }
}

TEST_F(ClassMaintenance, RemovingAClassOnOkOnlyRewritesTheIniFile) {
    const QString ini = shell::schoolInfoPath();
    // The first line, trailing blank included, must survive the rewrite; the old class line must
    // not.
    ASSERT_FALSE(shell::writeSchoolInfoLines(ini, {"مدرسة النور ", ":قديم:1"}));
    tool(4);
    EXPECT_TRUE(button("removeClassButton")->isVisibleTo(w.get()));
    EXPECT_FALSE(studentList()->isEnabled());
    combo("targetClassPicker")->setCurrentIndex(1); // :أول:2

    // Cancel and a closed box keep the class in the picker and in the table.
    for (const QString& answer : {QStringLiteral("إلغاء"), ScriptedDialogs::kClose}) {
        scope.dialogs().answer(answer);
        button("removeClassButton")->click();
        EXPECT_EQ(combo("targetClassPicker")->count(), 3);
        EXPECT_EQ(sijill::test::classRows().size(), 3);
    }
    EXPECT_EQ(scope.dialogs().shown.back().text, " سيتم حذف جميع الطلاب الذين في :أول:2");
    scope.dialogs().answer("موافق");
    button("removeClassButton")->click();
    // OK takes the class out of both pickers and out of grades, and deletes the copy of بدر that
    // sat in أول 2. The file is rewritten as the kept first line and the remaining classes.
    EXPECT_EQ(test::comboItems(combo("classPicker")),
              QStringList({"جميع الطلاب", ":أول:1", ":ثاني:1"}));
    EXPECT_EQ(test::comboItems(combo("targetClassPicker")), QStringList({":أول:1", ":ثاني:1"}));
    EXPECT_EQ(sijill::test::classRows(), QStringList({"ابتدائي|أول|1|1", "ابتدائي|ثاني|1|2"}));
    EXPECT_FALSE(panel("movePanel")->isVisibleTo(w.get()));
    EXPECT_TRUE(studentList()->isEnabled());
    for (const QString& r : rows())
        EXPECT_FALSE(r.endsWith("|أول|2")) << r.toStdString();
    EXPECT_EQ(rows().size(), 6);
    EXPECT_EQ(shell::readSchoolInfoLines(ini), QStringList({"مدرسة النور ", ":أول:1", ":ثاني:1"}));
    QFile raw(ini);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The raw bytes end in the last class line, encoded, and CR LF.
    EXPECT_TRUE(bytes.endsWith(":\xCB\xC7\xE4\xED:1\r\n")) << bytes.toHex().toStdString();
    EXPECT_EQ(test::comboItems(test::classPickerOf(*main)), QStringList({"أول-1", "ثاني-1"}));
    EXPECT_FALSE(test::widgetNamed<QCheckBox>(w.get(), "busyCheck")->isChecked());
}

TEST_F(ClassMaintenance, RemovalRefusalsAndAMissingIniFile) {
    // With no file, removing أول 1 starts the rewritten file with the default header line.
    QFile::remove(shell::schoolInfoPath());
    combo("targetClassPicker")->setCurrentIndex(0);
    scope.dialogs().answer("موافق");
    button("removeClassButton")->click();
    EXPECT_EQ(shell::readSchoolInfoLines(shell::schoolInfoPath()),
              QStringList({"الإدارة:المدرسة:1433-1434", ":أول:2", ":ثاني:1"}));

    // A "*" class is refused as the whole-school group.
    combo("targetClassPicker")->addItem("الابتدائي:أول:*");
    combo("targetClassPicker")->setCurrentIndex(combo("targetClassPicker")->count() - 1);
    button("removeClassButton")->click();
    EXPECT_EQ(scope.dialogs().shown.back().text, " لا يمكن حذف مجموعة جميع الأسماء ");

    // With one class left, the removal is refused and the item stays.
    while (combo("targetClassPicker")->count() > 1)
        combo("targetClassPicker")->removeItem(1);
    button("removeClassButton")->click();
    EXPECT_EQ(scope.dialogs().shown.back().text, " لا يمكن حذف هذا الصف لأنه الصف الأخير ");
    EXPECT_EQ(combo("targetClassPicker")->count(), 1);
}

// With no classes, opening shows one box, returns null and leaves the main window enabled.
TEST(ClassMaintenanceMenu, EmptyClassListSaysSoAndGivesTheMainWindowBack) {
    TestHome home;
    ScriptedScope scope;
    shell::MainForm main;
    main.reloadClassList();
    ASSERT_EQ(test::classPickerOf(main)->count(), 0);
    EXPECT_EQ(openClassMaintenance(), nullptr);
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(scope.dialogs().shown[0].text, "لا يوجد بيانات للصفوف");
    EXPECT_TRUE(main.isEnabled());
    // Running pending deleteLater deletions shows that the refused window was not kept loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loadedClassMaintenance(), nullptr);

    // One class without order_it is enough to open the window, which disables the main window
    // until it closes.
    home.exec("Schedual.db", "INSERT INTO grades (kind,grade,class) VALUES ('ابتدائي','أول','1')");
    main.reloadClassList();
    ClassMaintenanceWindow* w = openClassMaintenance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_TRUE(main.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
