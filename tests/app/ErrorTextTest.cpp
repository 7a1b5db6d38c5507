/*
 * Checks the text the program shows for an error. ErrorBoxText adds a full stop when the message's
 * last byte sorts after '.'. StartupErrorText lays out the class, the module name, an eight-digit
 * hex code offset and the message. DescribeError turns an exception_ptr into an ErrorInfo holding
 * the class name without namespaces, the what() text and the code offset of the throw.
 * ShortClassName strips namespaces but keeps template arguments.
 */
#include "app/ErrorText.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "app/ErrorInfo.h"
#include "core/Errors.h"
#include "packet/Packet.h"

namespace app {
namespace {

// The cases compare raw bytes against '.' (46). ')' (41) sorts below it and gets nothing added,
// while '/' (47) and '7' (55) sort above it and gain a stop. An empty message stays empty, with no
// stop added to nothing.
TEST(ErrorBoxText, FullStopWhenTheLastByteSortsAfterIt) {
  struct Case {
    const char* message;
    const char* text;
  };
  const Case cases[] = {
      {"abc", "abc."},     {"abc.", "abc."},  {"abc!", "abc!"},                 // '!' sorts before '.'
      {"abc)", "abc)"},    {"abc/", "abc/."},                                   // '/' sorts after '.'
      {"abc 7", "abc 7."}, {"", ""},          {"caf\xC3\xA9", "caf\xC3\xA9."},  // a byte above 127 sorts after '.'
  };
  // Streaming the message makes a failing case name itself in the output.
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

TEST(StartupErrorText, Layout) {
  struct Case {
    ErrorInfo error;
    const char* text;
  };
  // The offset is always eight uppercase hex digits, zero-padded: 0x1A2B gives 00001A2B and 0
  // gives 00000000. An empty message leaves the text ending at the newline.
  const Case cases[] = {
      {{"EFOpenError", "Cannot open file Quorvel.cds", 0x1A2B},
       "Exception EFOpenError in module quorvel at 00001A2B.\nCannot open file Quorvel.cds."},
      {{"EDatabaseError", "ClientDataSet1: Field 'DES_' not found", 0},
       "Exception EDatabaseError in module quorvel at 00000000.\nClientDataSet1: Field 'DES_' not found."},
      // Unlike the error box, only a full stop already there suppresses one.
      {{"EPacketError", "Bad packet!", 0xABCDEF12},
       "Exception EPacketError in module quorvel at ABCDEF12.\nBad packet!."},
      {{"runtime_error", "done.", 0}, "Exception runtime_error in module quorvel at 00000000.\ndone."},
      {{"runtime_error", "", 0}, "Exception runtime_error in module quorvel at 00000000.\n"},
  };
  // The module name given here is the one that appears after "in module".
  for (const Case& c : cases) EXPECT_EQ(StartupErrorText(c.error, "quorvel"), c.text) << c.error.message;
}

// noinline gives each raising function its own body at its own address, which CodeOffset can then
// take; both functions only ever throw.
[[noreturn, gnu::noinline]] void OpenMissingFile() { throw core::EFOpenError("Cannot open file Quorvel.cds"); }
[[noreturn, gnu::noinline]] void RefusePacket() { throw packet::EPacketError("Invalid data packet: wrong signature"); }

TEST(DescribeError, ClassNamesWithoutNamespaces) {
  struct Case {
    std::exception_ptr error;
    const char* className;
    const char* message;
  };
  // The last case throws an int, which has no what(): its class name comes out as "int" and its
  // message as empty.
  const Case cases[] = {
      {std::make_exception_ptr(core::EFOpenError("Cannot open file Quorvel.cds")), "EFOpenError",
       "Cannot open file Quorvel.cds"},
      {std::make_exception_ptr(core::EDatabaseError("ClientDataSet1: Field 'DES_' not found")), "EDatabaseError",
       "ClientDataSet1: Field 'DES_' not found"},
      {std::make_exception_ptr(packet::EPacketError("Mismatch in datapacket")), "EPacketError",
       "Mismatch in datapacket"},
      {std::make_exception_ptr(std::runtime_error("plain")), "runtime_error", "plain"},
      {std::make_exception_ptr(42), "int", ""},
  };
  for (const Case& c : cases) {
    const ErrorInfo info = DescribeError(c.error);
    EXPECT_EQ(info.className, c.className);
    EXPECT_EQ(info.message, c.message);
  }
}

TEST(ShortClassName, KeepsTemplateArguments) {
  EXPECT_EQ(ShortClassName("a::b::C<d::E, f::G>"), "C<d::E, f::G>");
  EXPECT_EQ(ShortClassName("Plain"), "Plain");
}

// The throw inside OpenMissingFile must map to an offset strictly past the function's start and
// within 256 bytes of it. So the test fails if the offset points at the catch site or at the
// function's entry.
TEST(DescribeError, OffsetOfTheRaisingCode) {
  std::exception_ptr error;
  try {
    OpenMissingFile();
  } catch (...) {
    error = std::current_exception();
  }
  const ErrorInfo info = DescribeError(error);
  // The offset is that of the code inside the raising function.
  const std::uintptr_t function = CodeOffset(reinterpret_cast<const void*>(&OpenMissingFile));
  EXPECT_NE(function, 0u);
  EXPECT_GT(info.codeOffset, function);
  EXPECT_LT(info.codeOffset, function + 256);
  // An exception built by make_exception_ptr, never thrown from raising code, carries offset 0.
  EXPECT_EQ(DescribeError(std::make_exception_ptr(std::runtime_error("x"))).codeOffset, 0u);

  // Packet errors know where they were raised too.
  try {
    RefusePacket();
  } catch (...) {
    error = std::current_exception();
  }
  const std::uintptr_t refuse = CodeOffset(reinterpret_cast<const void*>(&RefusePacket));
  // DescribeError is called twice on the same exception_ptr and must give an offset in range both
  // times.
  EXPECT_GT(DescribeError(error).codeOffset, refuse);
  EXPECT_LT(DescribeError(error).codeOffset, refuse + 256);
  // A null address maps to 0.
  EXPECT_EQ(CodeOffset(nullptr), 0u);
}

}  // namespace
}  // namespace app
