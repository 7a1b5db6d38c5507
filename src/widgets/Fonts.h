// The layouts name Windows font families; this maps them to a metric-compatible
// family installed here, so texts keep the widths the layouts were made for.
#pragma once

#include <QFont>
#include <QString>

namespace widgets {

// The family the layouts' texts are measured in, the Debian package that
// brings it, and a file of it where that package puts it.
inline constexpr char kLayoutFamily[] = "Liberation Sans";
inline constexpr char kLayoutFamilyPackage[] = "fonts-liberation";
inline constexpr char kLayoutFamilyPackageFile[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A font of the given family with characters pixelSize pixels high.
// "Arial" and "MS Sans Serif" become kLayoutFamily; other names pass through.
inline QFont PlatformFont(const char* family, int pixelSize, bool bold = false) {
  const QString name = QString::fromUtf8(family);
  QFont font(name == u"Arial" || name == u"MS Sans Serif" ? QString::fromLatin1(kLayoutFamily) : name);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace widgets
