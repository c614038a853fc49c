/*
 * Tests the seat-numbering helpers and the exam-control labels panel that prints seat labels, name
 * lists and signature sheets. The free tests call the pure helpers seatNumberText, seatPrefix,
 * findClass, gradeNumberingStart and buildSeatRows directly. The fixture seeds the databases with
 * classes and students, builds and loads the main form, installs exam control and picks the labels
 * menu item, which yields the window and its panel. Each fixture test chooses a class, fills the
 * boxes and clicks a menu row, then reads the texts of named controls from the last report the
 * TitledPreviews sink recorded. SetUp zeroes the wait scale and swaps in the preview sink, and
 * TearDown restores both.
 */
#include "labels/SeatLabels.h"
#include "ExamControlParts.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamsWiring.h"
#include "exams/LabelsPanel.h"
#include "exams/SeatLabelsPrint.h"
#include "labels/CustomLabelsWindow.h"
#include "labels/SeatTexts.h"
#include "platform/AppState.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "reports/NameListMenu.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedDialogs.h"
#include "support/TitledPreviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace sijill::exams {
namespace {

namespace t = labels::seat_texts;
using labels::SeatSheet;

// Builds n students numbered from 1, each with a name and a second text of "10" plus its index, so
// student 2 carries "102", which the d8 checks below expect.
std::vector<labels::SeatStudent> pupils(int n) {
    std::vector<labels::SeatStudent> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("طالب %1").arg(i), QStringLiteral("10%1").arg(i)});
    return out;
}

// Numbers below 10 get a leading zero and wider ones pass through unchanged. The prefix is one
// digit taken from the grade part of the key, and it is empty for خامس. findClass returns the
// position of the item equal to the whole key, so "ثالث-10" is found at 1 and not confused with
// "ثالث-1" at 0.
TEST(SeatNumbers, PrefixNumberTextAndExactClassMatch) {
    EXPECT_EQ(labels::seatNumberText(1), "01");
    EXPECT_EQ(labels::seatNumberText(10), "10");
    EXPECT_EQ(labels::seatNumberText(100), "100");
    EXPECT_EQ(labels::seatPrefix("ثالث-1"), "3");
    EXPECT_EQ(labels::seatPrefix("الثاني-1"), "2");
    EXPECT_EQ(labels::seatPrefix("خامس-1"), "");

    const QStringList keys{"ثالث-1", "ثالث-10", "ثالث-2", "خامس-1"};
    const auto place = labels::findClass("ثالث-10", keys);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->position, 1);
    EXPECT_EQ(labels::findClass("ثالث-2", keys)->position, 2);
    EXPECT_FALSE(labels::findClass("ثالث-3", keys)); // no item merely containing it
    EXPECT_FALSE(labels::findClass("ثالث", keys));
    // A key inside a longer item is not that item.
    EXPECT_EQ(labels::findClass("مطور-1", {"ثالث مطور-1", "مطور-1"})->position, 1);
}

// The arguments are the keys, the chosen class's position, a "|"-separated count string and a
// fallback counter. For position 2 the earlier classes of ثالث are positions 0 and 1, with counts
// 2 and 1, so the start is 3. Position 0 has nothing before it, and position 3 (خامس-1) has no
// earlier class of its grade, so both give 0.
TEST(SeatNumbers, GradeNumberingCountsEarlierClassesOfTheSameGrade) {
    const QStringList keys{"ثالث-1", "ثالث-10", "ثالث-2", "خامس-1"};
    const auto none = [](const QString&, const QString&) { return 100; };
    EXPECT_EQ(labels::gradeNumberingStart(keys, 2, "|2|1|3|5", none), 3);
    EXPECT_EQ(labels::gradeNumberingStart(keys, 0, "|2|1|3|5", none), 0);
    EXPECT_EQ(labels::gradeNumberingStart(keys, 3, "|2|1|3|5", none), 0);
    // Counts missing from ClassCounts are asked of the database.
    QStringList asked;
    const auto count = [&asked](const QString& g, const QString& c) {
        asked << g + "/" + c;
        return 4;
    };
    // Only position 0 has a count in "|2", so ثالث-10 at position 1 is asked of the callback,
    // which answers 4, giving 2 + 4 = 6; that is the one question asked.
    EXPECT_EQ(labels::gradeNumberingStart(keys, 2, "|2", count), 6);
    EXPECT_EQ(asked, QStringList{"ثالث/10"});
}

