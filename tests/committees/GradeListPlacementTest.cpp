/*
 * Builds a committee window over twenty committees of thirty seats each. It then checks, rectangle
 * by rectangle, that the grade picker overlaps none of the other widgets: the three grade total
 * labels, each row's name box, seat total, preview icon and three seat labels, and the scroll
 * strip.
 */
#include "committees/CommitteeWindow.h"
#include "committees/CommitteeWindowControls.h"
#include "committees/CommitteesTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace sijill;

// The grade list stands clear of every committee row, the grade totals and
// the scroll strip, however many committees the window lists.
TEST(CommitteeWindowLayout, TheGradeListCoversNoCommitteeRow) {
    test::TestHome home;
    test::ScriptedScope scope;
    test::addStudents(home, "رابع", "1", 5, "1");
    for (int i = 1; i <= 20; ++i)
        home.exec("Schedual.db",
                  QString("INSERT INTO List (ID, Name, Num) VALUES (%1, 'c%1', '30')").arg(i));
    committees::CommitteeWindow w;
    // Twenty committees must give at least twenty rows before the loops below walk every row.
    ASSERT_GE(w.rowCount(), 20);
    const QRect list = test::gradePicker(w)->geometry();
    std::vector<QWidget*> others;
    for (int k = 0; k < 3; ++k)
        others.push_back(test::gradeTotalLabel(w, k));
    for (int r = 0; r < w.rowCount(); ++r) {
        others.push_back(test::nameBox(w, r));
        others.push_back(test::seatTotalLabel(w, r));
        others.push_back(test::previewIcon(w, r));
        for (int g = 1; g <= 3; ++g)
            others.push_back(test::seatLabel(w, g, r));
    }
    for (QWidget* o : others)
        EXPECT_FALSE(list.intersects(o->geometry())) << o->objectName().toStdString();
    // The strip's top-left is taken as a point of the window and mapped into the editor panel's
    // coordinates, so the strip is compared in the panel's frame.
    const QRect strip(test::editorPanel(w)->mapFrom(&w, test::scrollStrip(w)->geometry().topLeft()),
                      test::scrollStrip(w)->size());
    EXPECT_FALSE(list.intersects(strip));
}
