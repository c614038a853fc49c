/*
 * Builds the mark-sheet menu's labels into the print area's tab pages and turns a click into a
 * print run. The run's load step fires the main window's LoadChosenClass command and reads the
 * shared class data's load error. Its fill step calls fillHeaders, which writes the class line
 * into that shared data and fills the print's copy of the layout. The menu is a child of the main
 * form, found again by its object name, and is installed after the name-list menu whose class load
 * and class data it uses.
 */
#include "reports/MarkSheetMenu.h"

#include "data/DataError.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "reports/MainWindowRunHost.h"
#include "reports/MarkSheetHeaders.h"
#include "reports/MarkSheetItems.h"
#include "reports/NameListMenu.h"
#include "reports/PrintMenuItem.h"
#include "reports/QuranMenu.h"
#include "shell/CurrentPrintHeader.h"
#include "shell/MainForm.h"

#include "platform/Background.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace sijill::reports {

namespace {

// The mark sheets print a whole grade of the courses system like any other.
class MarkSheetRunHost : public MainWindowRunHost {
public:
    using MainWindowRunHost::MainWindowRunHost;
    bool refusesCoursesWholeGrade() const override { return false; }
};

} // namespace

// The object name is what markSheetMenu finds the menu by; the form, as its QObject parent, owns
// and deletes it.
MarkSheetMenu::MarkSheetMenu(shell::MainForm& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("MarkSheetMenu"));
    build();
}

void MarkSheetMenu::build() {
    // Slots for indexes that markSheetItems() does not list stay nullptr, which is why
    // highlightItem checks each slot.
    items.assign(kMarkSheetItemCount, nullptr);
    for (const MarkSheetItem& item : markSheetItems())
        items[item.index] =
            menu::item(QStringLiteral("markSheetItem%1").arg(item.index), item.caption, item.top,
                       form_.printTabPage(static_cast<shell::PrintTab>(item.panel)), this);
}

bool MarkSheetMenu::eventFilter(QObject* watched, QEvent* event) {
    return menu::handleItemEvent(
               items, watched, event, [this](int i) { highlightItem(i); },
               [this](int i) { onItemClicked(i); }) ||
           QObject::eventFilter(watched, event);
}

void MarkSheetMenu::highlightItem(int index) {
    // The name-list items share the highlight, as far as this menu's indexes go.
    for (int j = 0; j < kMarkSheetItemCount; ++j) {
        if (items[j])
            platform::fillBackground(items[j], menu::back());
        if (auto* other = form_.findChild<QLabel*>(QStringLiteral("nameListItem%1").arg(j)))
            platform::fillBackground(other, menu::back());
    }
    // An index outside 0 to kMarkSheetItemCount-1, or an empty slot, only clears the highlight.
    if (index >= 0 && index < kMarkSheetItemCount && items[index])
        platform::fillBackground(items[index], menu::hover());
}

void MarkSheetMenu::onItemClicked(int index) {
    // While a run prints, a click starts no second run and changes nothing.
    if (printRunActive())
        return;
    const MarkSheetItem* item = markSheetItem(index);
    // markSheetItem gives nullptr for an index with no item, and the click then does nothing.
    if (!item)
        return;
    ClassData& data = menu::classData(form_);
    auto load = [this, &data](QString* error) {
        form_.commands().run(shell::MainCommand::LoadChosenClass);
        *error = data.loadError();
        return error->isEmpty();
    };
    auto fill = [this](report::ReportLayout* page, QString* error) {
        fillHeaders(*page);
        *error = fillError_;
        return error->isEmpty();
    };
    // The host gets no prepare step, so each layout prints as the header fill leaves it.
    MarkSheetRunHost host(form_, load, fill, item->layout, item->caption, {});
    RunInputLock lock(form_);
    lastRun_ = runPrint(host);
}

void MarkSheetMenu::fillHeaders(report::ReportLayout& page) {
    // Cleared first so that a success after a failure reports an empty error.
    fillError_.clear();
    const std::optional<ClassLine> line = markClassLineOf(form_.chosenClassKey());
    if (!line) {
        fillError_ = kBadClassNames;
        return;
    }
    ClassData& data = menu::classData(form_);
    // The header texts reach the shared class data before the fill, so they stay set even when the
    // fill throws.
    data.HeaderGradeText = line->gradeText;
    data.HeaderClassText = line->classText;
    try {
        fillMarkSheetHeader(page, shell::currentPrintHeader(), *line, data.students);
    } catch (const report::ReportError& e) {
        fillError_ = reportFailure(e.message());
    } catch (const data::DataError& e) {
        fillError_ = e.userMessage();
    }
}

void installMarkSheetMenus(shell::MainForm& form) {
    // The name-list menu comes first because it defines LoadChosenClass, which the mark-sheet load
    // step runs.
    installNameListMenu(form);
    // A second call finds the existing menu and builds no duplicate.
    if (!markSheetMenu(form))
        new MarkSheetMenu(form);
    installQuranMenu(form);
}

MarkSheetMenu* markSheetMenu(shell::MainForm& form) {
    return form.findChild<MarkSheetMenu*>(QStringLiteral("MarkSheetMenu"),
                                          Qt::FindDirectChildrenOnly);
}

} // namespace sijill::reports
