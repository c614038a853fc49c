/*
 * Runs a single help window that lists three topics. Choosing a topic shows its picture, drawn
 * once at build time, over the menu and grows the window to fit; choosing the picture hides it and
 * shrinks the window back to the menu height. Mouse releases reach topics and pictures through the
 * window's event filter and keys through operateByKeys, and both end in onTopicClicked and
 * onPictureClicked. One instance at a time lives in current(): helpWindow creates it on demand, a
 * close schedules its deletion, and unloadHelpWindow deletes it at once.
 */
#include "shell/HelpWindow.h"

#include "platform/BidiText.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/KeyControls.h"
#include "platform/TopMost.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowDrag.h"
#include "shell/ChildOfMainForm.h"
#include "shell/MainCommands.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace sijill::shell {

using platform::twips;
using platform::twipsRect;

namespace {

constexpr std::uint32_t kBackground = 0xC8D0D4;
constexpr std::uint32_t kTopic = 0xDEDEDE;
constexpr std::uint32_t kHover = 0xECC7A7;
// These sizes are in twips: the window width, the top at which every picture sits, and the window
// height while only the menu shows.
constexpr int kWidthTw = 7450;
constexpr int kPictureTopTw = 565;
constexpr int kMenuHeightTw = 4200;

// Holds the loaded window, or nullptr. It is set by helpWindow and cleared by closeEvent and
// unloadHelpWindow.
HelpWindow*& current() {
    static HelpWindow* form = nullptr;
    return form;
}

QString topicStyle(std::uint32_t colour) {
    return QStringLiteral("background-color: %1;").arg(platform::vbColor(colour).name());
}

// A step as the picture shows it: its number, a full stop and its text.
QStringList numberedSteps(const QStringList& steps) {
    // Numbering starts at 1, so steps ["a", "b"] give "1. a" and "2. b". The same text feeds both
    // the picture and its accessible description.
    QStringList out;
    for (int i = 0; i < steps.size(); ++i)
        out << QStringLiteral("%1. %2").arg(QString::number(i + 1), steps[i]);
    return out;
}

// The prepared picture of a topic: its title and the steps, drawn once.
QPixmap helpPicture(const QSize& size, const QString& title, const QStringList& steps) {
    QPixmap pm = platform::canvas(size);
    pm.fill(QColor(0xFA, 0xFA, 0xF5));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int margin = twips(300);
    // A 600-twip band runs across the whole width, with the title centred inside the side margins.
    p.fillRect(QRect(0, 0, size.width(), twips(600)), QColor(0x3C, 0x52, 0x49));
    p.setPen(Qt::white);
    p.setFont(platform::designedFont(QStringLiteral("Al OnWan"), 13, 700));
    p.drawText(QRect(margin, 0, size.width() - 2 * margin, twips(600)), Qt::AlignCenter, title);

    p.setPen(QColor(0x22, 0x22, 0x22));
    p.setFont(platform::windowFont(12));
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    // Steps start 900 twips down, below the title band.
    int top = twips(900);
    for (const QString& step : numberedSteps(steps)) {
        // A step that wraps pushes the next one down rather than running into it.
        const QRectF needed =
            p.boundingRect(QRectF(margin, top, size.width() - 2 * margin, 100000), step, option);
        const int height = static_cast<int>(std::ceil(needed.height()));
        p.drawText(QRect(margin, top, size.width() - 2 * margin, height), step, option);
        // Each step takes at least 800 twips, or its own height plus a 300-twip gap when that is
        // more. A one-line step gets the 800 minimum; a step wrapping past 500 twips gets its
        // height plus 300.
        top += std::max(twips(800), height + twips(300));
    }
    p.setPen(QColor(0x6E, 0x6E, 0x6E));
    p.setFont(platform::windowFont(10));
    // The hint's 450-twip strip starts 600 twips above the picture's bottom, whatever height the
    // steps reached.
    p.drawText(QRect(margin, size.height() - twips(600), size.width() - 2 * margin, twips(450)),
               Qt::AlignCenter, QStringLiteral("انقر على الصورة للعودة إلى القائمة"));
    return pm;
}

} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("    طريقة الاستخدام"));
    // Escape goes through onEscapePressed, so an open picture closes before the window does. No
    // typed edits are passed, so no edits question is ever asked.
    childOfMainForm(this, nullptr, [this] { onEscapePressed(); });
    build();
    formLoad();
}

