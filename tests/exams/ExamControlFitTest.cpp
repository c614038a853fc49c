/*
 * Fills the school database with three grades, 30 subjects, 50 teachers and 12 exam times, then
 * opens the exam window on a grade with every day, period and grid cell filled in. The tests use
 * that full window to check text fit through `misfit`, which returns an empty reason for each
 * visible widget that passes, across the editor, its panels, print panels, pick popups and the
 * single-student chooser. They also check that an overlong name in a fitted cell is elided, that
 * every popup entry can be scrolled to and picked, and that blank entries are never stored.
 */
#include "ExamControlParts.h"
#include "exams/ExamControlWindow.h"
#include "exams/ExamMinutesPrints.h"
#include "exams/ExamWindowTest.h"
#include "exams/PickPopup.h"
#include "platform/FittedLineEdit.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace sijill::exams {
namespace {

using test::misfit;

class ExamControlFit : public ExamWindowTest {
protected:
    void SetUp() override {
        ExamWindowTest::SetUp();
        for (const QString grade : {"ثالث", "رابع", "خامس مطور"})
            home.exec("Schedual.db", QString("INSERT INTO grades (kind, grade, class, order_it) "
                                             "VALUES ('ابتدائي', '%1', '1', 1)")
                                         .arg(grade));
        for (int i = 0; i < 30; ++i)
            home.exec("Schedual.db",
                      QString("INSERT INTO subjects (Title) VALUES ('مادة %1')").arg(i));
        // These counts, 30 subjects and 50 teachers, plus the 12 times below, are the exact item
        // counts the popup and database checks later expect.
        for (int i = 0; i < 50; ++i)
            home.exec("Schedual.db",
                      QString("INSERT INTO teachers_names (Title) VALUES ('معلم %1')").arg(i));
        for (int i = 0; i < 12; ++i)
            home.exec("Schedual.db",
                      QString("INSERT INTO exam_time (Title) VALUES ('%1:30')").arg(7 + i));
        ASSERT_NO_FATAL_FAILURE(openExamWindow());
        parts(*w).gradePicker->setCurrentIndex(parts(*w).gradePicker->findText("خامس مطور"));
        w->onGradeChosen();
        // Adds kExamDays - 1 days, starting at k = 1, before the next loop gives every day from 0
        // to kExamDays - 1 a period, a weekday and a date.
        for (int k = 1; k < kExamDays; ++k)
            w->onNewDayClicked();
        for (int k = 0; k < kExamDays; ++k) {
            w->onAddPeriodClicked(k);
            parts(*w).weekdayCells[k]->setText("الأربعاء");
            parts(*w).dateCells[k]->setText("1446/12/29");
        }
        for (int r = 0; r < kGridRows; ++r) {
            parts(*w).subjectCells[r]->setText("لغتي");
            parts(*w).timeCells[r]->setText("10:30");
            parts(*w).correctorCells[r]->setText("سعد");
            parts(*w).reviewerCells[r]->setText("فهد");
        }
    }

    // Every widget shown in the window checked; returns how many were.
    int checkAll(const char* where) {
        int checked = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // isVisibleTo(w) counts a widget as visible when all of its parents up to w are shown,
            // so children of hidden panels are skipped.
            if (!c->isVisibleTo(w))
                continue;
            const QString why = misfit(c);
            EXPECT_TRUE(why.isEmpty()) << where << ": " << c->objectName().toStdString() << " ("
                                       << c->metaObject()->className() << ") " << why.toStdString();
            ++checked;
        }
        return checked;
    }
};

TEST_F(ExamControlFit, EveryTextOfTheWindowAndItsPanelsFits) {
    w->reloadPickLists();
    int checked = checkAll("editor");
    w->onFoldClicked();
    checked += checkAll("menu");
    // Each panel is shown and raised only while it is checked, then hidden again, so that it is
    // not counted in the next stage.
    for (QFrame* panel :
         {parts(*w).deleteOptionsPanel, parts(*w).labelsPanelFrame, parts(*w).gradeSheetPanel}) {
        panel->show();
        panel->raise();
        checked += checkAll(panel->objectName().toLatin1().constData());
        panel->hide();
    }
    // Values 0 to 3 are cast to ExamPaper, giving one print panel per paper.
    for (int paper = 0; paper < 4; ++paper) {
        w->showPrintPanel(static_cast<ExamPaper>(paper));
        checked += checkAll("print panel");
    }
    parts(*w).gradePicker->setCurrentIndex(parts(*w).gradePicker->findText("خامس مطور"));
    w->onGradeChosen();
    for (PickList list : kPickLists) {
        w->popup(list)->show();
        checked += checkAll("popup");
        w->popup(list)->hide();
    }
    // The lower bound fails the test if few widgets were visible, since then the fit checks above
    // would pass without testing much.
    EXPECT_GT(checked, 200);

    // The single-student chooser, over the window.
    openStudentChooser(*w, dates::MinutesKind::Absence);
    SingleStudentChooser* chooser = singleStudentChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(parts(*chooser).titleBanner->property("banner").toString(), "اسم الطالب");
    for (QWidget* c : chooser->findChildren<QWidget*>()) {
        if (c->isVisibleTo(chooser)) {
            EXPECT_EQ(misfit(c), "") << c->objectName().toStdString();
        }
    }
    // The chooser's rows must stack without overlap: class picker above student picker, and
    // student picker above the next button.
    EXPECT_LT(parts(*chooser).classPicker->geometry().bottom(), parts(*chooser).studentPicker->y());
    EXPECT_LT(parts(*chooser).studentPicker->geometry().bottom(), parts(*chooser).nextButton->y());
}

