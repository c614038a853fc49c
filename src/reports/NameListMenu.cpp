/*
 * Builds the name-list menu into the print area's tab pages: five headings, 19 item labels and a
 * strip. It also defines the main window's LoadChosenClass command as this menu's class load, so
 * every print menu shares its ClassData. A click goes through onItemClicked. Item 15 runs the
 * absence command. The export items 16 to 18 run a chosen-class-only run whose load step also
 * writes the file. The rest run a normal print with fillHeaders as the fill step and
 * prepareNameListItem as the prepare step.
 */
#include "reports/NameListMenu.h"

#include "data/DataError.h"
#include "platform/Background.h"
#include "platform/BidiText.h"
#include "platform/ChildWindow.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "report/ReportError.h"
#include "report/ReportOutput.h"
#include "reports/MainWindowRunHost.h"
#include "reports/NameListHeaders.h"
#include "reports/NameListItems.h"
#include "reports/NamesExport.h"
#include "reports/PrintMenuItem.h"
#include "shell/Ask.h"
#include "shell/CurrentPrintHeader.h"
#include "shell/MainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <optional>

namespace sijill::reports {

using platform::twipsRect;

namespace {

const QColor kStrip(0xC0, 0xC0, 0xC0); // #C0C0C0

// These match the header's split: 15 is the absence sheet and 16 to 18 the exports, one for each
// NamesExport value.
constexpr int kAbsenceItem = 15;
constexpr int kExcelExportItem = 16;
constexpr int kWordPortraitItem = 17;
constexpr int kWordLandscapeItem = 18;
const QString kScopeNotForExport =
    QStringLiteral("صُدّر الفصل المختار وحده: خيارا \"جميع الصف\" و\"جميع المدرسة\" للطباعة فقط.");

// The export an item asks for, if it is one of the export items.
std::optional<NamesExport> namesExportOf(int index) {
    switch (index) {
    case kExcelExportItem:
        return NamesExport::Excel;
    case kWordPortraitItem:
        return NamesExport::WordPortrait;
    case kWordLandscapeItem:
        return NamesExport::WordLandscape;
    default:
        return std::nullopt;
    }
}

// The headings and the export strip share this left edge and width; item tops come from the items
// table.
constexpr int kItemLeft = 800;
constexpr int kItemWidth = 3800;

struct Heading {
    int panel;
    int index;
    QString caption;
};

} // namespace

// The command is defined only after build, with this menu passed in, so running it calls
// loadChosenClass on this menu.
NameListMenu::NameListMenu(shell::MainForm& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("NameListMenu"));
    build();
    form_.commands().define(shell::MainCommand::LoadChosenClass, this,
                            [this] { loadChosenClass(); });
}

void NameListMenu::build() {
    const Heading panelHeadings[] = {
        {0, 2, QStringLiteral("عام")},
        {1, 3, QStringLiteral("يومي")},
        {2, 1, QStringLiteral("فترة متعدد المواد")},
        {3, 4, QStringLiteral("فترة مواد معينة")},
        {4, 0, QStringLiteral("تحفيظ القرآن")},
    };
    // Headings are stored by their own index, not by panel: panel 0 holds heading 2 and panel 4
    // holds heading 0.
    headings.assign(5, nullptr);
    for (const Heading& h : panelHeadings) {
        auto* label =
            new QLabel(h.caption, form_.printTabPage(static_cast<shell::PrintTab>(h.panel)));
        label->setObjectName(QStringLiteral("nameListHeading%1").arg(h.index));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(platform::windowFreeFont(14, 500));
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setGeometry(twipsRect(kItemLeft, 120, kItemWidth, 480));
        headings[h.index] = label;
    }

    // The table fills all 19 slots, so no item stays nullptr.
    items.assign(kNameListItemCount, nullptr);
    for (const NameListItem& item : nameListItems())
        items[item.index] =
            menu::item(QStringLiteral("nameListItem%1").arg(item.index), item.caption, item.top,
                       form_.printTabPage(static_cast<shell::PrintTab>(item.panel)), this);

    exportStrip = new QFrame(form_.printTabPage(shell::PrintTab::General));
    exportStrip->setObjectName(QStringLiteral("exportStrip"));
    // Placed at top 3000, between item 15's top of 2490 and item 16's top of 3180 in the items
    // table.
    exportStrip->setGeometry(twipsRect(kItemLeft, 3000, kItemWidth, 45));
    platform::fillBackground(exportStrip, kStrip);
}

bool NameListMenu::eventFilter(QObject* watched, QEvent* event) {
    return menu::handleItemEvent(
               items, watched, event, [this](int i) { highlightItem(i); },
               [this](int i) { onItemClicked(i); }) ||
           QObject::eventFilter(watched, event);
}

