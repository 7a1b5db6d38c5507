#include "widgets/Contrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace widgets {
namespace {

double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double LeastContrast(const QColor& ink, const QList<QColor>& behind) {
  double least = std::numeric_limits<double>::infinity();
  for (const QColor& colour : behind) least = std::min(least, ContrastRatio(ink, colour));
  return least;
}

constexpr int kMixSteps = 255;
// What a mix aims at: a little above the least, as a text's smoothed strokes
// come out a shade nearer the background than its colour.
constexpr double kAimedContrast = kReadableContrast + 0.1;

QColor Mix(const QColor& from, const QColor& to, int step) {
  const auto blend = [&](int a, int b) { return a + (b - a) * step / kMixSteps; };
  return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue()));
}

// The first step of the mix from wanted towards extreme that reads, or none.
int StepsToRead(const QColor& wanted, const QColor& extreme, const QList<QColor>& behind) {
  for (int step = 0; step <= kMixSteps; ++step) {
    if (LeastContrast(Mix(wanted, extreme, step), behind) >= kAimedContrast) return step;
  }
  return kMixSteps + 1;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QList<QColor>& behind) {
  if (LeastContrast(wanted, behind) >= kReadableContrast) return wanted;
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const int toBlack = StepsToRead(wanted, black, behind);
  const int toWhite = StepsToRead(wanted, white, behind);
  if (std::min(toBlack, toWhite) <= kMixSteps) {
    return toBlack <= toWhite ? Mix(wanted, black, toBlack) : Mix(wanted, white, toWhite);
  }
  return LeastContrast(black, behind) >= LeastContrast(white, behind) ? black : white;
}

}  // namespace widgets
