// Accessibility: the program's windows on the desktop's accessibility bus, for screen readers and
// other assistive technology. Nothing is loaded unless the session says such technology listens.
#pragma once

namespace a11y {

// Asks the session, without waiting, whether assistive technology is enabled; when it is, the
// bridge is loaded and serves the window tree from the message loop. Once per program; windows
// of the headless backend are never served.
void StartAccessibility();

}  // namespace a11y
