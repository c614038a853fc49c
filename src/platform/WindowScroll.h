#pragma once

class QWidget;

namespace sijill::platform {

// Lets a window laid out by hand at a size the screen cannot hold keep that
// size for its controls: they move, as they stand, onto a page inside a
// scroll area that fills the window, so the window can shrink to the screen
// and every control stays reachable. Done once; a window with a layout of
// its own, or one already scrolling, is left as it is. True when the window
// scrolls its controls.
bool scrollContents(QWidget* window);

// The widget that holds `window`'s controls: its scroll area's page once it
// scrolls them, else the window itself.
QWidget* windowContent(QWidget* window);

} // namespace sijill::platform
