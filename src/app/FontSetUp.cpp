#include "app/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <system_error>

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

}  // namespace

FontSetUp::FontSetUp() {
  try {
    // Safe beside Qt: fontconfig keeps one configuration for the process and
    // hands it to whichever caller asks, whoever made it.
    thread_ = std::thread([this] { SetUp(); });
  } catch (const std::system_error&) {
  }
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
  if (thread_.joinable()) {
    thread_.join();
  } else {
    SetUp();
  }
  if (!layoutFamilyInstalled_) {
    const std::string message = std::string("Quorvel lacks the font ") + widgets::kLayoutFamily +
                                ", so texts may print over each other: the package " +
                                widgets::kLayoutFamilyPackage + " brings it.\n";
    std::fputs(message.c_str(), stderr);
  }
}

}  // namespace app
