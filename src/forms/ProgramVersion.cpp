/*
 * Reads the running executable's version data and shows it in the given label and pre-release tag,
 * then hands the reader to the caller.
 */
#include "forms/ProgramVersion.h"

#include "widgets/Label.h"

namespace forms {

std::unique_ptr<version::TFileVerInfo> ShowProgramVersion(widgets::TLabel& versionLabel, QWidget& preReleaseTag) {
  auto reader = std::make_unique<version::TFileVerInfo>();
  reader->ReadExeVersion();
  versionLabel.SetCaption(QString::fromStdString(reader->FileVersion()));
  preReleaseTag.setVisible(reader->PreRelease());
  // The reader is returned so that the caller decides how long it lives.
  return reader;
}

}  // namespace forms
