#pragma once

#include <string>

namespace data {

enum IndexOption : unsigned { ixCaseInsensitive = 1u << 0 };

// A recorded index definition. Recording one does not re-sort an open table.
struct IndexDef {
  std::string Name;
  std::string Fields;
  unsigned Options = 0;
};

}  // namespace data
