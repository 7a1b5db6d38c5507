// The Debian package as a user gets it: built by cpack from this build tree into
// a fresh folder, its files and control fields read, its desktop entry and
// metadata put through Debian's validators, then unpacked into a fresh root and
// started from there as the menu or a terminal starts it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "StartupFixture.h"
#include "version/FileVerInfo.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kAppId = QUORVEL_APP_ID;

struct Output {
  int status = -1;
  std::string text;  // stdout and stderr together
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

Output Shell(const std::string& command) {
  Output output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t length; (length = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.text.append(buffer, length);
  const int status = pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

bool Installed(const std::string& tool) { return Shell("command -v " + Quoted(tool)).status == 0; }

// The package, built once for every case of this run and removed at its end.
struct Package {
  std::string skipReason;  // set where the machine cannot build a Debian package
  std::string failure;     // what went wrong building or unpacking it
  fs::path folder;
  fs::path deb;
  fs::path root;  // where dpkg -x unpacked it
  std::string architecture;

  Package() {
    if (!Installed("dpkg") || !Installed("dpkg-deb")) {
      skipReason = "dpkg is not installed: this machine cannot build or unpack a Debian package";
      return;
    }
    char pattern[] = "/tmp/quorvel-package-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      failure = "no temporary folder";
      return;
    }
    folder = pattern;
    root = folder / "root";
    const Output arch = Shell("dpkg --print-architecture");
    architecture = arch.text.substr(0, arch.text.find('\n'));

    const Output cpack = Shell(Quoted(QUORVEL_CPACK) + " -G DEB --config " +
                               Quoted(QUORVEL_BUILD_DIR "/CPackConfig.cmake") + " -B " + Quoted(folder / "out"));
    if (cpack.status != 0) {
      failure = "cpack failed:\n" + cpack.text;
      return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "out")) {
      if (entry.path().extension() == ".deb") deb = entry.path();
    }
    if (deb.empty()) {
      failure = "cpack made no .deb:\n" + cpack.text;
      return;
    }
    const Output unpack = Shell("dpkg -x " + Quoted(deb) + " " + Quoted(root));
    if (unpack.status != 0) failure = "dpkg -x failed:\n" + unpack.text;
  }
  ~Package() {
    if (!folder.empty()) fs::remove_all(folder);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;
};

const Package& ThePackage() {
  static const Package package;
  return package;
}

// For a fixture's SetUp: skips where dpkg is missing, fails where the package
// could not be built.
void RequirePackage() {
  if (!ThePackage().skipReason.empty()) GTEST_SKIP() << ThePackage().skipReason;
  ASSERT_EQ(ThePackage().failure, "");
}

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override { RequirePackage(); }
};

// The version the packaged program's version block carries.
std::string ProgramVersion(const Package& package) {
  version::TFileVerInfo info;
  info.SetFileName((package.root / "usr/lib/quorvel/quorvel").string());
  return info.FileVersion();
}

// Control fields by name; a continued field's lines joined with line breaks.
std::map<std::string, std::string> ControlFields(const fs::path& deb) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(Shell("dpkg-deb -f " + Quoted(deb)).text);
  std::string line, name;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == ' ' && !name.empty()) {
      fields[name] += "\n" + line.substr(1);
    } else if (const auto colon = line.find(": "); colon != std::string::npos) {
      name = line.substr(0, colon);
      fields[name] = line.substr(colon + 2);
    }
  }
  return fields;
}

// A PNG's width and height from its header chunk.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  const std::string bytes = ReadFile(file.string());
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return std::make_pair(word(16), word(20));
}

bool Executable(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

TEST_F(PackageTest, FileNameAndControlFields) {
  const Package& package = ThePackage();
  const std::string version = ProgramVersion(package);
  ASSERT_NE(version, "0.0.0.0") << "the packaged program carries its version block";
  EXPECT_EQ(package.deb.filename(), "quorvel_" + version + "_" + package.architecture + ".deb");

  const auto fields = ControlFields(package.deb);
  EXPECT_EQ(fields.at("Package"), "quorvel");
  EXPECT_EQ(fields.at("Version"), version);
  EXPECT_EQ(fields.at("Architecture"), package.architecture);
  EXPECT_FALSE(fields.at("Maintainer").empty());
  EXPECT_NE(fields.at("Description").find('\n'), std::string::npos) << "a summary and a long description";
  // What the program links, found by dpkg-shlibdeps, and the platform plugin it loads.
  // What it loads at run time, the platform plugin and the fonts the layouts are measured in.
  const std::pair<const char*, const char*> relations[] = {
      {"Depends", "libc6"},
      {"Depends", "libstdc\\+\\+6"},
      {"Depends", "libqt6core6"},
      {"Depends", "libqt6gui6"},
      {"Depends", "libqt6widgets6"},
      {"Depends", "qt6-qpa-plugins"},
      {"Depends", "fonts-liberation"},
      {"Recommends", "xdg-utils"},
  };
  for (const auto& [field, package] : relations) {
    const std::string names = fields.count(field) ? fields.at(field) : "";
    EXPECT_TRUE(std::regex_search(names, std::regex(std::string("(^|, )") + package + "( |,|$)")))
        << package << " in " << field << ": " << names;
  }
}

TEST_F(PackageTest, HoldsTheProgramItsDataAndItsDesktopFiles) {
  const fs::path& root = ThePackage().root;
  std::set<std::string> expected = {
      "usr/bin/quorvel",
      "usr/lib/quorvel/quorvel",
      "usr/share/quorvel/Quorvel.cds",
      "usr/share/applications/" + kAppId + ".desktop",
      "usr/share/metainfo/" + kAppId + ".metainfo.xml",
      "usr/share/doc/quorvel/copyright",
      "usr/share/doc/quorvel/changelog.gz",
      "usr/share/man/man1/quorvel.1.gz",
  };
  const int sizes[] = {16, 32, 48, 64, 128, 256};
  for (const int size : sizes) {
    expected.insert("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + kAppId +
                    ".png");
  }
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  EXPECT_EQ(files, expected);

  EXPECT_TRUE(Executable(root / "usr/bin/quorvel"));
  EXPECT_TRUE(Executable(root / "usr/lib/quorvel/quorvel"));
  EXPECT_TRUE(ReadFile((root / "usr/share/quorvel/Quorvel.cds").string()) == ReadFile(kDataFile))
      << "the data file is the one built";
  for (const int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(root / "usr/share/icons/hicolor" / name / "apps" / (kAppId + ".png")), std::make_pair(size, size))
        << name;
  }
}

