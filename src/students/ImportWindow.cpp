/*
 * Builds the layout shared by the import windows: a drawn title band, a boxed status frame with a
 * status line near its foot, an import panel laid over the frame, and a wait panel kept hidden
 * above everything. Each window takes its path from a function: at construction it copies the
 * process-wide default source, and setPath swaps in a fixed path for that window only. Subclasses
 * bracket a long import with beginImport and endImport, which set and clear busy_ and show and
 * hide the wait panel. While busy_ is set, closeEvent refuses to close.
 */
#include "students/ImportWindow.h"

#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainForm.h"
#include "students/Artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace sijill::students {

using platform::twips;
using platform::twipsRect;

namespace {

// One colour for the window, the frame, the status line and both panels, so the panels do not
// stand out from what lies behind them.
constexpr std::uint32_t kPanelColour = 0xC8D0D4;

// A function-local static, so every import window shares one default. Windows copy it when they
// are built, so a window built before setDefaultPathSource keeps the source it copied.
std::function<QString()>& defaultSource() {
    static std::function<QString()> s;
    return s;
}

// A widget fills its background only with autoFill on; without it a child panel would show its
// parent through it.
void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Twelve rounded spokes at 30 degree steps round the centre, with alpha rising from 60 to 60 + 11
// * 16 = 236 so the ring fades one way. The radius is half the smaller side less 6: a 150 x 106
// picture gives 47.
QPixmap drawnWait(const QSize& size) {
    QPixmap pm = platform::canvas(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const double r = std::min(size.width(), size.height()) / 2.0 - 6;
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 30.0);
        p.setBrush(QColor(0x1B, 0x6E, 0x3C, 60 + i * 16));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(-3, -r, 6, r / 2.5), 3, 3);
        p.restore();
    }
    return pm;
}

} // namespace

ImportWindow::ImportWindow(const QString& objectName, const QString& caption, int waitTopTw)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(caption);
    shell::childOfMainForm(this);
    setFont(platform::windowFont(12));
    pathSource_ = defaultSource();
    fill(this, platform::vbColor(kPanelColour));

    // The designed outer size 6720 x 4860 holds a caption bar and borders;
    // the client area is what the panels need.
    setFixedSize(twips(6570), twips(4440));

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(twipsRect(0, 0, 13875, 450));
    titleLabel->setPixmap(drawnTitleBand(titleLabel->size(), caption, 10));

    statusFrame = new QFrame(this);
    statusFrame->setObjectName(QStringLiteral("statusFrame"));
    statusFrame->setGeometry(twipsRect(165, 195, 6240, 4170));
    statusFrame->setFrameShape(QFrame::Box);
    fill(statusFrame, platform::vbColor(kPanelColour));

    statusLabel = new QLabel(statusFrame);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setGeometry(twipsRect(135, 3870, 6015, 240));
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setFont(platform::designedFont(QStringLiteral("Tahoma"), 8));
    fill(statusLabel, platform::vbColor(kPanelColour));

    // Loading: the panel to the frame's place, the wait panel above all.
    importPanel_ = new QWidget(this);
    importPanel_->setObjectName(QStringLiteral("importPanel"));
    // Only 3735 twips tall, against the frame's 4170, so the status line at 3870 inside the frame
    // stays visible below the panel.
    importPanel_->setGeometry(QRect(statusFrame->pos(), QSize(twips(6240), twips(3735))));
    fill(importPanel_, platform::vbColor(kPanelColour));

    startImportButton_ = new QPushButton(importPanel_);
    startImportButton_->setObjectName(QStringLiteral("startImportButton"));
    startImportButton_->setAutoDefault(false);

    closePicture = new QLabel(importPanel_);
    closePicture->setObjectName(QStringLiteral("closePicture"));
    closePicture->setGeometry(twipsRect(210, 570, 375, 375));
    closePicture->setPixmap(drawnCloseButton(closePicture->width()));
    closePicture->setCursor(Qt::PointingHandCursor);
    closePicture->installEventFilter(this);
    // A mouse release is caught in eventFilter; this hook lets the keyboard close the window too.
    platform::operateByKeys(closePicture, [this] { close(); });

    waitPanel = new QWidget(this);
    waitPanel->setObjectName(QStringLiteral("waitPanel"));
    // The vertical position comes from the subclass (600 for students, 195 for skills); the width
    // and height are fixed.
    waitPanel->setGeometry(statusFrame->x(), twips(waitTopTw), twips(5775), twips(2715));
    fill(waitPanel, platform::vbColor(kPanelColour));
    waitPicture = new QLabel(waitPanel);
    waitPicture->setObjectName(QStringLiteral("waitPicture"));
    waitPicture->setGeometry(twipsRect(1950, 780, 2250, 1590));
    waitPicture->setPixmap(drawnWait(waitPicture->size()));
    waitPanel->hide();
    // Raised now so that a later show appears over the import panel; beginImport raises it again
    // in case anything was raised since.
    waitPanel->raise();

    platform::SetTopMost(this);
}

void ImportWindow::orderTabStops() {
    platform::orderTabStopsByReading(this);
    platform::placeLastInTabOrder(closePicture);
}

void ImportWindow::setPath(const QString& path) {
    // The lambda holds its own copy of the path, so this window no longer follows the default
    // source.
    pathSource_ = [path] { return path; };
}

QString ImportWindow::path() const {
    // With no source the result is empty, and both import windows take an empty path as no file
    // chosen.
    return pathSource_ ? pathSource_() : QString();
}

void ImportWindow::setDefaultPathSource(std::function<QString()> source) {
    defaultSource() = std::move(source);
}

QString ImportWindow::programTitle() const {
    if (shell::MainForm* m = shell::mainForm())
        return m->windowTitle();
    return QApplication::applicationDisplayName();
}

void ImportWindow::showStatus(const QString& text) {
    statusLabel->setText(text);
}

void ImportWindow::beginImport() {
    busy_ = true;
    waitPanel->show();
    waitPanel->raise();
    // The import that follows runs on this thread; processing events here lets the wait panel
    // paint before the event loop is blocked.
    QApplication::processEvents();
}

void ImportWindow::endImport() {
    waitPanel->hide();
    statusLabel->clear();
    busy_ = false;
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == closePicture && event->type() == QEvent::MouseButtonRelease) {
        close();
        // Returning true consumes the release so the label does nothing more with it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ImportWindow::closeEvent(QCloseEvent* event) {
    // No way out while an import is writing.
    if (busy_) {
        event->ignore();
        return;
    }
    // The wait panel is shown and painted before the window goes, so the user sees it while
    // closing finishes.
    waitPanel->show();
    waitPanel->raise();
    QApplication::processEvents();
    event->accept();
}

} // namespace sijill::students