// ClassLabels puts two students in each row, so five students make three rows. The seat numbers go
// in d3 and d5, the names in d1 and d2, and the second student's number text in d8. The class text
// goes in d4 and the committee in d6.
TEST(SeatRows, PairsAndSignatureLines) {
    labels::SeatRows r =
        labels::buildSeatRows(SeatSheet::ClassLabels, pupils(5), "", 0, "الفصل", "لجنة 1");
    ASSERT_EQ(r.rows.rowCount(), 3);
    EXPECT_EQ(r.rows.text(0, "d3"), "01");
    EXPECT_EQ(r.rows.text(0, "d5"), "02");
    EXPECT_EQ(r.rows.text(0, "d1"), "طالب 1");
    EXPECT_EQ(r.rows.text(0, "d2"), "طالب 2");
    EXPECT_EQ(r.rows.text(0, "d8"), "102");
    EXPECT_EQ(r.rows.text(2, "d3"), "05");
    // The fifth student sits alone: no seat number for a sixth.
    EXPECT_EQ(r.rows.text(2, "d5"), "");
    EXPECT_EQ(r.rows.text(2, "d6"), "لجنة 1");
    EXPECT_EQ(r.rows.text(2, "d4"), "الفصل");
    EXPECT_EQ(r.rows.text(2, "d2"), "");
    EXPECT_EQ(r.rows.text(2, "d8"), "");
    EXPECT_EQ(r.lastNumberText, "05");

    // Signatures give one row per student, numbered from start + 1 behind the prefix: 98 + 1 gives
    // "399", then "3100". lastNumberText keeps the bare last number, 98 + 5 = 103, without the
    // prefix.
    r = labels::buildSeatRows(SeatSheet::Signatures, pupils(5), "3", 98, "", "");
    ASSERT_EQ(r.rows.rowCount(), 5);
    EXPECT_EQ(r.rows.text(0, "d0"), "399");
    EXPECT_EQ(r.rows.text(1, "d0"), "3100");
    EXPECT_EQ(r.rows.text(4, "d1"), "طالب 5");
    EXPECT_EQ(r.rows.text(4, "d2"), "105");
    EXPECT_EQ(r.lastNumberText, "103");
}

// The program started with classes of grades ثالث and خامس (one grade name
// containing another's class key), students in some of them, an exam
// schedule for ثالث, and the exam-control window opened on its labels panel.
class SeatLabels : public ::testing::Test {
protected:
    // The wait scale is set to zero so timed waits do not slow the test. The preview sink is
    // replaced so that prints are recorded instead of shown, and the previous sink is kept for
    // TearDown.
    void SetUp() override {
        scale_ = platform::waitScale();
        platform::setWaitScale(0);
        previous_ = report::setPreviewSink(previews);
        report::layoutLibrary().clear();
        test::finishProfile(home);
        for (const char* cls : {"1", "2", "10"})
            addClass("ثالث", cls);
        addClass("خامس", "1");
        addClass("رابع", "1"); // no students
        addClass("أول", "1");
        addStudents("ثالث", "1", 2);
        addStudents("ثالث", "10", 1);
        addStudents("ثالث", "2", 3);
        addStudents("خامس", "1", 5);
        // The classes and students are seeded before the form is built and loaded.
        form = std::make_unique<shell::MainForm>();
        ASSERT_TRUE(form->formLoad());
        installExamControl(*form);
        form->show();
        // The labels menu item is what brings up the exam-control window. The window and its
        // labels panel are asserted non-null, so every test can use them.
        form->chooseMenuItem(shell::MainMenuItem::ExamControlLabels);
        window = examControlWindow();
        ASSERT_NE(window, nullptr);
        panel = labelsPanel(*window);
        ASSERT_NE(panel, nullptr);
    }
    // The custom-labels and exam-control windows are deleted before the form is reset. Deferred
    // deletes are then flushed so that no widget outlives the test. The sink and the wait scale
    // are restored last.
    void TearDown() override {
        delete labels::customLabelsWindow();
        delete examControlWindow();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report::setPreviewSink(previous_);
        platform::setWaitScale(scale_);
    }

