#pragma once

class QWidget;

namespace forms {

// Puts a top-level window, frame included, in the middle of its screen's work area;
// one larger than the work area keeps its top-left corner on it.
void CentreOnScreen(QWidget& window);

}  // namespace forms
