#include "OutputFile.h"

#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace builddata {

void ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // QSaveFile opens its temporary file with O_EXCL (or unnamed, with O_TMPFILE).
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    throw std::runtime_error("cannot write " + path.string() + ": " + file.errorString().toStdString());
  }
}

}  // namespace builddata
