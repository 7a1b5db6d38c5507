// How well a colour reads on another: the WCAG contrast ratio, from 1 (the
// same luminance) to 21 (black on white), and the least a text needs.
#pragma once

#include <QColor>
#include <QList>

namespace widgets {

inline constexpr double kReadableContrast = 4.5;

double ContrastRatio(const QColor& a, const QColor& b);

// The colour nearest to wanted, mixed with black or with white (whichever
// needs less), that reads at kReadableContrast on each of behind; wanted
// itself where it does. Where neither mix does, black or white, the better.
QColor ReadableOn(const QColor& wanted, const QList<QColor>& behind);

}  // namespace widgets
