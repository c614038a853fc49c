/*
 * Builds the class keys shown in the class list and the student counts that go with them. A key
 * joins grade and class with a dash, and `parts` and `split` take it apart again.
 * collectClassCounts reads the headcounts once into a hash and looks each key up in it, returning
 * all counts as one text with each count preceded by a bar.
 */
#include "shell/ClassList.h"

#include "data/DataError.h"
#include "shell/StudentTables.h"

#include <QHash>

namespace sijill::shell {

QString ClassKey::join(const QString& grade, const QString& cls) {
    return grade + QLatin1Char('-') + cls;
}

// Only the first dash separates: "3-A-2" gives grade "3" and class "A-2", and a key with no dash
// gives nullopt.
std::optional<ClassKey> ClassKey::parts(const QString& key) {
    const qsizetype dash = key.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    return ClassKey{key.left(dash), key.mid(dash + 1)};
}

// A key without a dash becomes the grade, with an empty class. Both parts are trimmed, so " 3 - A
// " gives "3" and "A".
ClassKey ClassKey::split(const QString& key) {
    const ClassKey k = parts(key).value_or(ClassKey{key, QString()});
    return {k.grade.trimmed(), k.cls.trimmed()};
}

QStringList loadClassKeys() {
    QStringList keys;
    for (const ClassRecord& c : studentTables().classes())
        keys << ClassKey::join(c.grade, c.cls);
    return keys;
}

QString collectClassCounts(const QStringList& keys, QString* error) {
    QString counts;
    if (keys.isEmpty())
        return counts;
    // One pass over the students for every class: counted per trimmed grade
    // and class, then looked up whole (never as a part of a longer text).
    QHash<std::pair<QString, QString>, int> perClass;
    try {
        // QHash::insert replaces, so a later headcount row for the same grade and class overrides
        // an earlier one.
        for (const ClassHeadcount& c : studentTables().headcounts())
            perClass.insert({c.grade, c.cls}, c.students);
    } catch (const data::DataError& e) {
        // On a database failure the result is empty, and the message goes to `error` only when a
        // pointer was given.
        if (error)
            *error = e.userMessage();
        return counts;
    }
    // Counts follow the order of `keys`, and a class with no headcount row counts 0. For example,
    // keys ["3-A", "4-B"] with only 3-A at 25 give "|25|0".
    for (const QString& key : keys) {
        const ClassKey k = ClassKey::split(key);
        counts += QLatin1Char('|') + QString::number(perClass.value({k.grade, k.cls}));
    }
    return counts;
}

} // namespace sijill::shell
