#include "codepage/Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace codepage {
namespace {

// Qt offers the code page through ICU; without it no text could be shown
// right, so a missing converter is an error, never an empty text.
template <typename Converter>
Converter Made() {
  Converter converter("windows-1252", QStringConverter::Flag::Stateless);
  if (!converter.isValid()) throw std::runtime_error("This Qt build has no Windows-1252 converter");
  return converter;
}

}  // namespace

std::optional<std::string> ToWindows1252(QStringView text) {
  QStringEncoder encoder = Made<QStringEncoder>();
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  return bytes.toStdString();
}

QString FromWindows1252(std::string_view bytes) {
  // One stateless decoder serves every call; the tables are read on the GUI thread only.
  static QStringDecoder decoder = Made<QStringDecoder>();
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace codepage
