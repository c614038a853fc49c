/*
 * Builds the Quran-school menu labels as a child of the main form, which owns the menu and can
 * find it again by object name. Label events go through eventFilter; a click wraps the class load
 * and the item fill in lambdas and hands them, through a MainWindowRunHost, to runQuranPrint. The
 * load must come before the fill. loadClassWithHeader stores line_ and the header texts in the
 * form's ClassData, and fillItem reads them back. fillError_ carries a load failure from
 * loadClassWithHeader to the load lambda.
 */
#include "reports/QuranMenu.h"

#include "data/DataError.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "reports/ClassLoad.h"
#include "reports/MainWindowRunHost.h"
#include "reports/MarkSheetHeaders.h"
#include "reports/NameListMenu.h"
#include "reports/PrintMenuItem.h"
#include "reports/QuranItems.h"
#include "reports/QuranRun.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"
#include "shell/MainForm.h"

#include "platform/Background.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace sijill::reports {

namespace {

const QString kNoSheet1 = QStringLiteral("لا يوجد نموذج طباعة خاص بـ \"");
const QString kNoSheet2 = QStringLiteral("\"، فلا يطبع شيء");

} // namespace

// The form is the QObject parent, so the menu lives and dies with it.
QuranMenu::QuranMenu(shell::MainForm& form) : QObject(&form), form_(form) {
    // quranMenu finds the menu by this exact name, which is what keeps installQuranMenu from
    // building a second menu.
    setObjectName(QStringLiteral("QuranMenu"));
    // Sized to the full index range with nulls, so items can be indexed by item index and slot 3
    // stays null.
    items.assign(kQuranItemCount, nullptr);
    for (const QuranItem& item : quranItems())
        items[item.index] = menu::item(QStringLiteral("quranItem%1").arg(item.index), item.caption,
                                       item.top, form_.printTabPage(shell::PrintTab::Quran), this);
}

bool QuranMenu::eventFilter(QObject* watched, QEvent* event) {
    // Item events are handled first; any event they do not take goes to the base filter.
    return menu::handleItemEvent(
               items, watched, event, [this](int i) { highlightItem(i); },
               [this](int i) { onItemClicked(i); }) ||
           QObject::eventFilter(watched, event);
}

// Every label goes back to the plain background first. An index without a label, such as -1, then
// leaves nothing highlighted.
void QuranMenu::highlightItem(int index) {
    for (QLabel* label : items)
        if (label)
            platform::fillBackground(label, menu::back());
    if (index >= 0 && index < kQuranItemCount && items[index])
        platform::fillBackground(items[index], menu::hover());
}

void QuranMenu::loadClassWithHeader() {
    // Cleared first, so a successful load leaves it empty.
    fillError_.clear();
    ClassData& data = menu::classData(form_);
    // The load command reports failure only through data.loadError(), which is checked right after
    // it.
    form_.commands().run(shell::MainCommand::LoadChosenClass);
    if (!data.loadError().isEmpty()) {
        fillError_ = data.loadError();
        return;
    }
    const std::optional<ClassLine> line = quranClassLineOf(form_.chosenClassKey());
    if (!line) {
        fillError_ = kBadClassNames;
        return;
    }
    // Stored in ClassData because fillItem builds its class line from these fields, not from
    // line_.
    data.HeaderGradeText = line->gradeText;
    data.HeaderClassText = line->classText;
    line_ = *line;
}

// Callers pass only an index that has an item; onItemClicked checks this before any run starts.
bool QuranMenu::fillItem(int index, report::ReportLayout& page, QString* error) {
    const QuranItem* item = quranItem(index);
    ClassData& data = menu::classData(form_);
    try {
        const shell::PrintHeader school = shell::currentPrintHeader();
        // The readings sheet takes the class filler's header first.
        if (item->index == kReadingsItem)
            fillReadingsHeader(page, school, line_, data.students);
        // The third ClassLine member is left empty.
        fillQuranItem(*item, page, school,
                      ClassLine{data.HeaderGradeText, data.HeaderClassText, {}}, data.students);
        return true;
    } catch (const report::ReportError& e) {
        *error = reportFailure(e.message());
    } catch (const data::DataError& e) {
        *error = e.userMessage();
    }
    // Reached only after a catch has set *error.
    return false;
}

void QuranMenu::onItemClicked(int index) {
    // While a run prints, a click starts no second run and changes nothing.
    if (printRunActive())
        return;
    const QuranItem* item = quranItem(index);
    if (!item)
        return;
    // The two summaries have no sheet of their own: the user is told so.
    if (item->layout.isEmpty()) {
        // The caption is placed between the two message parts.
        shell::tell(kNoSheet1 + item->caption + kNoSheet2);
        return;
    }
    // Runs the class load and hands its error to the run; the run treats a non-empty error as
    // failure.
    auto load = [this](QString* error) {
        loadClassWithHeader();
        *error = fillError_;
        return error->isEmpty();
    };
    auto fill = [this, index](report::ReportLayout* page, QString* error) {
        return fillItem(index, *page, error);
    };
    // The host carries the layout name and caption the run prints with.
    MainWindowRunHost host(form_, load, fill, item->layout, item->caption, {});
    // Held until runQuranPrint returns.
    RunInputLock lock(form_);
    // Kept so lastRun() can report it.
    lastRun_ = runQuranPrint(host);
}

// Returns the existing menu if there is one, so calling this again builds no second menu.
QuranMenu* installQuranMenu(shell::MainForm& form) {
    if (QuranMenu* existing = quranMenu(form))
        return existing;
    return new QuranMenu(form);
}

QuranMenu* quranMenu(shell::MainForm& form) {
    return form.findChild<QuranMenu*>(QStringLiteral("QuranMenu"), Qt::FindDirectChildrenOnly);
}

} // namespace sijill::reports
