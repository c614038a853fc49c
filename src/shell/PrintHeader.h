#pragma once

#include "shell/SchoolStore.h"

#include <QImage>
#include <QString>

namespace sijill::shell {

// What the headers and footers of every print and both name exports show of
// the school: the profile's texts as they stand and the report logo.
struct PrintHeader {
    QString administration{}; // administrationBox (kl3)
    QString school{};         // schoolBox (kl4)
    QString year{};           // yearBox (kl2)
    QString semester{};       // semesterBox (kl1)
    QString jobTitle{};       // jobTitleBox (kl6)
    QString principal{};      // principalBox (kl7)
    QString firstPreparer{};  // firstPreparerBox (kl8)
    QString secondPreparer{}; // secondPreparerBox (kl9)
    int gender = 1;           // 1 boys, 2 girls
    QImage logo{};            // the main window's report logo; empty without one
};

// The header of a profile and a logo.
PrintHeader printHeader(const SchoolProfile& profile, const QImage& logo);

} // namespace sijill::shell
