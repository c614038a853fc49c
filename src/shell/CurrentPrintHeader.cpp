/*
 * Assembles the current print header from the school profile and, when a main form exists, its
 * report logo image.
 */
#include "shell/CurrentPrintHeader.h"

#include "shell/MainForm.h"
#include "shell/SchoolProfileWindow.h"

namespace sijill::shell {

PrintHeader currentPrintHeader() {
    const SchoolProfile profile = schoolProfile();
    const MainForm* main = mainForm();
    return printHeader(profile, main ? main->reportLogoImage() : QImage());
}

} // namespace sijill::shell
