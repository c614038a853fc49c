/*
 * Runs a frameless, right-to-left file chooser with a place picker, a folder list, a file list
 * filtered by a name pattern and a name box. Every move to another folder goes through setFolder,
 * which checks the folder and then refills the picker and both lists from the cleaned path kept in
 * folder_. The first showChooser places the window and opens the downloads folder. The action
 * button hides the window and hands the folder plus the typed name to the action registered for
 * its caption. One instance lives in a function-local pointer, created on first request and hidden
 * rather than destroyed when closed.
 */
#include "shell/ProgramFileChooser.h"

#include "platform/BidiText.h"
#include "platform/Canvas.h"
#include "platform/ChildWindow.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowDrag.h"
#include "shell/Ask.h"
#include "shell/ChildOfMainForm.h"
#include "shell/ChooserModes.h"
#include "shell/MainCommands.h"
#include "shell/SchoolProfileWindow.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace sijill::shell {

using platform::twips;
using platform::twipsRect;

namespace {

constexpr std::uint32_t kBackground = 0xC8D0D4;
constexpr int kWidthTw = 8145;
constexpr int kHeightTw = 5595;
constexpr int kStripTw = 465;
// The real name of a listed file or folder, without the marks that order it.
constexpr int kNameRole = Qt::UserRole + 1;

// The one chooser shared by fileChooser, loadedFileChooser and unloadFileChooser; it is returned
// by reference so they can set and clear it.
ProgramFileChooser*& current() {
    static ProgramFileChooser* form = nullptr;
    return form;
}

QFont chooserFont(double pt = 12) {
    return platform::windowFont(pt);
}

// Draws in white on a transparent pixmap. With closeMark it draws an X inset 7 pixels from each
// edge. Otherwise it draws a folder at x 8, y h/4, h wide and h/2+2 high; for h 24 that is a 24 by
// 14 box at (8, 6).
QPixmap glyph(const QSize& size, bool closeMark) {
    QPixmap pm = platform::canvas(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    if (closeMark) {
        const QRect r = QRect(QPoint(0, 0), size).adjusted(7, 7, -7, -7);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    } else {
        // A folder.
        const int h = size.height();
        p.setBrush(QColor(0xF2, 0xC1, 0x4E));
        p.setPen(QPen(QColor(0x8A, 0x6A, 0x1C), 1));
        p.drawRoundedRect(QRect(8, h / 4, h, h / 2 + 2), 2, 2);
    }
    return pm;
}

// A path shown in right-to-left surroundings keeps its left-to-right order.
QString shownPath(const QString& path) {
    // Prefixed with U+200E, the left-to-right mark.
    return QChar(0x200E) + path;
}

// A file or folder name as the lists show it, in the order it was typed
// ("14460.xls", never "xls.14460"); the real name stays beside it.
QListWidgetItem* nameItem(const QIcon& icon, const QString& name) {
    // The shown text and the stored name differ, so onFileClicked reads kNameRole and never the
    // item text.
    auto* item = new QListWidgetItem(icon, platform::shownPath(name));
    item->setData(kNameRole, name);
    return item;
}

// The folder that holds `path`, or the path itself at the root.
QString parentFolder(const QString& path) {
    QDir d(path);
    // cdUp fails at the root, where the path comes back as given; fillFolders relies on that
    // equality to leave out the '..' entry.
    return d.cdUp() ? d.absolutePath() : path;
}

} // namespace

ProgramFileChooser::ProgramFileChooser() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ProgramFileChooser"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("اسم الملف"));
    childOfMainForm(this);
    build();
}

