// The version block of the program. The numbers are the project version the
// build passes in; this build is a pre-release.
#include "version/VersionBlock.h"

namespace {

constexpr version::VersionNumbers kProgramVersion{QUORVEL_VERSION_MAJOR, QUORVEL_VERSION_MINOR, QUORVEL_VERSION_PATCH,
                                                  QUORVEL_VERSION_TWEAK};

}  // namespace

QUORVEL_VERSION_BLOCK(version::MakeFixedFileInfo(kProgramVersion, kProgramVersion, version::kAllFileFlags,
                                                 version::kPreReleaseFlag));
