#pragma once

#include "shell/PrintHeader.h"

namespace sijill::shell {

// The header every print and export takes, as it stands now: the profile
// window's boxes (the window loaded hidden when it was closed, with its
// reminder while the profile is unfinished) and the main window's report logo
// (empty when there is no main window).
PrintHeader currentPrintHeader();

} // namespace sijill::shell