TEST_F(PackageTest, DesktopEntryAndMetadataPassDebiansValidators) {
  const fs::path& root = ThePackage().root;
  ASSERT_TRUE(Installed("desktop-file-validate")) << "desktop-file-utils is missing (scripts/setup.sh installs it)";
  ASSERT_TRUE(Installed("appstreamcli")) << "appstream is missing (scripts/setup.sh installs it)";

  // Hints and warnings count: the entry must pass without a word.
  const Output entry =
      Shell("desktop-file-validate " + Quoted(root / "usr/share/applications" / (kAppId + ".desktop")));
  EXPECT_EQ(entry.status, 0) << entry.text;
  EXPECT_EQ(entry.text, "");

  // The metadata on its own, then with the entry and icons it refers to.
  const Output metadata =
      Shell("appstreamcli validate --no-net " + Quoted(root / "usr/share/metainfo" / (kAppId + ".metainfo.xml")));
  EXPECT_EQ(metadata.status, 0) << metadata.text;
  const Output tree = Shell("appstreamcli validate-tree --no-net " + Quoted(root));
  EXPECT_EQ(tree.status, 0) << tree.text;

  // The menu's command is the script on the PATH.
  const std::string text = ReadFile((root / "usr/share/applications" / (kAppId + ".desktop")).string());
  EXPECT_NE(text.find("\nExec=quorvel\n"), std::string::npos) << text;
}

// Debian's own checks of a package, errors and warnings alike.
TEST_F(PackageTest, PassesLintian) {
  ASSERT_TRUE(Installed("lintian")) << "lintian is missing (scripts/setup.sh installs it)";
  const Output lintian = Shell("lintian --fail-on error,warning " + Quoted(ThePackage().deb));
  EXPECT_EQ(lintian.status, 0) << lintian.text;
  EXPECT_FALSE(std::regex_search(lintian.text, std::regex("^[EW]: ", std::regex::multiline))) << lintian.text;
}

// The menu and a terminal both run /usr/bin/quorvel, in a folder of their own;
// the fixture's folder holds no data file, so the program finds its data only
// if the script takes it to the packaged data's folder.
class PackageStartTest : public StartupTest {
 protected:
  void SetUp() override {
    RequirePackage();
    if (!IsSkipped() && !HasFailure()) StartupTest::SetUp();
  }
};

TEST_F(PackageStartTest, StartsFromAnyFolderUntilTheMainWindowCloses) {
  ExpectNormalStart((ThePackage().root / "usr/bin/quorvel").string());
}

// The script names what keeps it from the data folder. Root enters any folder
// whatever its mode, so as root the script runs as nobody.
TEST_F(PackageStartTest, ScriptSaysWhatIsWrongWithTheDataFolder) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> make;
    const char* says;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "is missing"},
      {"a file", [](const fs::path& data) { std::ofstream(data) << "not a folder"; }, "is not a folder"},
      {"not to be entered",
       [](const fs::path& data) {
         fs::create_directory(data);
         fs::copy_file(kDataFile, data / "Quorvel.cds");
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_write);
       },
       "cannot be opened: permission denied"},
  };
  const bool asNobody = geteuid() == 0;
  if (asNobody && !Installed("setpriv")) GTEST_SKIP() << "running as root, and setpriv is missing to run as nobody";
  const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path tree = folder_ / c.name;
    fs::create_directories(tree / "usr/bin");
    fs::create_directories(tree / "usr/share");
    for (const fs::path& step : {folder_, tree, tree / "usr", tree / "usr/bin", tree / "usr/share"}) {
      fs::permissions(step, readable);
    }
    fs::copy_file(ThePackage().root / "usr/bin/quorvel", tree / "usr/bin/quorvel");
    const fs::path data = tree / "usr/share/quorvel";
    c.make(data);

    const std::string script = (tree / "usr/bin/quorvel").string();
    const Output run = Shell((asNobody ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " : "") +
                             Quoted(script) + " </dev/null");
    EXPECT_EQ(run.status, 1) << run.text;
    EXPECT_EQ(run.text,
              "quorvel: the food data folder " + (tree / "usr/bin/../share/quorvel").string() + " " + c.says + "\n");
  }
}

}  // namespace
