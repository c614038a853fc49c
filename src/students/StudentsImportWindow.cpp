/*
 * Two import windows built on ImportWindow. The students window runs the Noor workbook import,
 * reporting progress through hooks and asking before it goes on without a mark; on success it ends
 * the program. The skills window imports course skills for the grade typed in its box, and sets
 * busy without the wait panel. Opening the chooser and acting on an empty path are process-wide
 * functions the program sets once. The factory functions keep one window of each kind, and each
 * deletes itself on close.
 */
#include "students/StudentsImportWindow.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/OneWindow.h"
#include "platform/Presenters.h"
#include "platform/ProgramExit.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "shell/Ask.h"
#include "students/NoorImport.h"
#include "students/SkillsImport.h"
#include "students/Texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace sijill::students {

using platform::twipsRect;

namespace {

// Empty until the program sets them; each call site checks before calling, so an unset hook does
// nothing.
std::function<void(const QString&)>& chooserOpener() {
    static std::function<void(const QString&)> f;
    return f;
}
std::function<void()>& emptyPathAction() {
    static std::function<void()> f;
    return f;
}

// No workbook was chosen: told in Qt's box, which the window, kept on top,
// must not hide.
void tellNoFileChosen(QWidget* window) {
    // The window stays above others, so top-most is cleared first, or it could cover the message.
    platform::ClearTopMost(window);
    platform::showSystemMessage({texts::kNoFileTitle, texts::kNoFileText, QMessageBox::Ok,
                                 QMessageBox::Critical, platform::YesDoes::NoQuestion});
}

// A square sheet of side height - 8 is centred across the picture, with grid lines at its quarters
// and a badge sticking out past its left edge by a third of its width. For a 160 x 60 picture the
// sheet is 52 wide at x = 50, and the badge is 34 wide at x = 33.
QPixmap drawnWorkbook(const QSize& size) {
    QPixmap pm = platform::canvas(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect sheet(size.width() / 2 - size.height() / 2, 4, size.height() - 8,
                      size.height() - 8);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x1D, 0x6F, 0x42), 2));
    p.drawRoundedRect(sheet, 4, 4);
    p.setPen(QPen(QColor(0x1D, 0x6F, 0x42, 120), 1));
    for (int i = 1; i < 4; ++i) {
        const int y = sheet.top() + sheet.height() * i / 4;
        p.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
        const int x = sheet.left() + sheet.width() * i / 4;
        p.drawLine(x, sheet.top() + 4, x, sheet.bottom() - 4);
    }
    const QRect badge(sheet.left() - sheet.width() / 3, sheet.center().y() - sheet.height() / 4,
                      sheet.width() * 2 / 3, sheet.height() / 2);
    p.setBrush(QColor(0x1D, 0x6F, 0x42));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(badge, 3, 3);
    p.setPen(Qt::white);
    p.setFont(platform::designedFont(QStringLiteral("Tahoma"), 10, 700));
    p.drawText(badge, Qt::AlignCenter, QStringLiteral("XLS"));
    return pm;
}

void tellRefusal(const QString& message) {
    shell::tell(message, shell::Tone::Alarm);
}

} // namespace

StudentsImportWindow::StudentsImportWindow()
    : ImportWindow(QStringLiteral("StudentsImportWindow"),
                   QStringLiteral("استيراد بيانات الطلاب من نور"), 600) {
    // The base window owns the start button; each subclass gives it its own text, place and
    // handler.
    startImportButton()->setText(texts::kStartCaption);
    startImportButton()->setGeometry(twipsRect(2610, 2070, 1170, 495));
    startImportButton()->setFont(platform::windowFont(12));

    workbookPicture = new QLabel(importPanel());
    workbookPicture->setObjectName(QStringLiteral("workbookPicture"));
    workbookPicture->setGeometry(twipsRect(2010, 1110, 2370, 870));
    workbookPicture->setPixmap(drawnWorkbook(workbookPicture->size()));

    // Never shown by this code; clicking it from code still runs chooseWorkbook.
    chooseWorkbookButton = new QPushButton(this);
    chooseWorkbookButton->setObjectName(QStringLiteral("chooseWorkbookButton"));
    chooseWorkbookButton->hide();

    connect(startImportButton(), &QPushButton::clicked, this, [this] { onStartImportClicked(); });
    connect(chooseWorkbookButton, &QPushButton::clicked, this, [this] { chooseWorkbook(); });
    orderTabStops();
}

void StudentsImportWindow::setChooserOpener(std::function<void(const QString&)> opener) {
    chooserOpener() = std::move(opener);
}

void StudentsImportWindow::setEmptyPathAction(std::function<void()> action) {
    emptyPathAction() = std::move(action);
}