void HelpWindow::build() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::vbColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    titleStrip = new QLabel(this);
    titleStrip->setObjectName(QStringLiteral("titleStrip"));
    titleStrip->setGeometry(twipsRect(0, 60, kWidthTw, 480));
    // titleStrip is declared as a QWidget, so the label's own setters need the cast.
    static_cast<QLabel*>(titleStrip)->setText(QStringLiteral("طريقة الاستخدام"));
    static_cast<QLabel*>(titleStrip)->setAlignment(Qt::AlignCenter);
    titleStrip->setFont(platform::designedFont(QStringLiteral("Al OnWan"), 13, 700));
    titleStrip->setStyleSheet(QStringLiteral("color: white; background-color: #3C5249;"));

    const QStringList topics = {
        QStringLiteral("طريقة تجهيز بيانات طلاب المدرسة"),
        QStringLiteral("طريقة تجهيز بيانات المعلمين والإداريين"),
        QStringLiteral("طريقة استيراد البيانات للبرنامج"),
    };
    // These hold each topic's top and each picture's height in twips, indexed by topic. They must
    // keep the length of `topics`, since the loop indexes all of them by i.
    const int tops[] = {1185, 1610, 2820};
    const int heights[] = {5850, 9375, 9375};
    const QStringList steps[] = {
        // The format's name and its full stop read as typed, not as ".xls".
        {QStringLiteral("صدّر كشف أسماء طلاب المدرسة من نظام نور في ملف Excel بصيغة ") +
             platform::isolate(QStringLiteral("xls.")),
         QStringLiteral("احفظ الملف في مجلد التنزيلات دون تغيير ترتيب أعمدته."),
         QStringLiteral("تأكد أن الملف يضم جميع صفوف المدرسة وفصولها.")},
        {QStringLiteral("جهّز قائمة بأسماء المعلمين والإداريين."),
         QStringLiteral("أضف الأسماء في قوائم نافذة الكنترول لتختار منها المصحح والمراجع."),
         QStringLiteral("أكمل بيانات المدرسة وأسماء المعدّين من نافذة بيانات المدرسة.")},
        {QStringLiteral("من قائمة الرئيسة اختر جلب بيانات الطلاب."),
         QStringLiteral("حدد ملف الطلاب من مجلد التنزيلات ثم اضغط زر الاستيراد."),
         QStringLiteral("انتظر حتى تظهر رسالة انتهاء الاستيراد؛ يُغلق البرنامج بعدها."),
         QStringLiteral("أعد تشغيل البرنامج لتظهر الفصول الجديدة في قائمة الصفوف.")},
    };
    // Label i and picture i are built together, so topicLabels[i] and topicPictures[i] always
    // belong to the same topic. eventFilter and the click handlers rely on this pairing.
    for (int i = 0; i < 3; ++i) {
        auto* topic = new QLabel(topics[i], this);
        topic->setObjectName(QStringLiteral("topic%1").arg(i));
        topic->setGeometry(twipsRect(900, tops[i], 5805, 360));
        topic->setAlignment(Qt::AlignCenter);
        topic->setFont(platform::windowFont(12));
        topic->setStyleSheet(topicStyle(kTopic));
        topic->setCursor(Qt::PointingHandCursor);
        // Mouse tracking lets MouseMove reach the filter without a button held, which drives the
        // hover colour.
        topic->setMouseTracking(true);
        // Before the window's filter, which reads every topic's picture.
        platform::operateByKeys(topic, [this, i] { onTopicClicked(i); });
        topic->installEventFilter(this);
        topicLabels.push_back(topic);

        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("topicPicture%1").arg(i));
        picture->resize(twips(7365), twips(heights[i]));
        // The pixmap is drawn at the label's size, so the label must be resized first.
        picture->setPixmap(helpPicture(picture->size(), topics[i], steps[i]));
        // What the picture says, for a screen reader.
        picture->setAccessibleDescription(numberedSteps(steps[i]).join(QLatin1Char('\n')));
        picture->setCursor(Qt::PointingHandCursor);
        platform::operateByKeys(picture, [this, i] { onPictureClicked(i); });
        picture->installEventFilter(this);
        topicPictures.push_back(picture);
    }

    // The window is dragged by its title strip only.
    auto* drag = new platform::WindowDrag(this);
    drag->addSurface(titleStrip);
}

