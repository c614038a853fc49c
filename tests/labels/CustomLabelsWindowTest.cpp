/*
 * Tests the custom-labels window, a record browser over the stored labels table. It has four boxes
 * (class, name, number, committee), a toolbar of clickable spots, add, cancel, save, delete and
 * print buttons, and a class picker. Controls are found by object name. The fixture seeds two
 * classes, swaps in the preview sink, zeroes the wait scale and loads and shows the main form.
 * Labels are stored with putLabel and read back with readCustomLabels to see what the window
 * wrote. Message boxes take their answers from scope.systemAnswers and are recorded in
 * scope.systemShown, while report dialogs are recorded in scope.dialogs().
 */
#include "labels/CustomLabelsWindow.h"
#include "labels/LabelsTestSupport.h"
#include "labels/Texts.h"
#include "platform/FittedLineEdit.h"
#include "platform/Twips.h"
#include "platform/Wait.h"
#include "report/LayoutLibrary.h"
#include "report/ReportOutput.h"
#include "shell/MainForm.h"
#include "shell/ShellTestSupport.h"
#include "support/FindWidget.h"
#include "support/OddNamesSchool.h"
#include "support/ScriptedDialogs.h"
#include "support/TitledPreviews.h"
#include "support/WidgetText.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace sijill;
using namespace sijill::labels;

namespace {

// The window's controls, found by their names as a user's tool finds them.
template <class T = QLabel> T* part(const CustomLabelsWindow* w, const QString& name) {
    // The default type is QLabel because the toolbar spots are labels.
    return test::widgetNamed<T>(w, name);
}
QLineEdit* box(const CustomLabelsWindow* w, int i) {
    return part<QLineEdit>(w, QStringLiteral("fieldBox%1").arg(i));
}
QLabel* toolbarSpot(const CustomLabelsWindow* w, int i) {
    return part(w, QStringLiteral("toolbarSpot%1").arg(i));
}
QPushButton* button(const CustomLabelsWindow* w, const char* name) {
    return part<QPushButton>(w, QString::fromLatin1(name));
}
QComboBox* classPicker(const CustomLabelsWindow* w) {
    return part<QComboBox>(w, QStringLiteral("classPicker"));
}

class CustomLabelsWindowTest : public ::testing::Test {
protected:
    // The two seeded classes, 'أول 1' and 'ثاني 2', are what the window's class picker offers.
    void SetUp() override {
        test::finishProfile(home);
        home.exec("Schedual.db", "INSERT INTO grades (kind, grade, class, order_it) VALUES "
                                 "('ابتدائي', 'أول', '1', 1), ('ابتدائي', 'ثاني', '2', 2)");
        previousSink_ = report::setPreviewSink(previews);
        previousScale_ = platform::waitScale();
        platform::setWaitScale(0);
        report::layoutLibrary().clear();
        ASSERT_TRUE(form.formLoad());
        form.show();
    }

    // A window left open by a test is closed and deleted, so the next test opens a new one.
    void TearDown() override {
        if (CustomLabelsWindow* w = customLabelsWindow()) {
            w->close();
            delete w;
        }
        report::setPreviewSink(previousSink_);
        platform::setWaitScale(previousScale_);
    }

    // returnTo is the window hidden while the labels window is open and shown again when it
    // closes.
    CustomLabelsWindow* open(QWidget* returnTo = nullptr) {
        openCustomLabels(returnTo);
        return customLabelsWindow();
    }

    void put(const QString& cls, const QString& name, const QString& number,
             const QString& committee) {
        test::putLabel(home, cls, name, number, committee);
    }

    static QStringList boxes(const CustomLabelsWindow* w) {
        QStringList t;
        for (int i = 0; i < 4; ++i)
            t << box(w, i)->text();
        return t;
    }

