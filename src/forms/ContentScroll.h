// A window cut smaller than its content, by a screen too small or a scale too
// large, keeps every control and text within reach: from then on its content
// scrolls, and the keyboard focus brings what it lands on into view. A window
// that shows all its content is left as it is.
#pragma once

#include <QSize>

class QWidget;

namespace forms {

// `content` is laid out for `needed`: either a control in its parent's layout
// (the scroll area takes its place there), or a window whose controls stand at
// fixed places (they move onto a page of that size in a scroll area filling
// the window).
void ScrollWhenCut(QWidget& content, QSize needed);

}  // namespace forms
