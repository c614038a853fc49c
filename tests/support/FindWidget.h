#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace sijill::test {

// The widget of type T named `name` among the children of `root` (the way a
// user's tool finds a control: by its name, not by the window's members).
// Fails the test, listing the names of that type it saw, when there is none.
template <class T = QWidget> T* widgetNamed(const QObject* root, const QString& name) {
    if (T* found = root->findChild<T*>(name))
        return found;
    QStringList seen;
    for (const T* child : root->findChildren<T*>())
        if (!child->objectName().isEmpty())
            seen << child->objectName();
    seen.sort();
    ADD_FAILURE() << "no widget named " << name.toStdString() << " under "
                  << root->objectName().toStdString()
                  << "; saw: " << seen.join(QStringLiteral(", ")).toStdString();
    return nullptr;
}

} // namespace sijill::test