    // texts.value(i) yields an empty string for a missing entry, so a short list clears the
    // remaining boxes.
    static void type(CustomLabelsWindow* w, const QStringList& texts) {
        for (int i = 0; i < 4; ++i)
            box(w, i)->setText(texts.value(i));
    }

    QStringList systemTexts() const {
        QStringList t;
        for (const auto& m : scope.systemShown)
            t << m.text;
        return t;
    }

    test::TestHome home;
    test::ScriptedScope scope;
    shell::MainForm form;
    std::shared_ptr<report::RecordingPreviewSink> previews =
        std::make_shared<test::TitledPreviews>();

private:
    std::shared_ptr<report::PreviewSink> previousSink_;
    double previousScale_ = 1;
};

} // namespace

// Opening disables the main form and moves the main form's class picker to its last item. The
// window shows the first stored row even when that class is not in its picker. activated is
// emitted by hand because setCurrentIndex does not emit it, and activated is what copies the
// picked class into the class box.
TEST_F(CustomLabelsWindowTest, OpensOnTheFirstRowWithTheClassesToPick) {
    put("خامس 3", "أحمد", "1", "لجنة 1");
    put("خامس 3", "سعد", "2", "لجنة 2");
    CustomLabelsWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), texts::kWindowCaption);
    ASSERT_EQ(classPicker(w)->count(), 2);
    EXPECT_EQ(classPicker(w)->itemText(0), "أول 1");
    EXPECT_EQ(classPicker(w)->itemText(1), "ثاني 2");
    EXPECT_EQ(test::widgetNamed<QComboBox>(&form, "classPicker")->currentIndex(),
              test::widgetNamed<QComboBox>(&form, "classPicker")->count() - 1);
    // The class box shows the row, not the picker's first class.
    EXPECT_EQ(boxes(w), QStringList({"خامس 3", "أحمد", "1", "لجنة 1"}));
    EXPECT_EQ(w->currentId(), w->rows().front().id);
    EXPECT_FALSE(w->adding());
    EXPECT_TRUE(scope.systemShown.empty());

    classPicker(w)->setCurrentIndex(1);
    emit classPicker(w)->activated(1);
    EXPECT_EQ(box(w, 0)->text(), "ثاني 2");
}

// An empty table opens in adding mode and reports kNoData under the title "سجل". Browsing with
// spots 0, 1, 5 and 6 changes nothing, and no row is current.
TEST_F(CustomLabelsWindowTest, AnEmptyTableOpensForAdding) {
    CustomLabelsWindow* w = open();
    EXPECT_TRUE(w->adding());
    EXPECT_EQ(boxes(w), QStringList({"", "", "", ""}));
    ASSERT_EQ(scope.systemShown.size(), 1u);
    EXPECT_EQ(scope.systemShown[0].text, texts::kNoData);
    EXPECT_EQ(scope.systemShown[0].title, "سجل");
    for (int spot : {0, 1, 5, 6})
        w->onToolbarSpotClicked(spot);
    EXPECT_EQ(boxes(w), QStringList({"", "", "", ""}));
    EXPECT_EQ(w->currentId(), 0);
}

// Spot 0 is previous, 1 next, 5 first and 6 last. Previous on the first row and next on the last
// row stay put.
TEST_F(CustomLabelsWindowTest, BrowsingStopsAtBothEnds) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", QString(), "ل2"); // a Null number shows an empty box
    put("ج", "الثالث", "3", "ل3");
    CustomLabelsWindow* w = open();
    test::leftClick(toolbarSpot(w, 0)); // previous on the first row
    EXPECT_EQ(box(w, 1)->text(), "الأول");
    test::leftClick(toolbarSpot(w, 1));
    EXPECT_EQ(boxes(w), QStringList({"ب", "الثاني", "", "ل2"}));
    test::leftClick(toolbarSpot(w, 1));
    test::leftClick(toolbarSpot(w, 1));
    EXPECT_EQ(box(w, 1)->text(), "الثالث");
    test::leftClick(toolbarSpot(w, 5));
    EXPECT_EQ(box(w, 1)->text(), "الأول");
    test::leftClick(toolbarSpot(w, 6));
    EXPECT_EQ(box(w, 1)->text(), "الثالث");
    EXPECT_EQ(w->currentId(), w->rows().back().id);
}

