// An executable that only carries a version block. Every number differs from
// the program's, one half word is 0xFFFF, the pre-release flag is clear and a
// flag outside the mask is set, so the tests can tell a real read from stale,
// signed or masked values.
#include "version/VersionBlock.h"

QUORVEL_VERSION_BLOCK(version::MakeFixedFileInfo({1, 65535, 0, 7}, {65535, 1, 5, 8}, version::kDebugFlag,
                                                 version::kDebugFlag | version::kSpecialBuildFlag));

int main() { return 0; }