// All pictures share one place just under the title and stay hidden until their topic is chosen.
// The window starts at the menu height.
void HelpWindow::formLoad() {
    platform::SetTopMost(this);
    resize(twips(kWidthTw), twips(kMenuHeightTw));
    for (QLabel* picture : topicPictures) {
        picture->move(twips(-5), twips(kPictureTopTw));
        picture->hide();
    }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // A topic's MouseMove and release, and a picture's release, are consumed here; every other
    // event goes on to QWidget::eventFilter.
    for (int i = 0; i < static_cast<int>(topicLabels.size()); ++i) {
        if (watched == topicLabels[i]) {
            if (event->type() == QEvent::MouseMove) {
                onTopicHovered(i);
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease) {
                onTopicClicked(i);
                return true;
            }
        }
        if (watched == topicPictures[i] && event->type() == QEvent::MouseButtonRelease) {
            onPictureClicked(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::onTopicClicked(int index) {
    QLabel* picture = topicPictures.at(index);
    // The window grows to show the whole picture over the menu.
    resize(width(), std::max(height(), picture->geometry().bottom() + 1));
    picture->show();
    picture->raise();
    // The picture lies over the menu: the keyboard stays on it until it closes.
    for (QLabel* topic : topicLabels)
        topic->setFocusPolicy(Qt::NoFocus);
    // Focus moves to the picture only when the topic had the keyboard focus, so a mouse click
    // leaves focus where it was.
    if (topicLabels.at(index)->hasFocus())
        picture->setFocus(Qt::TabFocusReason);
}

void HelpWindow::onPictureClicked(int index) {
    // Focus is read before hiding, since hiding a focused widget moves Qt's focus elsewhere.
    const bool hadFocus = topicPictures.at(index)->hasFocus();
    topicPictures.at(index)->hide();
    // The window returns to the fixed menu height, even if it was taller before the picture
    // opened.
    resize(width(), twips(kMenuHeightTw));
    for (QLabel* topic : topicLabels)
        topic->setFocusPolicy(Qt::TabFocus);
    if (hadFocus)
        topicLabels.at(index)->setFocus(Qt::TabFocusReason);
}

void HelpWindow::onEscapePressed() {
    // An open picture goes back to the menu first, then the window closes.
    for (int i = 0; i < static_cast<int>(topicPictures.size()); ++i)
        if (topicPictures[i]->isVisible()) {
            onPictureClicked(i);
            return;
        }
    close();
}

// Every topic is reset first, so only the hovered one keeps the hover colour.
void HelpWindow::onTopicHovered(int index) {
    for (QLabel* topic : topicLabels)
        topic->setStyleSheet(topicStyle(kTopic));
    topicLabels.at(index)->setStyleSheet(topicStyle(kHover));
}

// A close is always accepted. Only the instance held in current() is deleted, and later, so
// helpWindow builds a fresh one next time.
void HelpWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    platform::ClearTopMost(this);
    if (current() == this) {
        current() = nullptr;
        deleteLater();
    }
}

// Creates the window on first use or after a close. It is not shown here.
HelpWindow* helpWindow() {
    if (!current())
        current() = new HelpWindow;
    return current();
}

HelpWindow* loadedHelpWindow() {
    return current();
}

// Deletes the window at once, whether or not it was closed. With none loaded, deleting nullptr
// does nothing.
void unloadHelpWindow() {
    delete current();
    current() = nullptr;
}

} // namespace sijill::shell