// stored keeps the ids in table order, so stored[0] is the first row.
TEST_F(CustomLabelsWindowTest, AddCancelAndDeleteActOnTheRecordShown) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", "2", "ل2");
    put("ج", "الثالث", "3", "ل3");
    const std::vector<CustomLabel> stored = readCustomLabels();
    auto texts = [](const std::vector<CustomLabel>& rows) {
        QStringList t;
        for (const CustomLabel& r : rows)
            t << r.text(0) + "|" + r.text(1) + "|" + r.text(2) + "|" + r.text(3);
        return t;
    };
    CustomLabelsWindow* w = open();

    // Add starts a new record: nothing stored is current while it is shown.
    test::leftClick(toolbarSpot(w, 2));
    EXPECT_TRUE(w->adding());
    EXPECT_EQ(w->currentId(), 0);
    // Cancel goes back to the record shown before: the first one.
    test::leftClick(part(w, "cancelAddButton"));
    EXPECT_FALSE(w->adding());
    EXPECT_EQ(boxes(w), QStringList({"أ", "الأول", "1", "ل1"}));
    EXPECT_EQ(w->currentId(), stored[0].id);

    // Cancelling an add and saving writes the record shown, nothing else.
    box(w, 3)->setText("ل9");
    scope.systemAnswers = {QMessageBox::Ok};
    button(w, "saveButton")->click();
    EXPECT_EQ(texts(readCustomLabels()),
              QStringList({"أ|الأول|1|ل9", "ب|الثاني|2|ل2", "ج|الثالث|3|ل3"}));

    // On the last row: add, cancel, the last row again.
    w->onToolbarSpotClicked(6);
    button(w, "addButton")->click();
    type(w, {"د", "الرابع", "4", "ل4"});
    w->onCancelAddClicked();
    EXPECT_EQ(boxes(w), QStringList({"ج", "الثالث", "3", "ل3"}));

    // Deleting while the new record is shown drops the new record only.
    button(w, "addButton")->click();
    scope.systemShown.clear();
    button(w, "removeButton")->click();
    EXPECT_TRUE(scope.systemShown.empty());
    EXPECT_FALSE(w->adding());
    EXPECT_EQ(readCustomLabels().size(), 3u);
    EXPECT_EQ(boxes(w), QStringList({"ج", "الثالث", "3", "ل3"}));
}

// Saving with empty boxes is refused with kIncomplete. The stored nulls stay null, and the first
// row's number is not copied into them.
TEST_F(CustomLabelsWindowTest, AnEmptyColumnShowsEmptyAndIsNeverFilledFromAnotherRow) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", QString(), QString());
    CustomLabelsWindow* w = open();
    button(w, "forwardButton")->click();
    EXPECT_EQ(boxes(w), QStringList({"ب", "الثاني", "", ""}));
    // Saving the row as shown stores nothing from the first row: the empty
    // boxes are refused and the row keeps its empty columns.
    scope.systemAnswers = {QMessageBox::Ok};
    button(w, "saveButton")->click();
    EXPECT_EQ(systemTexts(), QStringList({texts::kIncomplete}));
    const std::vector<CustomLabel> rows = readCustomLabels();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[1].fields[2]);
    EXPECT_FALSE(rows[1].fields[3]);
    EXPECT_EQ(rows[0].text(2), "1");
}