    // Every class gets kind 'ابتدائي' and order_it 1, so order_it does not tell the classes apart.
    void addClass(const QString& grade, const QString& cls) {
        home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                         "VALUES ('ابتدائي', '%1', '%2', 1)")
                                     .arg(grade, cls));
    }
    // Students are inserted from n down to 1, so insertion order is the reverse of numbering; the
    // printed 1-to-n order comes from the code under test. After .arg(i) fills %1 and .arg(grade,
    // cls) fills %2 and %3, d1 reads "grade cls i", for example "خامس 1 3", which the label texts
    // are compared against.
    void addStudents(const QString& grade, const QString& cls, int n) {
        for (int i = n; i >= 1; --i)
            home.exec("MyDatabase.db",
                      QString("INSERT INTO T1 (d0, d1, d2, d3, d4, d5, d6, d7, d8) VALUES "
                              "('0%1', '%2 %3 %1', '0', '%3%1', '1', 'الابتدائي', '%2', '%3', '0')")
                          .arg(i)
                          .arg(grade, cls));
    }
    // The date, grade, subject and period land in D2, D3, D4 and D8. Tests add exams out of date
    // order to check the sorting.
    void addExam(const QString& grade, const QString& date, const QString& period,
                 const QString& subject) {
        home.exec("Schedual.db",
                  QString("INSERT INTO T1 (D0, D1, D2, D3, D4, D5, D6, D7, D8, F_Order) VALUES "
                          "('1', 'الأحد', '%1', '%2', '%3', '', '', '', '%4', 0)")
                      .arg(date, grade, subject, period));
    }
    // The index must be above 0, so the picker's first entry is never chosen. onClassChosen is
    // called directly rather than through a signal.
    void choose(const QString& key) {
        const int i = parts(*window).labelsClassPicker->findText(key);
        ASSERT_GT(i, 0) << key.toStdString();
        parts(*window).labelsClassPicker->setCurrentIndex(i);
        panel->onClassChosen();
    }
    // Reads the newest recorded report, so callers must first make sure one was shown.
    const report::LaidOutReport& last() const { return previews->shown.back(); }
    // Collects text items of one control over all pages in page order, matching the control name
    // without regard to case.
    QStringList texts(const QString& control) const {
        QStringList out;
        for (const auto& page : last().pages)
            for (const auto& item : page.items)
                if (item.kind == report::DrawnItem::Kind::Text &&
                    item.control.compare(control, Qt::CaseInsensitive) == 0)
                    out << item.text;
        return out;
    }

    test::TestHome home;
    test::ScriptedScope scope;
    std::shared_ptr<report::RecordingPreviewSink> previews =
        std::make_shared<test::TitledPreviews>();
    std::unique_ptr<shell::MainForm> form;
    ExamControlWindow* window = nullptr;
    LabelsPanel* panel = nullptr;

private:
    std::shared_ptr<report::PreviewSink> previous_;
    double scale_ = 1;
};

// The panel shows four menu rows, and row 3 is the signatures row. The two series boxes exclude
// each other when one is checked, but clearing one leaves the other unchanged. After rows 2 and
// then 1 are highlighted, exactly one row carries the highlight colour.
TEST_F(SeatLabels, PanelRowsAndTheNumberingBoxes) {
    EXPECT_FALSE(parts(*window).labelsPanelFrame->isHidden());
    ASSERT_EQ(parts(*window).menuRows.size(), 4u);
    EXPECT_EQ(parts(*window).menuRows[3]->text(), t::kRowSignatures);
    EXPECT_EQ(parts(*window).startNumberBox->text(), "1");
    EXPECT_EQ(parts(*window).committeeNameBox->text(), t::kCommitteeDesign);
    // No class of grade one.
    EXPECT_EQ(parts(*window).labelsClassPicker->findText("أول-1"), -1);

    parts(*window).classSeriesBox->click();
    EXPECT_TRUE(parts(*window).classSeriesBox->isChecked());
    EXPECT_FALSE(parts(*window).allSeriesBox->isChecked());
    parts(*window).allSeriesBox->click();
    EXPECT_FALSE(parts(*window).classSeriesBox->isChecked());
    parts(*window).allSeriesBox->click(); // clearing one leaves the other as it was
    EXPECT_FALSE(parts(*window).allSeriesBox->isChecked());
    EXPECT_FALSE(parts(*window).classSeriesBox->isChecked());

    panel->highlightMenuRow(2);
    panel->highlightMenuRow(1);
    int lit = 0;
    for (QLabel* row : parts(*window).menuRows)
        lit += row->palette().color(QPalette::Window) == QColor(0xA7, 0xC7, 0xEC);
    EXPECT_EQ(lit, 1);
}

