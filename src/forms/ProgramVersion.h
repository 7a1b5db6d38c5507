#pragma once

#include <memory>

#include "version/FileVerInfo.h"

class QWidget;
namespace widgets {
class TLabel;
}

namespace forms {

// Reads the running program's version with a reader of its own, writes the file
// version into the window's version label and shows its pre-release tag exactly
// when the build is one. The window keeps the reader for its lifetime.
std::unique_ptr<version::TFileVerInfo> ShowProgramVersion(widgets::TLabel& versionLabel, QWidget& preReleaseTag);

}  // namespace forms
