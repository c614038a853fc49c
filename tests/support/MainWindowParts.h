/*
 * Finds the main window's controls for tests by their object names, each helper passing a fixed
 * name, or a name built from a number ("dropDown3"), to widgetNamed with the widget type the
 * caller expects. The helpers share no state and need no call order. They take the window by
 * reference, so the search starts from that window, and the numbered helpers depend on the names
 * the window actually gives its controls.
 */
#pragma once

#include "FindWidget.h"

#include "shell/MainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace sijill::test {

// The main window's controls, found by their names as a user's tool finds
// them. The numbers are those of the controls' names ("barItem2").
inline QComboBox* classPickerOf(const QWidget& main) {
    return widgetNamed<QComboBox>(&main, QStringLiteral("classPicker"));
}
inline QCheckBox* wholeSchoolCheckOf(const QWidget& main) {
    return widgetNamed<QCheckBox>(&main, QStringLiteral("wholeSchoolCheck"));
}
inline QCheckBox* wholeGradeCheckOf(const QWidget& main) {
    return widgetNamed<QCheckBox>(&main, QStringLiteral("wholeGradeCheck"));
}
inline QWidget* printPanelOf(const QWidget& main) {
    return widgetNamed(&main, QStringLiteral("printPanel"));
}
inline QWidget* printTabMarkerOf(const QWidget& main) {
    return widgetNamed(&main, QStringLiteral("printTabMarker"));
}
inline QLabel* iconOf(const QWidget& main, const char* name) {
    return widgetNamed<QLabel>(&main, QString::fromLatin1(name));
}
inline QLabel* barItemOf(const QWidget& main, int number) {
    return widgetNamed<QLabel>(&main, QStringLiteral("barItem%1").arg(number));
}
inline QWidget* dropDownOf(const QWidget& main, int number) {
    return widgetNamed(&main, QStringLiteral("dropDown%1").arg(number));
}
inline QLabel* menuItemOf(const QWidget& main, int number) {
    return widgetNamed<QLabel>(&main, QStringLiteral("menuItem%1").arg(number));
}
// The menu item's name number is taken as the enumerator's integer value, so MainMenuItem's values
// must match the numbers in the menuItem names.
inline QLabel* menuItemOf(const QWidget& main, shell::MainMenuItem item) {
    return menuItemOf(main, static_cast<int>(item));
}
inline QLabel* printTabOf(const QWidget& main, int number) {
    return widgetNamed<QLabel>(&main, QStringLiteral("printTab%1").arg(number));
}
inline QFrame* printTabPanelOf(const QWidget& main, int number) {
    return widgetNamed<QFrame>(&main, QStringLiteral("printTabPanel%1").arg(number));
}

} // namespace sijill::test
