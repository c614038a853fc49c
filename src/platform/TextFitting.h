#pragma once

#include <QString>

class QCoreApplication;
class QFontMetrics;
class QLabel;
class QWidget;

namespace sijill::platform {

// The smallest font a fitted caption is lowered to: still read with ease.
constexpr double kLegibleFloorPoints = 7.0;

// Lowers the font of a single-line caption (a label, a check box or radio
// button, a push or tool button, a list box's shown item) in half points, not
// below the legible floor, until its letters and its marks stand inside the
// room the control gives its text, measured as the control's device draws
// them. The windows keep their designed sizes at every desktop scale, while
// the font's hinting makes text a little taller or wider at some scales than
// the boxes around it. A caption that already fits keeps its font. A label
// still too wide at the floor is drawn with its end given way to "…" and
// shows its whole text in its tooltip; its text stays whole. True when the
// text fits.
bool shrinkToFit(QWidget* control);

// The caption as `label` draws it: its text, or its start and "…" when it is
// drawn shortened (see shrinkToFit).
QString drawnCaption(const QLabel* label);

// The start of `text` that fits `width` followed by "…", drawn with the
// ellipsis itself, which the fonts the windows use may lack (Qt would then
// put three dots), and a joiner so that a cut Arabic word keeps its letters'
// joined forms.
QString elideEnd(const QFontMetrics& metrics, const QString& text, int width);

// Fits every caption as it is shown (see shrinkToFit).
void fitCaptionsAsShown(QCoreApplication* app);

} // namespace sijill::platform