void StudentsImportWindow::chooseWorkbook() {
    if (chooserOpener())
        chooserOpener()(QStringLiteral("*.xls"));
    // Shown even when no opener is set.
    importPanel()->show();
}

void StudentsImportWindow::onStartImportClicked() {
    // The hooks below process events during the import, so a second click could arrive; busy turns
    // it away.
    if (busy())
        return;
    const QString file = path();
    // busy_ is still false here, so the close() below is accepted.
    if (file.isEmpty()) {
        tellNoFileChosen(this);
        if (emptyPathAction())
            emptyPathAction()();
        // Unlike the skills window, this one closes after telling the user no workbook was chosen.
        close();
        return;
    }
    // Set before the hooks run, so closing is refused for the whole import.
    beginImport();
    ImportHooks hooks;
    // Each report pumps events so the new status text paints while the import runs.
    hooks.status = [this](const QString& s) {
        showStatus(s);
        QApplication::processEvents();
    };
    hooks.rowRead = [this](int count, const QString& name) {
        showStatus(texts::kStatusStudent + name + QStringLiteral("  ") + QString::number(count));
        QApplication::processEvents();
    };
    // Goes on only when the answer is Ok; Cancel or closing the question stops the import.
    hooks.goOnWithoutMark = [] {
        return shell::ask({texts::kNoMarkQuestion, shell::Buttons::OkCancel,
                           shell::YesEffect::Destroys}) == shell::Answer::Ok;
    };
    const ImportOutcome outcome = importStudentsWorkbook(file, hooks);
    switch (outcome.result) {
    case ImportOutcome::Result::Imported:
        // Both tables are written: only now is the user told, and the
        // program ends so that the next start reads the new classes.
        platform::ClearTopMost(this);
        platform::showSystemMessage({programTitle(), texts::kImportDone, QMessageBox::Ok,
                                     QMessageBox::Information, platform::YesDoes::NoQuestion});
        endImport();
        // The window is not closed first; ending the program takes it down.
        platform::exitProgram(0);
        return;
    // The import was cancelled: the window goes back to usable with no message.
    case ImportOutcome::Result::Cancelled:
        endImport();
        return;
    // The wait panel is hidden before the alarm, so it is not left showing behind the message.
    case ImportOutcome::Result::Refused:
        endImport();
        tellRefusal(outcome.message);
        return;
    }
}

SkillsImportWindow::SkillsImportWindow()
    : ImportWindow(QStringLiteral("SkillsImportWindow"), QStringLiteral("استيراد مهارات المقررات"),
                   195) {
    startImportButton()->setText(texts::kKindText);
    startImportButton()->setGeometry(twipsRect(2760, 2070, 990, 360));

    // Starts with the default grade each time the window is built, since closing deletes the
    // window.
    gradeBox = new QLineEdit(texts::kSkillsGradeDefault, importPanel());
    gradeBox->setObjectName(QStringLiteral("gradeBox"));
    gradeBox->setGeometry(twipsRect(2280, 1560, 1845, 435));
    gradeBox->setFont(platform::windowFont(12));
    gradeBox->setAlignment(Qt::AlignCenter);

    connect(startImportButton(), &QPushButton::clicked, this, [this] { onStartImportClicked(); });
    orderTabStops();
}

void SkillsImportWindow::onStartImportClicked() {
    if (busy())
        return;
    const QString file = path();
    if (file.isEmpty()) {
        tellNoFileChosen(this);
        // Top-most is set again after the message, and the window stays open for another try.
        platform::SetTopMost(this);
        return;
    }
    showStatus(texts::kStatusLinking);
    QApplication::processEvents();
    // Window events run while the reader works: no second start, no close.
    setBusy(true);
    const SkillsOutcome outcome = importSkillsWorkbook(file, gradeBox->text());
    // Cleared whether the import worked or not; the status text is then set the same way in both
    // cases, and only a refusal adds a message.
    setBusy(false);
    showStatus(texts::kStatusExtracting);
    if (!outcome.ok)
        tellRefusal(outcome.message);
}

StudentsImportWindow* studentsImportWindow() {
    // The lambda runs only when no window of this type is open. Because of WA_DeleteOnClose, the
    // next call after a close builds a fresh one.
    return platform::openOnce<StudentsImportWindow>([] {
        auto* w = new StudentsImportWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

SkillsImportWindow* skillsImportWindow() {
    return platform::openOnce<SkillsImportWindow>([] {
        auto* w = new SkillsImportWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

StudentsImportWindow* loadedStudentsImportWindow() {
    // Null when no window is open.
    return platform::openWindow<StudentsImportWindow>().data();
}

SkillsImportWindow* loadedSkillsImportWindow() {
    return platform::openWindow<SkillsImportWindow>().data();
}

} // namespace sijill::students