void NameListMenu::highlightItem(int index) {
    // The mark-sheet menu's items share the highlight; it has fewer items.
    for (int j = 0; j < kNameListItemCount; ++j) {
        // Every item of this menu is cleared, and so is each mark-sheet label with an index up to
        // 18 that exists.
        platform::fillBackground(items[j], menu::back());
        if (auto* other = form_.findChild<QLabel*>(QStringLiteral("markSheetItem%1").arg(j)))
            platform::fillBackground(other, menu::back());
    }
    // index must lie in 0 to 18, since items.at throws std::out_of_range otherwise.
    platform::fillBackground(items.at(index), menu::hover());
}

void NameListMenu::onItemClicked(int index) {
    // While a run prints, a click starts no second run and changes nothing.
    if (printRunActive())
        return;
    // The monthly absence sheet: the action the attendance follow-up installs.
    if (index == kAbsenceItem) {
        // Item 15 is handled before the bounds check and leaves chosenItem_ as it was.
        form_.commands().run(shell::MainCommand::OpenAbsenceMonth);
        return;
    }
    if (index < 0 || index >= kNameListItemCount)
        return;
    chosenItem_ = index;
    runItem(index);
}

void NameListMenu::runItem(int index) {
    const NameListItem& item = nameListItem(index);
    const std::optional<NamesExport> exportAsked = namesExportOf(index);
    // An export item writes its file as part of its class load, the one load
    // of its run; no request outlives the run.
    auto load = [this, exportAsked](QString* error) {
        // Loading first means the export writes the freshly loaded students, and a load error
        // stops the run before any file is written.
        loadChosenClass();
        *error = classData_.loadError();
        if (!error->isEmpty())
            return false;
        if (exportAsked)
            exportChosenClass(*exportAsked);
        return true;
    };
    auto fill = [this](report::ReportLayout* page, QString* error) {
        fillHeaders(page);
        *error = fillError_;
        return error->isEmpty();
    };
    MainWindowRunHost host(
        form_, load, fill, item.layout, item.caption,
        [index](report::ReportLayout& page) { prepareNameListItem(index, page); });
    RunInputLock lock(form_);
    // Export items take runChosenClassOnly; a ticked whole-grade or whole-school box is then only
    // answered by a notice in exportChosenClass.
    lastRun_ = exportAsked ? runChosenClassOnly(host) : runPrint(host);
}

void NameListMenu::loadChosenClass() {
    classData_.load(form_.chosenClassKey());
}

void NameListMenu::exportChosenClass(NamesExport what) {
    shell::PrintHeader header;
    try {
        header = shell::currentPrintHeader();
    } catch (const data::DataError& e) {
        // Without a school header nothing is written, and the user sees the data error as an
        // alarm.
        shell::tell(e.userMessage(), shell::Tone::Alarm);
        return;
    }
    ExportMessage message;
    {
        // The main window takes no input while the document is made, and is
        // given back however the making ends.
        platform::MainWindowHeld held(form_, what != NamesExport::Excel);
        message = carryOutNamesExport(
            what, header, form_.chosenClassKey(), classData_.students, [](const QString& path) {
                // Only the spreadsheet path asks this question, and only when its fixed target
                // file already exists.
                return shell::ask(
                           {kReplaceQuestion.arg(platform::shownPath(QFileInfo(path).fileName())),
                            shell::Buttons::YesNo, shell::YesEffect::Destroys}) ==
                       shell::Answer::Yes;
            });
    }
    // The scope boxes mean nothing for an export; a ticked one is answered.
    if (form_.wholeSchoolChosen() || form_.wholeGradeChosen())
        message.text +=
            (message.text.isEmpty() ? QString() : QStringLiteral("\r")) + kScopeNotForExport;
    // A declined replace returns an empty text, so when no scope box is ticked nothing is shown.
    if (!message.text.isEmpty())
        shell::tell(message.text, message.tone);
}

void NameListMenu::fillHeaders(report::ReportLayout* page) {
    fillError_.clear();
    const std::optional<ClassLine> line = classLineOf(form_.chosenClassKey());
    if (!line) {
        fillError_ = kBadClassNames;
        return;
    }
    // The header texts are stored before the null check, so a call with no page still sets them.
    classData_.HeaderGradeText = line->gradeText;
    classData_.HeaderClassText = line->classText;
    if (!page)
        return;
    try {
        fillNameListHeader(*page, shell::currentPrintHeader(), *line, classData_.students);
    } catch (const report::ReportError& e) {
        fillError_ = reportFailure(e.message());
    } catch (const data::DataError& e) {
        fillError_ = e.userMessage();
    }
}

NameListMenu* installNameListMenu(shell::MainForm& form) {
    if (NameListMenu* existing = nameListMenu(form))
        return existing;
    return new NameListMenu(form);
}

NameListMenu* nameListMenu(shell::MainForm& form) {
    return form.findChild<NameListMenu*>(QStringLiteral("NameListMenu"),
                                         Qt::FindDirectChildrenOnly);
}

namespace menu {

ClassData& classData(shell::MainForm& form) {
    // Installing on demand means a print menu that reaches the class data first still gets this
    // menu's load.
    return installNameListMenu(form)->classData();
}

} // namespace menu

} // namespace sijill::reports