// An empty committee box blocks storing and keeps the window in adding mode. Once every box is
// filled, texts with quotes are stored exactly as typed and kAdded is reported. The new row
// becomes current, so a delete answered Yes removes that row.
TEST_F(CustomLabelsWindowTest, StoringNeedsEveryBoxAndKeepsTheTextAsTyped) {
    put("أ", "الأول", "1", "ل1");
    CustomLabelsWindow* w = open();
    button(w, "addButton")->click();
    type(w, {"أول 1", "O'Neil", "7", ""});
    test::leftClick(part<QFrame>(w, "storeNewPanel"));
    EXPECT_EQ(systemTexts(), QStringList({texts::kIncomplete}));
    EXPECT_TRUE(w->adding());
    EXPECT_EQ(readCustomLabels().size(), 1u);

    box(w, 3)->setText("لجنة 'ب'");
    test::leftClick(part<QFrame>(w, "storeNewPanel"));
    const std::vector<CustomLabel> rows = readCustomLabels();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text(1), "O'Neil");
    EXPECT_EQ(rows[1].text(3), "لجنة 'ب'");
    EXPECT_EQ(systemTexts().last(), texts::kAdded);
    EXPECT_FALSE(w->adding());
    EXPECT_EQ(boxes(w), QStringList({"أول 1", "O'Neil", "7", "لجنة 'ب'"}));

    // The stored row is the shown one: a delete removes it, not the first.
    EXPECT_EQ(w->currentId(), rows[1].id);
    scope.systemAnswers.push_back(QMessageBox::Yes);
    button(w, "removeButton")->click();
    ASSERT_EQ(readCustomLabels().size(), 1u);
    EXPECT_EQ(readCustomLabels()[0].text(1), "الأول");
}

// Two identical rows check that save writes by id and not by content. Answering Cancel, or
// dismissing the question (NoButton), leaves the row unchanged. The question is kSaveQuestion,
// titled "-" with Ok and Cancel. Toolbar spot 4 saves like the save button does.
TEST_F(CustomLabelsWindowTest, SavingAsksAndWritesOnlyTheShownRow) {
    put("أ", "سعد", "1", "ل1");
    put("أ", "سعد", "1", "ل1");
    CustomLabelsWindow* w = open();
    button(w, "forwardButton")->click();
    box(w, 1)->setText("سعد 'الثاني'");

    scope.systemAnswers = {QMessageBox::Cancel, QMessageBox::NoButton};
    button(w, "saveButton")->click();
    button(w, "saveButton")->click();
    EXPECT_EQ(readCustomLabels()[1].text(1), "سعد");
    ASSERT_EQ(scope.systemShown.size(), 2u);
    EXPECT_EQ(scope.systemShown[0].text, texts::kSaveQuestion);
    EXPECT_EQ(scope.systemShown[0].title, "-");
    EXPECT_EQ(scope.systemShown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);

    scope.systemAnswers = {QMessageBox::Ok};
    test::leftClick(toolbarSpot(w, 4));
    const std::vector<CustomLabel> rows = readCustomLabels();
    EXPECT_EQ(rows[0].text(1), "سعد");
    EXPECT_EQ(rows[1].text(1), "سعد 'الثاني'");
    EXPECT_EQ(systemTexts().last(), texts::kSaved);

    // An empty box is refused before anything is asked.
    scope.systemShown.clear();
    box(w, 2)->clear();
    button(w, "saveButton")->click();
    EXPECT_EQ(systemTexts(), QStringList({texts::kIncomplete}));
}

// When the shown row has been deleted from the database, saving reports kIncomplete and does not
// create it again.
TEST_F(CustomLabelsWindowTest, SavingARowDeletedMeanwhileIsReportedNotSucceeded) {
    put("أ", "سعد", "1", "ل1");
    CustomLabelsWindow* w = open();
    home.exec("Labels.db", "DELETE FROM T1");
    scope.systemAnswers = {QMessageBox::Ok};
    button(w, "saveButton")->click();
    EXPECT_EQ(systemTexts().last(), texts::kIncomplete);
    EXPECT_TRUE(readCustomLabels().empty());
}

