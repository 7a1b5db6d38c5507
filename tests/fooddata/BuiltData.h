// Access to the data files the build made, for the tests that check them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "packet/Packet.h"

// A file under the build directory, read whole.
inline std::string ReadBuiltFile(std::string_view relativePath) {
  const std::string path = std::string(QUORVEL_BUILD_DIR) + "/" + std::string(relativePath);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::size_t ColumnOf(const packet::Packet& table, std::string_view name) {
  for (std::size_t column = 0; column < table.fields.size(); ++column) {
    if (table.fields[column].name == name) return column;
  }
  ADD_FAILURE() << "no field " << name;
  return 0;
}
