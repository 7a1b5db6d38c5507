// The built program started as a user starts it, on a virtual X screen: a
// normal start and the failed starts a missing or damaged data file causes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SilentDisplays.h"
#include "StartupFixture.h"
#include "packet/Packet.h"

namespace {

TEST_F(StartupTest, MissingDataFile) {
  ExpectFailedStart("Exception EFOpenError " + kOffset + "Cannot open file Quorvel\\.cds\\.");
}

TEST_F(StartupTest, DamagedDataFile) {
  const std::string good = ReadFile(kDataFile);
  ASSERT_GT(good.size(), 1000u) << "the data file is built with the program";
  std::string wrongSignature = good;
  wrongSignature[0] = static_cast<char>(wrongSignature[0] ^ 0xFF);

  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"empty", "", "Exception EDatabaseError " + kOffset + "ClientDataSet1: Missing data provider or data packet\\."},
      {"truncated", good.substr(0, good.size() / 2), "Exception EPacketError " + kOffset + ".+"},
      {"wrong signature", wrongSignature, "Exception EPacketError " + kOffset + ".+"},
      {"missing field", ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields.erase(table.fields.begin() + static_cast<std::ptrdiff_t>(des));
         for (packet::PacketRow& row : table.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(des));
       }),
       "Exception EDatabaseError " + kOffset + "ClientDataSet1: Field 'DES_' not found\\."},
      {"wrong type", ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields[des] = {"DES_", packet::kSignedInteger, false, 4, 0, {}};
         for (packet::PacketRow& row : table.rows) row[des] = std::int64_t{0};
       }),
       "Exception EDatabaseError " + kOffset +
           "ClientDataSet1: Type mismatch for field 'DES_', expecting: String actual: Integer\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.bytes);
    ExpectFailedStart(c.text);
  }
}

// With stderr a pipe that nobody reads, the copy of the box's text there fails
// quietly: the box still shows, and the exit code is 1.
TEST_F(StartupTest, ClosedStderrStillShowsTheBox) {
  using namespace std::chrono_literals;
  auto run = Start();
  run->CloseStderr();
  const auto box = screen_->WaitForWindow(
      run->Pid(), [](const XWindowInfo& w) { return w.title == "Application Error"; }, 20s);
  ASSERT_TRUE(box.has_value());
  screen_->Close(*box);
  EXPECT_EQ(run->WaitForExit(20s), 1);
}

// Where no platform Qt would try can start (no X display opens, no Wayland
// compositor answers, no plugin has the name), one line says so and the exit
// code is 1, instead of Qt's abort. Where QT_QPA_PLATFORM names the platforms,
// the line names it: the program's X display is open all the same.
TEST_F(StartupTest, NoDisplay) {
  using namespace std::chrono_literals;
  const std::string noDisplay = "no X11 or Wayland display could be opened.";
  const auto named = [](const std::string& value) {
    return "no platform that QT_QPA_PLATFORM=\"" + value +
           "\" names can start (no plugin of that name, or no display for it).";
  };
  struct Case {
    ProgramRun::Environment environment;  // QT_QPA_PLATFORM is xcb unless given
    std::string message;
  };
  const Case cases[] = {
      {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":4711"}}, noDisplay},
      {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, noDisplay},
      {{{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "wayland-stale"}, {"DISPLAY", ""}}, noDisplay},
      {{{"DISPLAY", ":4711"}}, named("xcb")},
      {{{"QT_QPA_PLATFORM", "XCB"}, {"DISPLAY", ":4711"}}, named("XCB")},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-stale"}}, named("wayland")},
      {{{"QT_QPA_PLATFORM", "nonesuch"}}, named("nonesuch")},
      {{{"QT_QPA_PLATFORM", " xcb"}}, named(" xcb")},
      {{{"QT_QPA_PLATFORM", ";"}}, named(";")},
      {{{"QT_QPA_PLATFORM", "x\x1b[2Jcb"}}, named("x\\x1b[2Jcb")},
      {{{"QT_QPA_PLATFORM", QUORVEL_XCB_PLUGIN}}, named(QUORVEL_XCB_PLUGIN)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), c.environment);
    run.WaitForStderr([](const std::string&) { return false; }, 20s);
    EXPECT_EQ(run.WaitForExit(20s), 1);
    EXPECT_EQ(run.Stderr(), "Quorvel needs a desktop session: " + c.message + "\n");
  }
}

