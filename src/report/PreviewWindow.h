#pragma once

#include "report/ReportOutput.h"

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QScrollArea;
class QToolButton;

namespace sijill::report {

class PageView;

// The modeless preview of a laid-out report: page through, zoom, print. It
// keeps the pages it was opened with, whatever happens to the layout later;
// its print is a run of its own, its job followed by `jobs`.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(LaidOutReport report, FollowedJobs& jobs);

    int pageCount() const { return static_cast<int>(report_.pages.size()); }
    int currentPage() const { return page_; }
    void showPage(int index);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    const LaidOutReport& report() const { return report_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void refresh();
    // Page Down and Page Up turn to the next and the previous page, Ctrl+Home
    // and Ctrl+End to the first and the last; false for any other key. From
    // the page itself a page turned back is shown from its foot.
    bool turnPage(const QKeyEvent& key, bool fromPage);

    LaidOutReport report_;
    FollowedJobs& jobs_;
    QString caption_; // the title without the program's name
    int page_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QToolButton* firstPageButton = nullptr;
    QToolButton* previousPageButton = nullptr;
    QToolButton* nextPageButton = nullptr;
    QToolButton* lastPageButton = nullptr;
    QLabel* pageNumberLabel = nullptr;
    QComboBox* zoomPicker = nullptr;
    QToolButton* printButton = nullptr;
};

// Makes previews open in a PreviewWindow whose print hands its job to `jobs`
// (the program calls this at start-up).
void installPreviewWindow(FollowedJobs& jobs);

} // namespace sijill::report