void ProgramFileChooser::build() {
    setFixedSize(twips(kWidthTw), twips(kHeightTw));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::vbColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(chooserFont());

    placePicker = new QComboBox(this);
    placePicker->setObjectName(QStringLiteral("placePicker"));
    placePicker->setGeometry(twipsRect(105, 540, 3165, 420));
    placePicker->setFont(platform::designedFont(QStringLiteral("MS Sans Serif"), 12));
    placePicker->setLayoutDirection(Qt::LeftToRight);

    folderList = new QListWidget(this);
    folderList->setObjectName(QStringLiteral("folderList"));
    folderList->setGeometry(twipsRect(90, 1050, 3165, 3915));
    folderList->setLayoutDirection(Qt::LeftToRight);
    folderList->setTextElideMode(Qt::ElideLeft);
    folderList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setGeometry(twipsRect(3375, 1005, 4470, 3990));

    // Makes a label that acts as a button: the event filter on this window turns its clicks and
    // activation keys into the matching onXxxClicked call.
    auto shortcut = [this](const QString& text, const char* name, int left, int width) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(twipsRect(left, 555, width, 390));
        label->setAlignment(Qt::AlignCenter);
        // As the name box's caption: at 12 pt the desktop's caption fills its
        // label to the border.
        label->setFont(chooserFont(11.25));
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("background: #DEDEDE; border: 1px solid #9AA4A0;"));
        label->installEventFilter(this);
        platform::operateByKeys(label, {});
        return label;
    };
    desktopShortcut = shortcut(QStringLiteral("سطح المكتب"), "desktopShortcut", 6390, 1440);
    documentsShortcut = shortcut(QStringLiteral("المستندات"), "documentsShortcut", 4875, 1500);
    downloadsShortcut = shortcut(QStringLiteral("التنزيلات"), "downloadsShortcut", 3390, 1455);

    fileNameBox = new QLineEdit(this);
    fileNameBox->setObjectName(QStringLiteral("fileNameBox"));
    // Narrower than the file list above it, leaving its caption a clear gap.
    fileNameBox->setGeometry(twipsRect(3390, 5055, 3465, 465));

    fileNameCaption = new QLabel(QStringLiteral("اسم الملف:"), this);
    fileNameCaption->setObjectName(QStringLiteral("fileNameCaption"));
    fileNameCaption->setGeometry(twipsRect(6915, 5130, 1140, 330));
    fileNameCaption->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    fileNameCaption->setFont(chooserFont(11.25));

    actionButton = new QPushButton(QStringLiteral("موافق"), this);
    actionButton->setObjectName(QStringLiteral("actionButton"));
    actionButton->setGeometry(twipsRect(885, 5040, 2415, 495));

    closeButton = new QPushButton(QStringLiteral("إغلاق"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(twipsRect(90, 5040, 810, 495));

    closePicture = new QLabel(this);
    closePicture->setObjectName(QStringLiteral("closePicture"));
    closePicture->setGeometry(twipsRect(135, 60, 360, 360));
    // The pixmap is drawn after setGeometry so that glyph gets the label's final size.
    closePicture->setPixmap(glyph(closePicture->size(), true));
    closePicture->setCursor(Qt::PointingHandCursor);
    closePicture->installEventFilter(this);
    platform::operateByKeys(closePicture, {});

    titlePicture = new QLabel(this);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setGeometry(twipsRect(6480, 0, 1260, kStripTw));
    titlePicture->setPixmap(glyph(titlePicture->size(), false));

    // activated fires only on a user choice, so the clear and setCurrentIndex inside fillPlaces do
    // not call setFolder back.
    connect(placePicker, &QComboBox::activated, this, [this] { onPlaceChosen(); });
    connect(folderList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Only '..' and subfolder items carry a path. The bold current-folder item has none, so
        // activating it does nothing.
        const QString target = item->data(Qt::UserRole).toString();
        if (!target.isEmpty())
            setFolder(target);
    });
    connect(fileList, &QListWidget::itemClicked, this, [this] { onFileClicked(); });
    connect(actionButton, &QPushButton::clicked, this, [this] { onActionClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { onCloseClicked(); });

    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(this);
}

void ProgramFileChooser::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    // Painted after the base paint, so the top kStripTw of the window shows this colour behind the
    // close and title pictures.
    p.fillRect(QRect(0, 0, width(), twips(kStripTw)), QColor(0x3C, 0x52, 0x49));
}

