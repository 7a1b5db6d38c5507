// Everything a version reader answers, taken at once so that a test compares
// whole readings and a failure prints all of them.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "version/FileVerInfo.h"

struct Reading {
  std::array<int, 8> numbers;  // file major..build, then product major..build
  std::array<bool, 6> flags;   // debug, pre-release, patched, private, inferred, special
  std::string fileVersion;
  std::string productVersion;

  bool operator==(const Reading&) const = default;
};

inline Reading ReadingOf(const version::TFileVerInfo& info) {
  return Reading{
      .numbers = {info.FileMajor(), info.FileMinor(), info.FileSubMinor(), info.FileBuild(), info.ProductMajor(),
                  info.ProductMinor(), info.ProductSubMinor(), info.ProductBuild()},
      .flags = {info.Debug(), info.PreRelease(), info.Patched(), info.PrivateBuild(), info.InfoInferred(),
                info.SpecialBuild()},
      .fileVersion = info.FileVersion(),
      .productVersion = info.ProductVersion(),
  };
}

inline void PrintTo(const Reading& reading, std::ostream* out) {
  *out << "{numbers";
  for (int number : reading.numbers) *out << ' ' << number;
  *out << ", flags ";
  for (bool flag : reading.flags) *out << (flag ? '1' : '0');
  *out << ", \"" << reading.fileVersion << "\", \"" << reading.productVersion << "\"}";
}

// A reader that has read nothing, or a file without a readable block.
inline const Reading kNothing{
    {0, 0, 0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}, "0.0.0.0", "0.0.0.0"};

// The program's block, which the test executables link.
inline const Reading kProgram{
    {0, 9, 2, 9, 0, 9, 2, 9}, {false, true, false, false, false, false}, "0.9.2.9", "0.9.2.9"};

// The block of the sample executable (VersionSample.cpp).
inline const Reading kSample{
    {1, 65535, 0, 7, 65535, 1, 5, 8}, {true, false, false, false, false, true}, "1.65535.0.7", "65535.1.5.8"};
