#pragma once

#include "data/Database.h"

#include <QString>
#include <optional>

namespace sijill::data {

// Brings one database of the data folder to this program's schema version.
// A file made before the files declared a version is first classed by its
// schema. Every change of one file is made in one transaction, so the file
// stays as it was until the upgrade commits. Returns the user's message for
// a file made by a newer program (which is never written to) and for an
// upgrade that failed; nothing for a missing or damaged file, which is told
// where it is used.
std::optional<QString> upgradeDatabase(Database db);

} // namespace sijill::data
