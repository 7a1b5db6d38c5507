/*
 * Converts a QString to Windows-1252 bytes with Qt's encoder. When the whole string fails, each
 * character is encoded again on its own to find and name the first one that has no mapping.
 */
#include "Windows1252.h"

#include <QList>
#include <QStringEncoder>
#include <stdexcept>

namespace builddata {
namespace {

QStringEncoder Encoder() {
  QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) throw std::runtime_error("this Qt build has no Windows-1252 converter");
  return encoder;
}

}  // namespace

std::string ToWindows1252(const QString& text) {
  QStringEncoder encoder = Encoder();
  const QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError()) return bytes.toStdString();

  for (const char32_t character : text.toUcs4()) {
    // A fresh encoder for each character keeps an earlier error from carrying over to this one.
    QStringEncoder single = Encoder();
    const QByteArray encoded = single.encode(QString::fromUcs4(&character, 1));
    if (single.hasError()) {
      // The code point is written in upper-case hex, padded to four digits, so 0x3a9 prints as
      // U+03A9.
      throw std::runtime_error("\"" + text.toStdString() + "\" holds U+" +
                               QString::number(character, 16).toUpper().rightJustified(4, u'0').toStdString() +
                               ", which Windows-1252 cannot represent");
    }
  }
  // This is reached only when the whole string fails but no single character fails alone.
  throw std::runtime_error("\"" + text.toStdString() + "\" cannot be written in Windows-1252");
}

}  // namespace builddata
