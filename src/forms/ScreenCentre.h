#pragma once

class QWidget;

namespace forms {

// Puts a top-level window, frame included, in the middle of its screen's work area.
void CentreOnScreen(QWidget& window);

}  // namespace forms
