#include "data/SchemaVersion.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "platform/BidiText.h"

#include <QFileInfo>

namespace sijill::data {

namespace {

const QString kUpgradeFailed =
    QStringLiteral("تعذر تحديث ملف قاعدة البيانات %1 الذي أنشأه إصدار سابق من البرنامج، "
                   "وبقي الملف كما كان.\r%2");
const QString kTableNotKnown =
    QStringLiteral("الجدول %1 في الملف ليس كما يعرفه هذا الإصدار من البرنامج، فلم يُحدَّث حتى "
                   "لا يضيع شيء من بياناته.");
const QString kTableMissing = QStringLiteral("\rالجدول غير موجود في الملف.");
const QString kColumnsNotKnown = QStringLiteral("\rأعمدة لا يعرفها البرنامج: %1");
const QString kColumnsMissing = QStringLiteral("\rأعمدة ناقصة: %1");

// A table rebuilt under its current statement, its rows and ids kept.
struct Rebuild {
    const char* table;
    const char* columns;
    const char* create;
};

// One step of a file's history: what takes it from `from` to `from + 1`.
// `fixesIds` marks the steps whose fault a file without a version shows in
// its schema.
struct Step {
    Database db;
    int from;
    Rebuild rebuild;
    bool fixesIds;
};

// Version 1 of the students' and the classes' tables handed out the id of the
// last deleted row again; version 2 never does.
const Step kSteps[] = {
    {Database::Students,
     1,
     {"T1", "d0, d1, d2, d3, d4, d5, d6, d7, d8, id",
      "CREATE TABLE T1 (\n  d0 TEXT,\n  d1 TEXT,\n  d2 TEXT,\n  d3 TEXT,\n  d4 TEXT,\n"
      "  d5 TEXT,\n  d6 TEXT,\n  d7 TEXT,\n  d8 TEXT,\n"
      "  id INTEGER PRIMARY KEY AUTOINCREMENT\n)"},
     true},
    {Database::Schedule,
     1,
     {"grades", "kind, grade, class, order_it, id",
      "CREATE TABLE grades (\n  kind TEXT,\n  grade TEXT,\n  class TEXT,\n"
      "  order_it INTEGER,\n  id INTEGER PRIMARY KEY AUTOINCREMENT\n)"},
     true},
};

// Files came without a version until the ids were handed out once: one
// without a version is of the first version, or of the ids' version where
// its tables already hand them out once. Named, not "the current version",
// so that a later version's step is never skipped for an unmarked file.
constexpr int kFirstVersion = 1;
constexpr int kIdsHandedOutOnceVersion = 2;

bool handsOutIdsOnce(Connection& c, const QString& table) {
    return c
        .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                {table})
        .toString()
        .contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
}

// The version of a file that declares none, read from its schema.
int versionBySchema(Connection& c, Database db) {
    bool idsFixed = false;
    for (const Step& step : kSteps) {
        if (step.db != db || !step.fixesIds)
            continue;
        if (!handsOutIdsOnce(c, QString::fromLatin1(step.rebuild.table)))
            return kFirstVersion;
        idsFixed = true;
    }
    return idsFixed ? kIdsHandedOutOnceVersion : kFirstVersion;
}

QStringList columnsOf(Connection& c, const QString& table) {
    const RecordSet rows =
        c.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.text(i, QStringLiteral("name"));
    return names;
}

QString listed(const QStringList& names) {
    QStringList shown;
    for (const QString& name : names)
        shown << platform::isolate(name);
    return shown.join(QStringLiteral("، "));
}

// A rebuild copies only the columns it knows: a table with another column
// (another tool's, or a newer build's whose version was lost) or without one
// of them is refused, naming the table, before anything is changed.
void checkColumns(Connection& c, const Rebuild& r, Database db) {
    const QString table = QString::fromLatin1(r.table);
    const QStringList known = QString::fromLatin1(r.columns).split(QStringLiteral(", "));
    const QStringList found = columnsOf(c, table);
    const auto missingFrom = [](const QStringList& from, const QStringList& names) {
        QStringList missing;
        for (const QString& name : names)
            if (!from.contains(name, Qt::CaseInsensitive))
                missing << name;
        return missing;
    };
    const QStringList extra = missingFrom(known, found);
    const QStringList lacking = missingFrom(found, known);
    if (extra.isEmpty() && lacking.isEmpty())
        return;
    QString text = kTableNotKnown.arg(platform::isolate(table));
    if (found.isEmpty())
        text += kTableMissing;
    else if (!extra.isEmpty())
        text += kColumnsNotKnown.arg(listed(extra));
    if (!found.isEmpty() && !lacking.isEmpty())
        text += kColumnsMissing.arg(listed(lacking));
    throw DataError(text, QStringLiteral("columns of %1: %2").arg(table, found.join(',')),
                    DataError::Kind::Other, databaseFileName(db));
}

// The old table is renamed and its rows copied into the new one by column
// name; explicit ids raise the table's id counter to the highest kept. The
// table's own indexes and triggers are made again on the new table.
void rebuildTable(Connection& c, const Rebuild& r) {
    const QString table = QString::fromLatin1(r.table);
    const QString old = table + QStringLiteral("_before_upgrade");
    const QString columns = QString::fromLatin1(r.columns);
    const RecordSet extras =
        c.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN "
                               "('index', 'trigger') AND sql IS NOT NULL ORDER BY type, name"),
                {table});
    c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, old));
    c.execute(QString::fromLatin1(r.create));
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(table, columns, old));
    c.execute(QStringLiteral("DROP TABLE %1").arg(old));
    for (int i = 0; i < extras.recordCount(); ++i)
        c.execute(extras.text(i, QStringLiteral("sql")));
}

} // namespace

int schemaVersion(Database db) {
    switch (db) {
    case Database::Students:
    case Database::Schedule:
        return 2;
    case Database::Employee:
    case Database::Labels:
    case Database::ElementarySkills:
        return 1;
    }
    return 1;
}

std::optional<Database> databaseNamed(const QString& fileName) {
    for (const Database db : {Database::Students, Database::Schedule, Database::Employee,
                              Database::Labels, Database::ElementarySkills})
        if (databaseFileName(db) == fileName)
            return db;
    return std::nullopt;
}

std::optional<QString> upgradeDatabase(Database db) {
    if (!QFileInfo::exists(databasePath(db)))
        return std::nullopt;
    try {
        Connection c(db);
        const int current = schemaVersion(db);
        const int stored = c.scalar(QStringLiteral("PRAGMA user_version")).toInt();
        if (stored == current)
            return std::nullopt;
        const int from = stored > 0 ? stored : versionBySchema(c, db);
        try {
            Transaction t(c);
            for (const Step& step : kSteps)
                if (step.db == db && step.from >= from) {
                    checkColumns(c, step.rebuild, db);
                    rebuildTable(c, step.rebuild);
                }
            c.execute(QStringLiteral("PRAGMA user_version = %1").arg(current));
            t.commit();
        } catch (const DataError& e) {
            // A file of today's schema that could not be marked is classed
            // again at the next start; only a file left behind is told.
            if (from < current)
                return kUpgradeFailed.arg(platform::shownPath(databaseFileName(db)),
                                          e.userMessage());
        }
    } catch (const DataError& e) {
        if (e.kind() == DataError::Kind::Newer)
            return e.userMessage();
    }
    return std::nullopt;
}

} // namespace sijill::data