// A display that takes the connection and never answers (a stalled forwarded
// connection) is given a few seconds; then one line names it and the exit code
// is 1, where the program waited for it forever. The Wayland case finds a
// stand-in for Qt's plugin, as a desktop with Wayland has the real one.
TEST_F(StartupTest, ADisplayThatNeverAnswers) {
  using namespace std::chrono_literals;
  const SilentXDisplay x;
  const std::string waylandSocket = (folder_ / "wayland-silent").string();
  const SilentWaylandSocket wayland(waylandSocket);
  struct Case {
    ProgramRun::Environment environment;
    std::string silent;
  };
  const Case cases[] = {
      {{{"DISPLAY", x.Name()}}, "the X display \"" + x.Name() + "\""},
      {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", x.Name()}, {"WAYLAND_DISPLAY", waylandSocket}},
       "the X display \"" + x.Name() + "\""},
      {{{"QT_QPA_PLATFORM", "wayland"},
        {"WAYLAND_DISPLAY", waylandSocket},
        {"QT_PLUGIN_PATH", QUORVEL_STAND_IN_PLUGINS}},
       "the Wayland compositor at \"" + waylandSocket + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silent);
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), c.environment);
    EXPECT_EQ(run.WaitForExit(20s), 1);
    EXPECT_EQ(run.Stderr(), "Quorvel needs a desktop session: " + c.silent + " did not answer within 5 seconds.\n");
  }
}

// Qt takes any number for QT_SCALE_FACTOR, and with these it never showed a
// window: one line names the variable and the exit code is 1.
TEST_F(StartupTest, AScaleFactorNoWindowCanBeShownAtIsRefused) {
  using namespace std::chrono_literals;
  for (const std::string factor : {"nan", "inf", "0", "-2", "1e6"}) {
    SCOPED_TRACE(factor);
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), {{"QT_SCALE_FACTOR", factor}});
    EXPECT_EQ(run.WaitForExit(20s), 1);
    EXPECT_EQ(run.Stderr(), "Quorvel needs a scale factor from 0.1 to 100: QT_SCALE_FACTOR=\"" + factor + "\".\n");
  }
}

// With 7 descriptors a bare Qt window still shows; the program's start-up
// takes no more than Qt's and ends in a window (froze on the splash window
// before): the main window, or the box that says which file it could not open.
TEST_F(StartupTest, FewDescriptorsEndTheStartInAWindow) {
#ifdef QUORVEL_SANITIZED
  GTEST_SKIP() << "a sanitizer's own descriptors do not fit a limit of 7";
#endif
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run("/bin/sh", folder_.string(), screen_->DisplayName(), {},
                 {"-c", "ulimit -n 7 && exec \"$0\"", kProgram});
  const auto window = screen_->WaitForWindow(
      run.Pid(), [](const XWindowInfo& w) { return !IsSplash(w); }, 30s);
  ASSERT_TRUE(window.has_value()) << run.Stderr();
  screen_->Close(*window);
  EXPECT_EQ(run.WaitForExit(30s), window->title == "Quorvel" ? 0 : 1) << run.Stderr();
  if (window->title != "Quorvel") {
    EXPECT_NE(run.Stderr().find("Cannot open file Quorvel.cds."), std::string::npos) << run.Stderr();
  }
}

// Under a memory limit where Qt's own thread for the display's events cannot
// start (a bare Qt window shows nothing there), the program says so and ends
// with exit code 1; it died in fontconfig on its font thread before (SIGSEGV).
// Where the limit leaves enough, the main window shows.
TEST_F(StartupTest, AMemoryLimitEndsTheStartInAWindowOrOneLine) {
#ifdef QUORVEL_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit a memory limit";
#endif
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run("/bin/sh", folder_.string(), screen_->DisplayName(), {},
                 {"-c", "ulimit -v 100000 && exec \"$0\"", kProgram});
  const auto mainWindow = screen_->WaitForWindow(
      run.Pid(), [&](const XWindowInfo& w) { return w.title == "Quorvel"; }, 10s);
  if (mainWindow) screen_->Close(*mainWindow);
  const std::optional<int> code = run.WaitForExit(20s);
  ASSERT_TRUE(code.has_value()) << "ended by a signal or still running: " << run.Stderr();
  if (!mainWindow) {
    EXPECT_EQ(*code, 1);
    EXPECT_NE(run.Stderr().find("Quorvel cannot start: no thread can be started ("), std::string::npos) << run.Stderr();
  }
}