bool ProgramFileChooser::eventFilter(QObject* watched, QEvent* event) {
    // A click, or Enter or Space on a shortcut or the close mark holding the
    // focus.
    if ((event->type() == QEvent::MouseButtonRelease &&
         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
        platform::isActivationKey(event)) {
        // Only the four watched labels are handled; any other object, or any other event, goes to
        // the base filter.
        if (watched == desktopShortcut)
            onDesktopClicked();
        else if (watched == documentsShortcut)
            onDocumentsClicked();
        else if (watched == downloadsShortcut)
            onDownloadsClicked();
        else if (watched == closePicture)
            onCloseClicked();
        else
            return QWidget::eventFilter(watched, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramFileChooser::closeEvent(QCloseEvent* event) {
    // The chooser is hidden, never unloaded.
    event->ignore();
    // The ignored close leaves the widget alive; onCloseClicked hides it and hands the main window
    // back, as the close button does.
    onCloseClicked();
}

QString ProgramFileChooser::mode() const {
    // The caption doubles as the mode, so setMode changes both what the button reads and which
    // action runChooserMode runs.
    return actionButton->text();
}

void ProgramFileChooser::setMode(const QString& mode) {
    actionButton->setText(mode);
}

void ProgramFileChooser::hideTitlePicture() {
    titlePicture->hide();
}

void ProgramFileChooser::setPattern(const QString& pattern) {
    pattern_ = pattern;
    // The file list is refilled at once in the current folder; before any folder is set it stays
    // empty.
    fillFiles();
}

bool ProgramFileChooser::setFolder(const QString& path) {
    const QDir dir(path);
    // An empty path is refused first, since QDir treats an empty path as the working directory.
    if (path.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    // Stored absolute and cleaned, so '/home/a/../b/' becomes '/home/b'. The three fills read
    // folder_, and fillPlaces selects it by this exact string.
    folder_ = QDir::cleanPath(dir.absolutePath());
    fillPlaces();
    fillFolders();
    fillFiles();
    return true;
}

void ProgramFileChooser::fillPlaces() {
    // The box shows the folder the lists show: the place itself when the
    // folder is one, else the folder above the places. A long path keeps its
    // end, the folder's own name, in view.
    const int room = placePicker->width() - placePicker->height() - 8;
    placePicker->clear();
    auto add = [this, room](const QString& path) {
        placePicker->addItem(
            placePicker->fontMetrics().elidedText(shownPath(path), Qt::ElideLeft, room), path);
        placePicker->setItemData(placePicker->count() - 1, path, Qt::ToolTipRole);
    };
    // A folder that is not one of the places is listed first, so findData below finds it.
    if (!places_.contains(folder_))
        add(folder_);
    for (const QString& place : places_)
        add(place);
    placePicker->setCurrentIndex(placePicker->findData(folder_));
}

void ProgramFileChooser::fillFolders() {
    folderList->clear();
    // The current folder comes first, in bold and with no path of its own. Then comes '..' unless
    // at the root, then the subfolders by name, ignoring case, without '.' and '..'.
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    auto* here =
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DirOpenIcon), shownPath(folder_));
    here->setToolTip(folder_);
    QFont bold = folderList->font();
    bold.setBold(true);
    here->setFont(bold);
    folderList->addItem(here);
    const QString up = parentFolder(folder_);
    if (up != folder_) {
        auto* item = new QListWidgetItem(icon, QStringLiteral(".."));
        item->setData(Qt::UserRole, up);
        folderList->addItem(item);
    }
    const QDir dir(folder_);
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        QListWidgetItem* item = nameItem(icon, name);
        item->setData(Qt::UserRole, dir.filePath(name));
        folderList->addItem(item);
    }
}

void ProgramFileChooser::fillFiles() {
    fileList->clear();
    if (folder_.isEmpty())
        return;
    // Name patterns match regardless of letter case, as on the original system.
    const QStringList files =
        QDir(folder_).entryList(pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts), QDir::Files,
                                QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files)
        fileList->addItem(nameItem(QIcon(), name));
}

void ProgramFileChooser::formLoad() {
    // Set first, so that later showChooser calls skip the placing and the folder reset and keep
    // the last folder.
    loaded_ = true;
    platform::SetTopMost(this);

    // Centred on the profile window, 2000 twips to its right; on the screen
    // when the profile window is not loaded.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, available is invalid: nothing is clamped, and the window moves
    // only when the profile window is loaded.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    SchoolProfileWindow* info = loadedSchoolProfileWindow();
    const QRect around = info ? info->frameGeometry() : available;
    if (around.isValid()) {
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(around.center() + QPoint(twips(2000), 0));
        // Never out of sight: the profile window may stand near an edge.
        if (available.isValid()) {
            // Right and bottom are pulled in first, then left and top, so a window larger than the
            // screen keeps its top-left in view. A 400-wide window from 900 to 1299 on a screen
            // ending at 1023 moves to left 624.
            placed.moveRight(std::min(placed.right(), available.right()));
            placed.moveBottom(std::min(placed.bottom(), available.bottom()));
            placed.moveLeft(std::max(placed.left(), available.left()));
            placed.moveTop(std::max(placed.top(), available.top()));
        }
        move(placed.topLeft());
    }

    const platform::ChooserPlaces places = platform::chooserPlaces();
    places_ = places.roots;
    if (!places.home.isEmpty() && !places_.contains(places.home))
        places_ << places.home;

    if (setFolder(places.downloads))
        return;
    // Without a downloads folder, common on Linux, the chooser quietly opens
    // its parent (the home folder); any other failure is told.
    const QString fallback =
        places.downloads.isEmpty() ? places.home : parentFolder(places.downloads);
    const QFileInfo downloads(places.downloads);
    // This stays quiet only when downloads was named but is absent and is not a dangling link; an
    // empty downloads path or an unreadable folder is told. A missing '/home/u/Downloads' opens
    // '/home/u' silently.
    if (!places.downloads.isEmpty() && !downloads.exists() && !downloads.isSymLink() &&
        setFolder(fallback))
        return;
    // The message names the fallback; if that too cannot be opened, the filesystem root is the
    // last resort.
    tell(QStringLiteral("عذرًا") + QLatin1Char('\r') + QStringLiteral("خلل في تحديد المسار!") +
         QLatin1Char('\r') + fallback);
    if (!setFolder(fallback))
        setFolder(QDir::rootPath());
}

void ProgramFileChooser::showChooser() {
    // formLoad runs once; later shows keep the folder the last use left.
    if (!loaded_)
        formLoad();
    platform::fileChooserPresenter().present(*this);
}

void ProgramFileChooser::onPlaceChosen() {
    // A place that cannot be opened leaves the lists where they were.
    setFolder(placePicker->currentData().toString());
}

void ProgramFileChooser::onFileClicked() {
    if (QListWidgetItem* item = fileList->currentItem())
        fileNameBox->setText(item->data(kNameRole).toString());
}

void ProgramFileChooser::onDesktopClicked() {
    // Each shortcut asks chooserPlaces anew; a place that cannot be opened leaves the lists
    // unchanged.
    setFolder(platform::chooserPlaces().desktop);
}

void ProgramFileChooser::onDocumentsClicked() {
    setFolder(platform::chooserPlaces().documents);
}

void ProgramFileChooser::onDownloadsClicked() {
    setFolder(platform::chooserPlaces().downloads);
}

void ProgramFileChooser::onActionClicked() {
    if (fileNameBox->text().isEmpty())
        return;
    // A relative name is joined to the current folder; an absolute one is taken as typed.
    const QString path = QDir(folder_).filePath(fileNameBox->text());
    // The window is hidden before the mode's action runs. chosenPath_ is set only after it, so
    // during that action chosenPath() still gives the previous choice.
    hide();
    runChooserMode(mode(), path);
    // The profile is read once the window the file was chosen for is on view:
    // found unfinished, it comes on view above that window, to be completed.
    chosenPath_ = path;
    schoolProfileWindow()->setEnabled(true);
}

void ProgramFileChooser::onCloseClicked() {
    hide();
    platform::ChildWindow::of(this)->giveMainWindowBack();
}

void ProgramFileChooser::chooseFile(const QString& path) {
    const QFileInfo file(path);
    // Takes the same route as a click on the action button; a folder that cannot be opened drops
    // the request with no message.
    if (!setFolder(file.absolutePath()))
        return;
    fileNameBox->setText(file.fileName());
    onActionClicked();
}

ProgramFileChooser* fileChooser() {
    if (!current())
        current() = new ProgramFileChooser;
    return current();
}

ProgramFileChooser* loadedFileChooser() {
    return current();
}

void unloadFileChooser() {
    // Deleting a null pointer does nothing, so a second unload is harmless; the next fileChooser
    // builds a fresh window that loads anew.
    delete current();
    current() = nullptr;
}

} // namespace sijill::shell
