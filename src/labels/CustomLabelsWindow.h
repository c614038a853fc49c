#pragma once

#include "labels/CustomLabels.h"
#include "platform/ChildWindow.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace sijill::labels {

// The custom-labels window "ملصقات مخصصة": a free list of desk labels (class,
// name, number, committee) browsed one row at a time, added, edited, deleted
// and printed two to a row. Rows are written and deleted by their id.
class CustomLabelsWindow : public QWidget, public platform::TypedEdits {
    Q_OBJECT
public:
    // Builds the window and runs its load. `returnTo` is the window shown
    // again when this one closes; without one the main window is enabled and
    // shown instead.
    explicit CustomLabelsWindow(QWidget* returnTo = nullptr);

    void setReturnTo(QWidget* window) { returnTo_ = window; }

    void onClassPicked();
    void onBackClicked();
    void onForwardClicked();
    void onAddClicked();
    void onSaveClicked();
    void onRemoveClicked();
    // Runs the action of the toolbar's hot spot at `index` (previous, next,
    // add, delete, save, first, last).
    void onToolbarSpotClicked(int index);
    void onStoreNewClicked();
    void onCancelAddClicked();
    void onPrintClicked();
    void onCloseClicked();
    // Escape: cancels a row being added, else closes the window.
    void onEscapePressed();

    // The id of the row the boxes show, 0 when none.
    qint64 currentId() const { return currentId_; }
    // The rows as last read from the table, with the window's adds and edits.
    const std::vector<CustomLabel>& rows() const { return rows_; }
    bool adding() const;
    // A shown label changed and not saved, or a new one typed and not stored.
    bool hasTypedEdits() const override;
    QString typedEditsQuestion() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildBoxes();
    void onStorePanelShown(bool shown);
    void buildToolbar();
    void loadWindow();
    void reopenView();
    void rowLoad();
    void showEmptyTable();
    LabelTexts boxTexts() const;
    CustomLabel* currentRow();
    const CustomLabel* currentRow() const;
    // Writes the boxes over the shown row, after the user's OK when `confirm`.
    bool saveShownRow(bool confirm);
    // Saves the shown row or stores the new one; false leaves the edits.
    bool saveTypedEdits() override;
    void tell(const QString& text, const QString& title) const;
    QString programTitle() const;

    QPointer<QWidget> returnTo_;
    std::vector<CustomLabel> rows_;
    int pos_ = -1;
    qint64 currentId_ = 0;
    // The record current when an add began, shown again when it is cancelled.
    int posBeforeAdd_ = -1;
    void endAdd();
    void showFirstRow();
    void showLastRow();
    // The four boxes in the order of the label's texts.
    std::array<QLineEdit*, kLabelFields> fieldBoxes() const;

    // A toolbar hot spot and the action a click on it runs.
    struct ToolbarSpot {
        QLabel* label = nullptr;
        void (CustomLabelsWindow::*action)() = nullptr;
    };

    QLabel* titleLabel_ = nullptr;
    QFrame* panel_ = nullptr;
    QComboBox* classPicker_ = nullptr;  // class picker: "grade class"
    QLineEdit* classBox_ = nullptr;     // d0
    QLineEdit* nameBox_ = nullptr;      // d1
    QLineEdit* numberBox_ = nullptr;    // d2
    QLineEdit* committeeBox_ = nullptr; // d3
    QLabel* closeButton_ = nullptr;     // close
    QFrame* toolbar_ = nullptr;         // toolbar
    std::vector<ToolbarSpot> toolbarSpots_;
    QFrame* spotMarker_ = nullptr;      // marker over the hot spot under the mouse
    QLabel* printButton_ = nullptr;     // print
    QFrame* storeNewPanel_ = nullptr;   // add panel: a click stores the new row
    QLabel* cancelAddButton_ = nullptr; // add panel's cancel
    QLabel* storeNewCaption_ = nullptr; // add panel's caption, its Tab stop
};

// The loaded window, nullptr when it is not loaded.
CustomLabelsWindow* customLabelsWindow();

// The labels panel's row "ملصقات مخصص": the main window disabled and the
// custom-labels window shown (loaded first when it is not loaded). `returnTo`
// is the window to show again when it closes (the exam-control window).
void openCustomLabels(QWidget* returnTo = nullptr);

} // namespace sijill::labels
