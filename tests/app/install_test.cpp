/*
 * Tests what a user would receive, not the build tree: one test installs into a temporary staging
 * root, validates the desktop entry, icons and metadata, and plays the installed game from an
 * unrelated folder; the other builds a Debian package and reads its control fields and file list.
 * Both work on the finished build in `DIGDANCE_BUILD_DIR`, so the project must be built first.
 * They also call the system's packaging and validation tools, and a missing tool fails the test
 * instead of skipping it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/build_version.h"
#include "support/file_bytes.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
const std::string kBuild = DIGDANCE_BUILD_DIR;
// The desktop entry, the metadata file and the icons all share this base name, so a rename has to
// reach all of them.
constexpr const char* kId = "org.digdance.DigDance";

// The width and height in a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  const std::string bytes = FileBytes(file).value_or("");
  // The 8-byte signature, then the first chunk's 4-byte length and 4-byte type, put the width at
  // byte 16 and the height at byte 20, so 24 bytes are needed. The comparison starts at 1 because
  // the signature's first byte is not a letter. A missing file reads as empty and gives {0, 0},
  // which matches no icon size.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers with the highest byte first: 00 00 02 00 is 2 << 8 = 512. The casts to
  // unsigned char keep a byte of 0x80 or more from turning negative where char is signed.
  const auto at = [&](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(bytes[i]) << 24 | static_cast<unsigned char>(bytes[i + 1]) << 16 |
                            static_cast<unsigned char>(bytes[i + 2]) << 8 | static_cast<unsigned char>(bytes[i + 3]));
  };
  return {at(16), at(20)};
}

TEST(Install, StagesTheGameItsEntryIconsAndMetadataAndTheInstalledGameRunsFromAnywhere) {
  TempDir stage;
  // DESTDIR is put in front of the prefix, so the files land in the stage's `usr` folder while the
  // install still believes in /usr, and no root rights are needed.
  const auto install = RunProcess("DESTDIR=" + stage.Path().string() + " cmake --install " + kBuild + " --prefix /usr 2>&1");
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const fs::path usr = stage.Path() / "usr";
  const fs::path desktop = usr / "share/applications" / (std::string(kId) + ".desktop");
  const fs::path metainfo = usr / "share/metainfo" / (std::string(kId) + ".metainfo.xml");
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(usr / "share/icons/hicolor" / folder / "apps" / (std::string(kId) + ".png")), std::pair(size, size)) << folder;
  }
  const auto entry = RunProcess("desktop-file-validate " + desktop.string() + " 2>&1");
  EXPECT_EQ(entry.exitCode, 0) << entry.output;
  const auto metadata = RunProcess("appstreamcli validate --no-net " + metainfo.string() + " 2>&1");
  EXPECT_EQ(metadata.exitCode, 0) << metadata.output;
  // The quotes are part of the search, so a longer version that merely contains this one doesn't
  // match.
  EXPECT_NE(FileBytes(metainfo).value_or("").find(std::string("version=\"") + app::BuildVersion() + "\""), std::string::npos);

  // From a folder that holds nothing of the build.
  TempDir elsewhere;
  const std::string game = (usr / "bin/digdance").string();
  const auto version = RunProcess("cd " + elsewhere.Path().string() + " && " + game + " --version");
  EXPECT_EQ(version.output, std::string("digdance ") + app::BuildVersion() + "\n");
  // `data` is relative and so is created in `elsewhere`, the folder the shell has just entered.
  const auto run = RunProcess("cd " + elsewhere.Path().string() + " && " + game + " --headless --autoplay --frames 600 --data-dir data 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(run.output)["state"], "GameInProgress");
}

TEST(Install, CpackMakesADebianPackageThatNamesWhatTheGameNeeds) {
  TempDir out;
  const auto pack = RunProcess("cpack -G DEB -B " + out.Path().string() + " --config " + kBuild + "/CPackConfig.cmake 2>&1");
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(out.Path()))
    if (entry.path().extension() == ".deb") deb = entry.path();
  // Stops here if no package was found, since the commands below would otherwise run without a
  // file name.
  ASSERT_FALSE(deb.empty()) << pack.output;
  const std::string depends = RunProcess("dpkg-deb -f " + deb.string() + " Depends").output;
  // These are substring searches in the whole Depends field, so version limits after a name don't
  // matter, and a stem such as `libbullet` also matches longer package names.
  for (const char* package : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libbullet", "libpolyclipping", "libepoxy0", "fonts-dejavu-core", "libgl1"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  EXPECT_EQ(RunProcess("dpkg-deb -f " + deb.string() + " Version").output, std::string(app::BuildVersion()) + "\n");
  const std::string files = RunProcess("dpkg-deb -c " + deb.string()).output;
  // The archive lists its paths from `./`, hence the leading dot.
  for (const std::string& file : {std::string("./usr/bin/digdance"), "./usr/share/applications/" + std::string(kId) + ".desktop"})
    EXPECT_NE(files.find(file), std::string::npos) << file;
}

}  // namespace
