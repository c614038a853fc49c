/*
 * Keeps the editor's widget-free copy of one grade's exam schedule in step with its table rows.
 * Grid row r belongs to day r / 2: even rows are first periods and odd rows are second periods, so
 * a day's shown and period2 flags follow from which of its rows hold data. place() lays loaded
 * rows into the grid, removeRow() takes one out, and rowsToSave() turns the grid back into rows.
 * place() only sets flags and never clears them, so clear() comes before a fresh series of place()
 * calls.
 */
#include "exams/ScheduleGrid.h"

namespace sijill::exams {

qint64 GridRow::id() const {
    bool ok = false;
    // Only a positive whole number counts as a key. For example, " 12 " gives 12, while "ID", a
    // blank, "0" or "-3" all give 0, and rowsToSave() passes over those rows.
    const qint64 v = key.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}

void ScheduleGrid::clear() {
    for (int k = 0; k < kExamDays; ++k) {
        days[k].shown = k == 0;
        days[k].period2 = false;
        days[k].weekday.clear();
        days[k].date.clear();
    }
    for (int r = 0; r < kGridRows; ++r) {
        // Row 0 keeps whatever key it held. Every other row returns to kNoKey, so it stays out of
        // rowsToSave() until a later place() gives it a key.
        if (r > 0)
            rows[r].key = kNoKey;
        rows[r].subject.clear();
        rows[r].time.clear();
        rows[r].corrector.clear();
        rows[r].reviewer.clear();
    }
}

void ScheduleGrid::place(const ScheduleRow& row) {
    const int f = row.order;
    if (f < 0 || f >= kGridRows)
        return;
    // For example, F_Order 5 lands on day 2 as its second period and only sets period2, while
    // F_Order 4 shows day 2 and gives it its weekday and date.
    GridDay& day = days[f / 2];
    if (f % 2 == 1) {
        day.period2 = true;
    } else {
        day.shown = true;
        day.weekday = row.weekday;
        day.date = row.date;
    }
    GridRow& r = rows[f];
    r.key = QString::number(row.id);
    r.subject = row.subject;
    r.time = row.time;
    r.corrector = row.corrector;
    r.reviewer = row.reviewer;
}

int ScheduleGrid::firstHiddenDay() const {
    for (int k = 0; k < kExamDays; ++k)
        if (!days[k].shown)
            return k;
    return kExamDays;
}

bool ScheduleGrid::isLastDay(int day) const {
    // The day must be in 0..kExamDays-1; for the last day the first test keeps days[day + 1] from
    // being read.
    return day == kExamDays - 1 || !days[day + 1].shown;
}

void ScheduleGrid::removeRow(int row) {
    if (row < 0 || row >= kGridRows)
        return;
    GridDay& day = days[row / 2];
    auto empty = [this](int r) { rows[r] = GridRow(); };
    if (row % 2 == 1) {
        day.period2 = false;
        empty(row);
        return;
    }
    // Day 0's strip always stays; its first row keeps the grade's key.
    day.period2 = false;
    // A first period takes its second period with it. For example, removeRow(6) empties rows 6 and
    // 7 and hides day 3, while removeRow(0) empties only row 1.
    empty(row + 1);
    if (row == 0)
        return;
    day.shown = false;
    day.weekday.clear();
    day.date.clear();
    empty(row);
}

bool ScheduleGrid::firstDayComplete() const {
    return !days[0].weekday.isEmpty() && !days[0].date.isEmpty() && !rows[0].subject.isEmpty();
}

QStringList ScheduleGrid::sharedDates() const {
    // For example, shown days dated A, B, A, A give [A]: the second A is added, and the third
    // finds A already listed.
    QStringList seen, shared;
    for (const GridDay& day : days) {
        const QString date = day.date.trimmed();
        if (!day.shown || date.isEmpty())
            continue;
        if (seen.contains(date) && !shared.contains(date))
            shared << date;
        seen << date;
    }
    return shared;
}

std::vector<SavedRow> ScheduleGrid::rowsToSave() const {
    // Each kept row carries its grid index as its order, so place() would put it back in the same
    // slot.
    std::vector<SavedRow> out;
    for (int r = 0; r < kGridRows; ++r) {
        const qint64 id = rows[r].id();
        if (id == 0)
            continue;
        const GridDay& day = days[r / 2];
        out.push_back({id, r, day.weekday, day.date, rows[r].subject, rows[r].time,
                       rows[r].corrector, rows[r].reviewer});
    }
    return out;
}

} // namespace sijill::exams