// Qt draws nothing on an X screen of 8-bit colour (the window stays black):
// the program says why it cannot run there.
TEST_F(StartupTest, EightBitScreen) {
  using namespace std::chrono_literals;
  const XScreen eightBit(8);
  if (!eightBit.Running()) GTEST_SKIP() << "Xvfb is not available";
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run(kProgram, folder_.string(), eightBit.DisplayName());
  run.WaitForStderr([](const std::string&) { return false; }, 20s);
  EXPECT_EQ(run.WaitForExit(20s), 1);
  EXPECT_EQ(run.Stderr(), "Quorvel needs a screen of at least 15-bit colour: this X display has 8-bit colour.\n");
}

// A font DPI that scales every pixel fifty-fold: the main window still fits
// the screen (it asked for 32767 x 25885 pixels before).
TEST_F(StartupTest, HugeFontDpiKeepsTheWindowOnTheScreen) {
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), {{"QT_FONT_DPI", "5000"}});
  const auto mainWindow = screen_->WaitForWindow(
      run.Pid(), [](const XWindowInfo& w) { return w.title == "Quorvel"; }, 60s);
  ASSERT_TRUE(mainWindow.has_value()) << run.Stderr();
  // Qt gives the screen's size in whole scaled pixels (here 52 of the screen's own).
  constexpr int kScaledPixel = 53;
  EXPECT_LE(mainWindow->width, 1280 + kScaledPixel);
  EXPECT_LE(mainWindow->height, 1024 + kScaledPixel);
  screen_->Close(*mainWindow);
  EXPECT_EQ(run.WaitForExit(60s), 0) << run.Stderr();
}

TEST_F(StartupTest, NormalStartRunsUntilTheMainWindowCloses) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart();
}

// The program takes no arguments: neither Qt's own options nor anything else
// changes it (a platform that does not exist would end the start at once).
TEST_F(StartupTest, ArgumentsAreIgnored) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart(kProgram,
                    {"-platform", "no-such-platform", "-reverse", "-qwindowtitle", "Other", "-style", "fusion"});
}

// The layouts are measured in Liberation Sans; where fontconfig has no such
// face the program still starts and says once that it cannot find the font
// through the configuration named. The package that brings it is installed
// here, so the line does not send the user to install it.
TEST_F(StartupTest, AMissingLayoutFontIsNamedOnce) {
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  const auto configuration = [&](const std::string& name, const std::vector<const char*>& fontFolders) {
    const std::filesystem::path path = folder_ / (name + ".conf");
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const char* fontFolder : fontFolders) out << "  <dir>" << fontFolder << "</dir>\n";
    out << "  <cachedir>" << (folder_ / "font-cache").string() << "</cachedir>\n</fontconfig>\n";
    return path.string();
  };
  const std::string emptyFolder = (folder_ / "a folder").string();
  std::filesystem::create_directory(emptyFolder);
  struct Case {
    const char* name;
    std::string fontconfigFile;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"only DejaVu", configuration("only DejaVu", {"/usr/share/fonts/truetype/dejavu"}), 1},
      {"DejaVu and Liberation",
       configuration("DejaVu and Liberation",
                     {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation"}),
       0},
      {"a folder", emptyFolder, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string warning =
        "Quorvel cannot find the font Liberation Sans through the font configuration FONTCONFIG_FILE=\"" +
        c.fontconfigFile + "\", so texts may print over each other.\n";
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), {{"FONTCONFIG_FILE", c.fontconfigFile}});
    const auto mainWindow = screen_->WaitForWindow(
        run.Pid(), [](const XWindowInfo& w) { return !IsSplash(w); }, 20s);
    ASSERT_TRUE(mainWindow.has_value()) << run.Stderr();
    screen_->Close(*mainWindow);
    EXPECT_EQ(run.WaitForExit(20s), 0);
    // Qt may add lines of its own (a missing XDG_RUNTIME_DIR); the program's is a whole line.
    std::size_t warnings = 0;
    for (std::size_t at = 0; (at = run.Stderr().find(warning, at)) != std::string::npos; at += warning.size()) {
      warnings += at == 0 || run.Stderr()[at - 1] == '\n';
    }
    EXPECT_EQ(warnings, c.warnings) << run.Stderr();
    EXPECT_EQ(run.Stderr().find("fonts-liberation"), std::string::npos) << run.Stderr();
  }
}

}  // namespace