// Spot 3 asks the delete question like the remove button does. Neither No nor dismissal deletes.
// The question starts with kDeleteQuestion, ends with the shown name, and offers Yes and No.
TEST_F(CustomLabelsWindowTest, DeletingAsksAndOnlyYesDeletes) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", "2", "ل2");
    CustomLabelsWindow* w = open();
    button(w, "forwardButton")->click();
    scope.systemAnswers = {QMessageBox::No, QMessageBox::NoButton};
    test::leftClick(toolbarSpot(w, 3));
    button(w, "removeButton")->click();
    EXPECT_EQ(readCustomLabels().size(), 2u);
    ASSERT_EQ(scope.systemShown.size(), 2u);
    EXPECT_TRUE(scope.systemShown[0].text.startsWith(texts::kDeleteQuestion));
    EXPECT_TRUE(scope.systemShown[0].text.endsWith("الثاني"));
    EXPECT_EQ(scope.systemShown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box(w, 1)->text(), "الثاني");

    // After Yes the remaining row is shown and becomes current.
    scope.systemAnswers = {QMessageBox::Yes};
    button(w, "removeButton")->click();
    const std::vector<CustomLabel> rows = readCustomLabels();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(1), "الأول");
    EXPECT_EQ(boxes(w), QStringList({"أ", "الأول", "1", "ل1"}));
    EXPECT_EQ(w->currentId(), rows[0].id);
}

// Scale 1 makes the waits real. A refused delete returns within 150 ms, while an accepted one
// waits about 200 ms before reloading, checked as at least 195 ms and under 2 s.
TEST_F(CustomLabelsWindowTest, DeletingWaitsAFifthOfASecondBeforeReloading) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", "2", "ل2");
    CustomLabelsWindow* w = open();
    platform::setWaitScale(1);
    scope.systemAnswers = {QMessageBox::No};
    QElapsedTimer refused;
    refused.start();
    button(w, "removeButton")->click();
    EXPECT_LT(refused.elapsed(), 150);

    scope.systemAnswers = {QMessageBox::Yes};
    QElapsedTimer timer;
    timer.start();
    button(w, "removeButton")->click();
    EXPECT_GE(timer.elapsed(), 195);
    EXPECT_LT(timer.elapsed(), 2000);
}

// Deleting the only row fills every box with "-" and leaves no row current.
TEST_F(CustomLabelsWindowTest, DeletingTheLastRowLeavesDashes) {
    put("أ", "الأول", "1", "ل1");
    CustomLabelsWindow* w = open();
    scope.systemAnswers = {QMessageBox::Yes};
    button(w, "removeButton")->click();
    EXPECT_TRUE(readCustomLabels().empty());
    EXPECT_EQ(boxes(w), QStringList({"-", "-", "-", "-"}));
    EXPECT_EQ(w->currentId(), 0);

    // Nothing is shown, so nothing is asked and nothing deleted.
    put("ب", "الثاني", "2", "ل2");
    scope.systemShown.clear();
    box(w, 1)->setText("x");
    CustomLabelsWindow* same = w;
    button(same, "removeButton")->click();
    EXPECT_TRUE(scope.systemShown.empty());
    EXPECT_EQ(readCustomLabels().size(), 1u);
    // The view was reopened and now shows the row stored meanwhile.
    EXPECT_EQ(box(w, 1)->text(), "الثاني");
}

// The warning uses the kMsgTitle title and kSaveBeforePrint text ending in "\r".
TEST_F(CustomLabelsWindowTest, PrintingAnEmptyTableWarnsAndShowsNothing) {
    CustomLabelsWindow* w = open();
    test::leftClick(part(w, "printButton"));
    ASSERT_EQ(scope.dialogs().shown.size(), 1u);
    EXPECT_EQ(scope.dialogs().shown[0].title, texts::kMsgTitle);
    EXPECT_EQ(scope.dialogs().shown[0].text, texts::kSaveBeforePrint + "\r");
    EXPECT_TRUE(previews->shown.empty());
}