// CommitteePrintMode is set to 2 on the installed print object. Clicking row 0 with no class
// chosen shows the choose-class prompt in style 1, records no preview and leaves the mode at 2.
TEST_F(SeatLabels, ThePromptRefusesPrintsButNotTheCustomLabels) {
    installSeatLabels(*form)->CommitteePrintMode = 2;
    parts(*window).committeeNameBox->setText("لجنة 4");
    panel->onMenuRowClicked(0);
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(scope.dialogs().shown[0].text, t::kChooseClass + "\r\n");
    EXPECT_EQ(scope.dialogs().shown[0].style, 1);
    EXPECT_TRUE(previews->shown.empty());
    EXPECT_EQ(seatLabelsPrint(*form)->CommitteePrintMode, 2);
    // The texts went over crossed, also for a refused print.
    EXPECT_EQ(seatLabelsPrint(*form)->texts().committee, "لجنة 4");
    EXPECT_EQ(seatLabelsPrint(*form)->texts().classText, parts(*window).labelsClassText->text());

    // Row 1 opens the custom-labels window even without a chosen class, and the main form is
    // disabled while it is open.
    panel->onMenuRowClicked(1);
    ASSERT_NE(labels::customLabelsWindow(), nullptr);
    EXPECT_TRUE(labels::customLabelsWindow()->isVisible());
    EXPECT_FALSE(form->isEnabled());
}

// Five students of خامس-1 fill three rows: the first seat of each pair goes in Text9 (01, 03, 05)
// and the second in Text10 (02, 04, empty). After the print the form's own class picker follows
// the chosen class. The numbering keeps an empty prefix, since خامس yields none, and a last number
// of 05.
TEST_F(SeatLabels, ClassLabelsInPairsWithTheOddLastSeat) {
    choose("خامس-1");
    parts(*window).committeeNameBox->setText("اللجنة الثالثة");
    parts(*window).labelsClassText->setText("الخامس أ");
    panel->onMenuRowClicked(0);
    ASSERT_EQ(previews->shown.size(), 1u);
    EXPECT_EQ(last().layoutName, "LabelP");
    EXPECT_EQ(texts("Text9"), (QStringList{"01", "03", "05"}));
    // The fifth student sits alone: no seat for a sixth who does not exist.
    EXPECT_EQ(texts("Text10"), (QStringList{"02", "04", ""}));
    EXPECT_EQ(texts("Text7"), (QStringList{"خامس 1 1", "خامس 1 3", "خامس 1 5"}));
    EXPECT_EQ(texts("Text2"), (QStringList{"خامس 1 2", "خامس 1 4", ""}));
    EXPECT_EQ(texts("Text5").last(), "اللجنة الثالثة");
    EXPECT_EQ(texts("Text4").last(), "الخامس أ");
    EXPECT_EQ(test::classPickerOf(*form)->currentText(), "خامس-1");
    EXPECT_EQ(seatLabelsPrint(*form)->numbering().prefix, "");
    EXPECT_EQ(seatLabelsPrint(*form)->numbering().lastNumber, "05");
}

// Printing names for a class with no students leaves the numbering at the 05 of the earlier print,
// and the picker moves to رابع-1.
TEST_F(SeatLabels, AClassWithoutStudentsShowsTheHeaderAndNoRows) {
    choose("خامس-1");
    panel->onMenuRowClicked(0); // the seats numbered up to 05
    previews->shown.clear();
    choose("رابع-1");
    parts(*window).labelsClassText->setText("الرابع");
    panel->onMenuRowClicked(2);
    ASSERT_EQ(previews->shown.size(), 1u);
    EXPECT_EQ(last().layoutName, "LabelNames");
    EXPECT_TRUE(texts("co1").isEmpty());
    EXPECT_EQ(texts("Class"), QStringList{"الرابع"});
    EXPECT_EQ(seatLabelsPrint(*form)->numbering().lastNumber, "05");
    EXPECT_EQ(test::classPickerOf(*form)->currentText(), "رابع-1");
}

