#include "app/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Environment.h"
#include "app/QuotedText.h"
#include "widgets/Fonts.h"

namespace app {
namespace {

// Whether a face of the family itself is installed; a substitute that
// fontconfig would pick in its place does not count.
bool FamilyInstalled(const char* family) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* faces = pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
  const bool installed = faces != nullptr && faces->nfont > 0;
  if (faces != nullptr) FcFontSetDestroy(faces);
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return installed;
}

// Where the family was not found: through which font configuration when the
// environment names one, and the package that brings the family only when
// that package is not installed.
std::string MissingFamilyMessage() {
  std::string configuration;
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    configuration += (configuration.empty() ? "" : ", ") + VariableText(variable);
  }
  // The package's font file where the package puts it: the package is there.
  const bool packageInstalled = std::filesystem::exists(widgets::kLayoutFamilyPackageFile);
  std::string message = "Quorvel ";
  if (configuration.empty() && !packageInstalled) {
    message += std::string("lacks the font ") + widgets::kLayoutFamily;
  } else {
    message += std::string("cannot find the font ") + widgets::kLayoutFamily + " through the font configuration " +
               (configuration.empty() ? "of the system" : configuration);
  }
  message += ", so texts may print over each other";
  if (!packageInstalled) message += std::string(": the package ") + widgets::kLayoutFamilyPackage + " brings it";
  return message + ".\n";
}

}  // namespace

FontSetUp::FontSetUp() {
  // A second thread's stack and malloc arena take some 70 MB of address space,
  // and fontconfig dies on an allocation that fails; its files would be open
  // beside Qt's. Where resources are scarce it is set up here, before Qt starts.
  if (!ResourcesScarce()) {
    try {
      // Safe beside Qt: fontconfig keeps one configuration for the process and
      // hands it to whichever caller asks, whoever made it.
      thread_ = std::thread([this] { SetUp(); });
    } catch (const std::system_error&) {
    }
  }
  if (!thread_.joinable()) SetUp();
}

FontSetUp::~FontSetUp() {
  if (thread_.joinable()) thread_.join();
}

void FontSetUp::SetUp() {
  FcInit();
  layoutFamilyInstalled_ = FamilyInstalled(widgets::kLayoutFamily);
}

void FontSetUp::Wait() {
  if (done_) return;
  done_ = true;
  if (thread_.joinable()) thread_.join();
  if (!layoutFamilyInstalled_) std::fputs(MissingFamilyMessage().c_str(), stderr);
}

}  // namespace app