// Printing reads the stored rows afresh. With three rows the second report row holds الثالث on the
// right (Text7) and an empty left label (Text2). Once the fourth row is stored it fills that left
// slot, and there is still no third report row.
TEST_F(CustomLabelsWindowTest, PrintingTakesTheStoredRowsAfresh) {
    put("أ", "الأول", "1", "ل1");
    put("ب", "الثاني", "2", "ل2");
    put("ج", "الثالث", "3", "ل3");
    CustomLabelsWindow* w = open();
    button(w, "addButton")->click();
    type(w, {"د", "الرابع", "4", "ل4"});
    w->onPrintClicked(); // the row being typed is not stored, so not printed
    ASSERT_EQ(previews->shown.size(), 1u);
    const report::LaidOutReport& first = previews->shown[0];
    ASSERT_EQ(first.pages.size(), 1u);
    EXPECT_NE(first.pages[0].findControl("Text7", 1), nullptr);
    EXPECT_EQ(first.pages[0].findControl("Text7", 1)->text, "الثالث");
    EXPECT_EQ(first.pages[0].findControl("Text2", 1)->text, "");

    w->onStoreNewClicked();
    w->onPrintClicked();
    ASSERT_EQ(previews->shown.size(), 2u);
    EXPECT_EQ(previews->shown[1].pages[0].findControl("Text2", 1)->text, "الرابع");
    EXPECT_EQ(previews->shown[1].pages[0].findControl("Text7", 2), nullptr);
}

// Closing shows the window that opened it and leaves the main form disabled. The window is deleted
// through a deferred delete, after which customLabelsWindow() returns null.
TEST_F(CustomLabelsWindowTest, ClosingShowsTheOpeningWindowAndKeepsTheMainOneDisabled) {
    QWidget exams;
    CustomLabelsWindow* w = open(&exams);
    EXPECT_FALSE(exams.isVisible());
    test::leftClick(part(w, "closeButton"));
    EXPECT_TRUE(exams.isVisible());
    EXPECT_FALSE(form.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(customLabelsWindow(), nullptr);
    exams.hide();
}

// Without an opening window, closing enables the main form again.
TEST_F(CustomLabelsWindowTest, ClosingWithoutAnOpeningWindowGivesTheMainWindowBack) {
    CustomLabelsWindow* w = open();
    EXPECT_FALSE(form.isEnabled());
    w->close();
    EXPECT_TRUE(form.isEnabled());
}

// A missing Labels.db gives an error message other than kNoData, and the window opens in adding
// mode. Storing reports kIncomplete and stays in adding mode. Printing shows one more message and
// no preview. The database file is not created again.
TEST_F(CustomLabelsWindowTest, AMissingDatabaseIsReportedWithoutACrash) {
    ASSERT_TRUE(QFile::remove(home.database("Labels.db")));
    CustomLabelsWindow* w = open();
    ASSERT_EQ(scope.systemShown.size(), 1u);
    EXPECT_NE(scope.systemShown[0].text, texts::kNoData);
    EXPECT_FALSE(scope.systemShown[0].text.isEmpty());
    EXPECT_TRUE(w->adding());

    type(w, {"أ", "ب", "ج", "د"});
    w->onStoreNewClicked();
    EXPECT_EQ(systemTexts().last(), texts::kIncomplete);
    EXPECT_TRUE(w->adding());
    const std::size_t before = scope.systemShown.size();
    w->onPrintClicked();
    EXPECT_EQ(scope.systemShown.size(), before + 1);
    EXPECT_TRUE(previews->shown.empty());
    EXPECT_FALSE(QFile::exists(home.database("Labels.db")));
}

// Entering a spot moves spotMarker so that its x is the spot's right edge minus twips(210).
TEST_F(CustomLabelsWindowTest, TheMarkerFollowsTheMouseOverTheToolbar) {
    CustomLabelsWindow* w = open();
    for (int i : {3, 0, 6}) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(toolbarSpot(w, i), &enter);
        const QRect spot = toolbarSpot(w, i)->geometry();
        EXPECT_EQ(part<QFrame>(w, "spotMarker")->x(),
                  spot.x() + spot.width() - platform::twips(210))
            << i;
    }
}