// A name too long for its cell, even in the smallest font, is drawn with an
// ellipsis at its end, whole in the tooltip and whole in the cell's text.
TEST_F(ExamControlFit, ANameTooLongForItsCellEndsInAnEllipsis) {
    const ExamControlParts cells = parts(*w);
    for (const auto& [cell, name] :
         {std::pair{cells.correctorCells[0], QStringLiteral("أ. ماجد بن عبدالرحمن الشهري")},
          std::pair{cells.subjectCells[1], QStringLiteral("التربية البدنية والدفاع عن النفس")}}) {
        auto* box = dynamic_cast<platform::FittedLineEdit*>(cell);
        ASSERT_NE(box, nullptr);
        // The name is doubled so it cannot fit. The stored text and the tooltip keep it whole,
        // while shownText ends in U+2026.
        box->setText(name.repeated(2));
        EXPECT_EQ(box->text(), name.repeated(2));
        EXPECT_EQ(box->toolTip(), name.repeated(2));
        const QString shown = box->shownText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // Dropping the ellipsis and any zero-width joiners leaves a prefix of a single copy of the
        // name, which shows the cut happens inside the first copy.
        EXPECT_TRUE(name.startsWith(shown.chopped(1).remove(QChar(0x200D)))) << shown.toStdString();
        // Four characters fit in the cell, so the shown text matches the text exactly, with no
        // ellipsis.
        box->setText(name.left(4));
        EXPECT_EQ(box->shownText(), name.left(4));
    }
}

TEST_F(ExamControlFit, EveryEntryOfEveryPopupCanBePicked) {
    w->reloadPickLists();
    const ExamControlParts cells = parts(*w);
    const std::vector<std::pair<PickList, const std::vector<QLineEdit*>*>> lists = {
        {PickList::Subjects, &cells.subjectCells},
        {PickList::Teachers, &cells.correctorCells},
        {PickList::Times, &cells.timeCells}};
    for (const auto& [list, cells] : lists) {
        PickPopup* p = w->popup(list);
        ASSERT_EQ(p->itemCount(), list == PickList::Subjects   ? 30
                                  : list == PickList::Teachers ? 50
                                                               : 12);
        for (int j = 0; j < p->itemCount(); ++j) {
            SCOPED_TRACE(j);
            // With more items than rows, cells are reused: for example, teacher j = 27 goes into
            // correctorCells[27 % kGridRows].
            QLineEdit* cell = (*cells)[j % kGridRows];
            // Opens the popup for the cell by pressing and then focusing it.
            w->onCellPressed(cell);
            w->onCellFocused(cell);
            ASSERT_FALSE(p->isHidden());
            // More items than the popup shows: a scroll bar reaches the others.
            EXPECT_TRUE(parts(*p).scroll->verticalScrollBar()->isVisible());
            EXPECT_TRUE(p->rect().contains(parts(*p).scroll->verticalScrollBar()->geometry()));
            // Scrolls until item j is in view. The item's rectangle is then mapped into the
            // viewport and must lie wholly inside the visible part.
            p->showItem(j);
            QLabel* item = parts(*p).items[j];
            // The whole item lies in the part of the popup that is seen.
            const QRect seen = parts(*p).scroll->viewport()->rect();
            const QRect at(item->mapTo(parts(*p).scroll->viewport(), QPoint(0, 0)), item->size());
            EXPECT_TRUE(seen.contains(at)) << at.y() << " " << seen.height();
            EXPECT_TRUE(p->rect().contains(QRect(item->mapTo(p, QPoint(0, 0)), item->size())));
            EXPECT_TRUE(item->isVisibleTo(p));
            EXPECT_EQ(misfit(item), "");
            EXPECT_EQ(item->text(), p->itemTitle(j));
            w->onPickItemClicked(list, j);
            EXPECT_EQ(cell->text(), p->itemTitle(j));
        }
    }
}

TEST_F(ExamControlFit, ABlankEntryIsNotStored) {
    for (PickList list : kPickLists) {
        PickPopup* p = w->popup(list);
        // For each list it tries a spaces-only entry through the add button, a Return key, and
        // text that starts with a comma. None of these may change the counts or the stored
        // teachers, and none may open a system box.
        parts(*p).newItemBox->setText("   ");
        parts(*p).addButton->click();
        w->onPickTextKeyReleased(list, Qt::Key_Return);
        parts(*p).newItemBox->setText(",2");
        parts(*p).addButton->click();
    }
    EXPECT_EQ(parts(*w).subjectsPopup->itemCount(), 30);
    EXPECT_EQ(parts(*w).teachersPopup->itemCount(), 50);
    EXPECT_EQ(parts(*w).timesPopup->itemCount(), 12);
    EXPECT_EQ(loadPickList(PickList::Teachers).size(), 50u);
    EXPECT_TRUE(scope.systemShown.empty());
}

} // namespace
} // namespace sijill::exams
