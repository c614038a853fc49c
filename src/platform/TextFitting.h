#pragma once

class QCoreApplication;
class QWidget;

namespace sijill::platform {

// The smallest font a fitted caption is lowered to: still read with ease.
constexpr double kLegibleFloorPoints = 7.0;

// Lowers the font of a single-line caption (a label, a check box or radio
// button, a list box's shown item) in half points, not below the legible
// floor, until its letters and its marks stand inside the room the control
// gives its text. The windows keep their designed sizes at every desktop
// scale, while the font's hinting makes text a little taller or wider at
// some scales than the boxes around it. A caption that already fits keeps
// its font. True when the text fits.
bool shrinkToFit(QWidget* control);

// Fits every caption as it is shown (see shrinkToFit).
void fitCaptionsAsShown(QCoreApplication* app);

} // namespace sijill::platform