// The class picker names each class of a school whose names hold the
// program's separators, and labels keep such texts exactly.
TEST(CustomLabelsWindowOddNames, ClassesAndLabelsKeepTheirTexts) {
    // The school's class names hold the separators |, %, :, - and &. The stored label's texts must
    // come back unchanged in the picker and in the boxes.
    test::TestHome home;
    test::ScriptedScope scope;
    test::finishProfile(home);
    test::seedOddNamesSchool(home);
    test::putLabel(home, "أول 1:ب", "ماجد %1 %", "2", "لجنة <1> & 'ب'");
    shell::MainForm form;
    ASSERT_TRUE(form.formLoad());
    openCustomLabels(nullptr);
    CustomLabelsWindow* w = customLabelsWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(test::comboItems(classPicker(w)),
              QStringList({"أول %1 & <ج>", "أول 1", "أول 1-أ", "أول 1:ب", "ثاني  2|\"د\" "}));
    QStringList shown;
    for (int i = 0; i < 4; ++i)
        shown << box(w, i)->text();
    EXPECT_EQ(shown, QStringList({"أول 1:ب", "ماجد %1 %", "2", "لجنة <1> & 'ب'"}));

    // A new label takes the class picked at index 2. Its name and committee hold "|" and "%1", and
    // they are stored as typed without changing the first row.
    button(w, "addButton")->click();
    classPicker(w)->setCurrentIndex(2);
    emit classPicker(w)->activated(2);
    box(w, 1)->setText("علي|حسن");
    box(w, 2)->setText("1");
    box(w, 3)->setText("%1");
    w->onStoreNewClicked();
    const std::vector<CustomLabel> rows = readCustomLabels();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(3), "لجنة <1> & 'ب'");
    EXPECT_EQ(QStringList({rows[1].text(0), rows[1].text(1), rows[1].text(2), rows[1].text(3)}),
              QStringList({"أول 1-أ", "علي|حسن", "1", "%1"}));
    w->close();
    delete w;
}

// A committee too long for its box is drawn shortened whether or not the box
// holds the focus, and whole once the user types in it.
TEST_F(CustomLabelsWindowTest, AFocusedBoxDrawsItsTextAsAnUnfocusedOne) {
    // shownText shortens the text with a trailing ellipsis (U+2026) while unfocused. Focus by Tab
    // or for another reason keeps it shortened. The test is skipped when the platform gives no
    // focus. Pressing End shows the whole text, and moving focus away shortens it again.
    CustomLabelsWindow* w = open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    auto* committee = dynamic_cast<platform::FittedLineEdit*>(box(w, 3));
    ASSERT_NE(committee, nullptr);
    const QString text = QStringLiteral("لجنة الصف الأول المتوسط الفصل الثالث المسائي 01");
    committee->setText(text);
    const QString unfocused = committee->shownText();
    EXPECT_TRUE(unfocused.endsWith(QChar(0x2026))) << unfocused.toStdString();
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
        box(w, 1)->setFocus();
        committee->setFocus(reason);
        QCoreApplication::processEvents();
        if (!committee->hasFocus())
            GTEST_SKIP() << "the platform gives no window the focus";
        EXPECT_EQ(committee->shownText(), unfocused) << reason;
    }
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(committee, &end);
    EXPECT_EQ(committee->shownText(), text);
    box(w, 1)->setFocus();
    EXPECT_EQ(committee->shownText(), unfocused);
}
