#include "widgets/Windows1252Text.h"

#include <QStringDecoder>

#include <stdexcept>

namespace widgets {

QString FromWindows1252(std::string_view bytes) {
  // One stateless decoder serves every call; controls live on the GUI thread only.
  static QStringDecoder decoder = [] {
    QStringDecoder made("windows-1252", QStringConverter::Flag::Stateless);
    if (!made.isValid()) throw std::runtime_error("this Qt build has no Windows-1252 converter");
    return made;
  }();
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace widgets