// With start 21 and three students, the pairs (21, 22) and (23) put 21 and 23 in co1.
TEST_F(SeatLabels, StartNumberAndGradeNumbering) {
    choose("ثالث-2");
    parts(*window).startNumberBox->setText("21");
    panel->onMenuRowClicked(2);
    EXPECT_EQ(last().layoutName, "LabelNames");
    EXPECT_EQ(texts("co1"), (QStringList{"21", "23"}));
    EXPECT_EQ(texts("Place"), QStringList{t::kCommitteeDesign});

    // Continuous over the grade: ثالث-1 and ثالث-10 stand before ثالث-2 in the
    // class list and hold three students; the seats carry the grade's prefix.
    parts(*window).classSeriesBox->click();
    // Series over the grade: the two earlier classes hold 2 + 1 = 3 students, so ثالث-2 starts at
    // 04. Behind prefix "3" that gives 304, with 306 for the next pair.
    panel->onMenuRowClicked(0);
    EXPECT_EQ(texts("Text9"), (QStringList{"304", "306"}));
    EXPECT_EQ(seatLabelsPrint(*form)->numbering().prefix, "3");
    // The same without the start-up counts.
    appState().ClassCounts.clear();
    panel->onMenuRowClicked(0);
    EXPECT_EQ(texts("Text9"), (QStringList{"304", "306"}));

    // A start number that is no whole number from 1 on prints nothing.
    parts(*window).allSeriesBox->click();
    // Each bad entry, including "99999999999", which exceeds the int range, shows kBadStart and
    // adds no preview.
    for (const char* typed : {"abc", "-1", "0", "0.00001", "99999999999", ""}) {
        parts(*window).startNumberBox->setText(QString::fromUtf8(typed));
        const std::size_t before = previews->shown.size();
        panel->onMenuRowClicked(0);
        EXPECT_EQ(previews->shown.size(), before) << typed;
        EXPECT_EQ(scope.dialogs().shown.back().text, t::kBadStart) << typed;
    }
}

// Only ثالث's subjects appear, ordered by date and then by period: لغتي (03/01), رياضيات (03/02,
// الأولى), علوم (03/02, الثانية). Label8 stays empty with no fourth subject. The exam for "ثالث
// مطور" is left out although its grade name contains ثالث.
TEST_F(SeatLabels, SignatureSheetWithTheGradesSubjectsInDateOrder) {
    addExam("ثالث", "1446/03/02", "الثانية", "علوم");
    addExam("ثالث", "1446/03/01", "الأولى", "لغتي");
    addExam("ثالث", "1446/03/02", "الأولى", "رياضيات");
    addExam("ثالث مطور", "1446/02/01", "الأولى", "غريب");
    choose("ثالث-10");
    parts(*window).committeeNameBox->setText("لجنة 7");
    panel->onMenuRowClicked(3);
    ASSERT_FALSE(previews->shown.empty());
    EXPECT_EQ(last().layoutName, "ExSign");
    EXPECT_EQ(texts("Text1"), QStringList{"01"});
    EXPECT_EQ(texts("Text7"), QStringList{"ثالث 10 1"});
    EXPECT_EQ(texts("Label5").value(0), "لغتي");
    EXPECT_EQ(texts("Label6").value(0), "رياضيات");
    EXPECT_EQ(texts("Label7").value(0), "علوم");
    EXPECT_EQ(texts("Label8").value(0), "");
    EXPECT_EQ(texts("kl5").value(0), "لجنة 7");
    EXPECT_EQ(texts("Class").value(0), QString("ثالث-10") + t::kExtraOpen + t::kExtraClose);
    EXPECT_EQ(texts("kl1").value(0), t::kCountry);
    EXPECT_EQ(texts("Label2").value(0), "");

    // What a class list of another class left behind stays off the sheet.
    reports::NameListMenu* names = reports::installNameListMenu(*form);
    test::classPickerOf(*form)->setCurrentIndex(test::classPickerOf(*form)->findText("ثالث-2"));
    names->loadChosenClass();
    ASSERT_EQ(names->classData().HeaderClassText, "ثالث");
    choose("خامس-1");
    parts(*window).committeeNameBox->setText(t::kCommitteeDesign);
    panel->onMenuRowClicked(3);
    EXPECT_EQ(texts("Class").value(0), QString("خامس-1") + t::kExtraOpen + t::kExtraClose);
    EXPECT_EQ(texts("kl5").value(0), t::kCommitteeDesign);
    EXPECT_EQ(texts("Text1").size(), 5);
}

} // namespace
} // namespace sijill::exams
