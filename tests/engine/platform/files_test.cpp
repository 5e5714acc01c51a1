/*
 * Exercises the file layer on a real temporary folder: bounded reads of small files, atomic
 * replacement through a temporary file and a rename, and appending lines to a log of limited size.
 * Failures that are hard to provoke are injected at a named step; others come from real FIFOs,
 * links, folders and a file size limit. The record of failed writes, the holds on files kept as
 * found, the log and the injected fault outlive a single call, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/files.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::FileFault;
using engine::platform::FileStep;
using engine::platform::InjectFileFault;
using engine::platform::ReadSmallFile;
using engine::platform::SmallFile;
using engine::platform::WriteFileAtomically;
using Status = SmallFile::Status;

// Setting the data path also empties the record of failed writes and lifts holds, so no test
// inherits them. TearDown removes the injected fault because a failed ASSERT leaves the test body
// before it can do so itself.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::SetPersistentDataPath(dir.Path());
    engine::Log::Clear();
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    InjectFileFault(std::nullopt);
    engine::Log::SetEcho(true);
  }
  // The name this process writes `path`'s new content under before the rename.
  static fs::path Temporary(const fs::path& path) { return path.string() + "." + std::to_string(::getpid()) + ".tmp"; }
  // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and the
  // file closed before the path is returned.
  fs::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
    return dir.Path() / name;
  }
  TempDir dir;
};

TEST_F(FilesTest, ReadsOnlyASmallRegularFileAndNeverBlocks) {
  const fs::path small = Write("small", "ours");
  const fs::path large = Write("large", std::string(101, 'x'));
  // Nobody opens the other end, so an ordinary blocking open for reading would hang the test here;
  // /dev/zero below would instead never reach an end.
  const fs::path fifo = dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir.Path() / "zero");
  fs::create_symlink(small, dir.Path() / "link");
  fs::create_directory(dir.Path() / "folder");
  struct Case {
    fs::path path;
    Status status;
    // Looked for as a part of the reported problem. An empty string is found in any text, so those
    // rows check the status only.
    const char* problem;
  } cases[] = {
      {small, Status::Read, ""},
      {Write("empty", ""), Status::Read, ""},
      {dir.Path() / "missing", Status::Absent, ""},
      {dir.Path() / "missing" / "file", Status::Absent, ""},
      {small / "file", Status::Absent, ""},  // a file where a folder of the path should be
      {large, Status::Damaged, "101 bytes long"},
      {fifo, Status::Damaged, "a FIFO"},
      {dir.Path() / "zero", Status::Damaged, "symbolic link"},
      {dir.Path() / "link", Status::Damaged, "symbolic link"},
      {dir.Path() / "folder", Status::Damaged, "a folder"},
      {"/dev/zero", Status::Damaged, "a device"},
  };
  for (const Case& c : cases) {
    // The limit of 100 is one byte less than the large file's 101.
    const SmallFile file = ReadSmallFile(c.path, 100);
    EXPECT_EQ(file.status, c.status) << c.path;
    EXPECT_NE(file.problem.find(c.problem), std::string::npos) << c.path << ": " << file.problem;
  }
  EXPECT_EQ(ReadSmallFile(small, 100).bytes, "ours");
}

TEST_F(FilesTest, AFileThatGrowsPastItsSizeIsCutOffAtTheLimit) {
  // A file the system reports as empty but that reads on: memory stays bounded by the limit.
  ASSERT_TRUE(fs::exists("/proc/self/status"));
  const SmallFile whole = ReadSmallFile("/proc/self/status", 1 << 16);
  ASSERT_EQ(whole.status, Status::Read);
  EXPECT_NE(whole.bytes.find("Name:"), std::string::npos);
  // The limit is met while reading, as the reported size gives no warning, and the bytes read up
  // to then are not handed out.
  const SmallFile cut = ReadSmallFile("/proc/self/status", 16);
  EXPECT_EQ(cut.status, Status::Damaged);
  EXPECT_TRUE(cut.bytes.empty());
}

TEST_F(FilesTest, OpenAndReadErrorsAreUnreadableNotDamaged) {
  const fs::path file = Write("file", "ours");
  // The first element spells out std::pair so that the list's type can be deduced; the plain
  // braces after it are converted to that type.
  for (const auto& [step, error] : {std::pair{FileStep::Open, EACCES}, {FileStep::Open, EIO}, {FileStep::Read, EIO}}) {
    InjectFileFault(FileFault{step, error, "file"});
    const SmallFile read = ReadSmallFile(file, 100);
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_EQ(read.problem, std::strerror(error));
  }
}

TEST_F(FilesTest, EveryFailedStepOfAWriteIsLoggedWithItsCauseAndRecorded) {
  const fs::path file = dir.Path() / "sub" / "file";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  struct Case {
    FileStep step;
    const char* logged;
    const char* left;  // the file's content after the failure
  } cases[] = {
      {FileStep::CreateFolder, "the folder", "old"},
      {FileStep::Open, "open of file.", "old"},
      {FileStep::Write, "write failed", "old"},
      {FileStep::Sync, "fsync failed", "old"},
      {FileStep::Rename, "rename failed", "old"},
      // The new file is in place, but whether it would survive a power cut is unknown.
      {FileStep::SyncFolder, "flush it failed", "new"},
  };
  std::size_t failures = 0;
  for (const Case& c : cases) {
    // Puts the old content back and shows that the failure of the round before does not block a
    // later write. The fault has to be cleared by then, or this write would meet it.
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    engine::Log::Clear();
    InjectFileFault(FileFault{c.step, ENOSPC, ""});
    EXPECT_FALSE(WriteFileAtomically(file, "new")) << c.logged;
    InjectFileFault(std::nullopt);
    ASSERT_EQ(engine::Log::Errors().size(), 1u) << c.logged;
    const std::string logged = engine::Log::Errors()[0];
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_NE(logged.find(file.string()), std::string::npos) << logged;
    EXPECT_NE(logged.find(std::strerror(ENOSPC)), std::string::npos) << logged;
    EXPECT_EQ(FileBytes(file), c.left) << c.logged;
    EXPECT_FALSE(fs::exists(Temporary(file))) << c.logged;
    // Each failure adds an entry, though all rounds write the same path, and the successful write
    // between two rounds removes none: the size runs from 1 to 6.
    EXPECT_EQ(engine::platform::FailedWrites().size(), ++failures);
  }
  engine::platform::SetPersistentDataPath(dir.Path());
  EXPECT_TRUE(engine::platform::FailedWrites().empty()) << "a new data folder starts a new record";
}

TEST_F(FilesTest, AFileKeptAsFoundIsNeverWritten) {
  const fs::path file = Write("kept", "the player's");
  engine::platform::KeepAsFound(file);
  EXPECT_FALSE(WriteFileAtomically(file, "defaults"));
  EXPECT_EQ(FileBytes(file), "the player's");
  ASSERT_EQ(engine::platform::FailedWrites().size(), 1u);
  EXPECT_NE(engine::Log::Errors().at(0).find("kept as it was found"), std::string::npos);
  // A file that cannot be moved aside is kept as found as well.
  const fs::path damaged = Write("damaged", "bad");
  InjectFileFault(FileFault{FileStep::Rename, EACCES, "damaged"});
  engine::platform::SetAside(damaged, "Damaged");
  // Cleared before the write, so that the refusal below comes from the hold that SetAside left and
  // not from the fault itself.
  InjectFileFault(std::nullopt);
  EXPECT_FALSE(WriteFileAtomically(damaged, "defaults"));
  EXPECT_EQ(FileBytes(damaged), "bad");
  engine::platform::SetPersistentDataPath(dir.Path());
  EXPECT_TRUE(WriteFileAtomically(file, "defaults")) << "the hold lasts for one data folder";
}

TEST_F(FilesTest, AFolderOrALinkAtTheTemporaryNameIsSetAsideAndTheWriteGoesOn) {
  const fs::path file = dir.Path() / "file";
  const fs::path target = Write("target", "not ours");
  // The temporary name can be worked out from the path and process id, so something may already
  // stand there. Opening it through this link would overwrite the target.
  fs::create_symlink(target, Temporary(file));
  EXPECT_TRUE(WriteFileAtomically(file, "first"));
  EXPECT_EQ(FileBytes(target), "not ours") << "never written through";
  EXPECT_TRUE(fs::is_symlink(Temporary(file).string() + ".damaged"));
  // The folder has content, so a plain remove would fail on it. The link from the first write
  // still occupies the \".damaged\" name and has to give way to the folder.
  fs::create_directories(Temporary(file) / "inside");
  EXPECT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_TRUE(fs::is_directory(fs::path(Temporary(file).string() + ".damaged") / "inside"));
  EXPECT_EQ(FileBytes(file), "second");
  EXPECT_TRUE(engine::platform::FailedWrites().empty());
}

TEST_F(FilesTest, LeftoversOfInterruptedWritesGoAtTheFirstRead) {
  const fs::path file = Write("file", "ours");
  // Only the first two go: the file's own name, then digits or nothing, then \".tmp\" at the very
  // end. The digits need not be this process's id. A folder of such a name is set aside, not
  // deleted.
  for (const char* name : {"file.4242.tmp", "file.tmp", "file.7.tmp.keep", "file.x7.tmp", "other.42.tmp", "file.4242"}) Write(name, "x");
  fs::create_directory(dir.Path() / "file.99.tmp");
  engine::platform::RemoveLeftoverTemporaries(file);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.Path())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"file", "file.7.tmp.keep", "file.x7.tmp", "other.42.tmp", "file.4242", "file.99.tmp.damaged"}));
  EXPECT_EQ(FileBytes(file), "ours");
}

class AppendLineTest : public FilesTest {
 protected:
  // The base class is built first, so dir already exists here; the file itself appears with the
  // first append.
  fs::path file = dir.Path() / "lines";
};

TEST_F(AppendLineTest, AppendsWholeLinesAndNeverHangsOnAFifo) {
  EXPECT_TRUE(engine::platform::AppendLine(file, "a\n", 100));
  EXPECT_TRUE(engine::platform::AppendLine(file, "b\n", 100));
  EXPECT_EQ(FileBytes(file), "a\nb\n");
  // Without a reader, a blocking open for writing would wait forever.
  const fs::path fifo = dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(engine::platform::AppendLine(fifo, "a\n", 100));
  InjectFileFault(FileFault{FileStep::Write, ENOSPC, "lines"});
  EXPECT_FALSE(engine::platform::AppendLine(file, "c\n", 100));
  // One entry for the FIFO and one for the injected write error, in that order.
  ASSERT_EQ(engine::Log::Entries().size(), 2u);
  EXPECT_NE(engine::Log::Entries()[1].message.find(std::strerror(ENOSPC)), std::string::npos);
  EXPECT_TRUE(engine::platform::FailedWrites().empty()) << "a lost report is not a lost save";
}

TEST_F(AppendLineTest, AShortWriteIsCutBackAndATornLineLeftBeforeGoes) {
  ASSERT_TRUE(engine::platform::AppendLine(file, "{\"a\":1}\n", 1000));
  // A file may grow by 4 bytes only: the next line is written in part, then refused (a full disk).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit saved = limit;
  limit.rlim_cur = fs::file_size(file) + 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_FALSE(engine::platform::AppendLine(file, "{\"b\":2}\n", 1000));
  // The limit holds for the whole process, so it is lifted before anything else is written. The
  // check above is an EXPECT, which lets the test reach this line even when it fails.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(FileBytes(file), "{\"a\":1}\n");
  // A fragment that a crash left (or an older version) goes before the next line.
  std::ofstream(file, std::ios::app) << "{\"ev";
  EXPECT_TRUE(engine::platform::AppendLine(file, "{\"c\":3}\n", 1000));
  EXPECT_EQ(FileBytes(file), "{\"a\":1}\n{\"c\":3}\n");
  // With no newline to cut back to, the whole content counts as a torn line and goes.
  std::ofstream(file, std::ios::trunc) << "no newline at all";
  EXPECT_TRUE(engine::platform::AppendLine(file, "d\n", 1000));
  EXPECT_EQ(FileBytes(file), "d\n");
}

TEST_F(AppendLineTest, AFullFileBecomesTheOlderGenerationAndANewOneStarts) {
  const std::string line = std::string(40, 'x') + "\n";
  for (const std::string& next : {line, line, std::string("last\n")}) ASSERT_TRUE(engine::platform::AppendLine(file, next, 90));
  EXPECT_EQ(FileBytes(file), line + line + "last\n") << "88 bytes: within the limit";
  // This line would pass the limit, so the content moves whole to \".1\" and the line starts an
  // empty file; no line is split between the two.
  ASSERT_TRUE(engine::platform::AppendLine(file, line, 90));
  EXPECT_EQ(FileBytes(file), line);
  EXPECT_EQ(FileBytes(file.string() + ".1"), line + line + "last\n");
  // The first append brings the file to 82 bytes, which fits. The second would make 123, so the
  // two lines replace the older generation and the file starts again with one.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(engine::platform::AppendLine(file, line, 90));
  EXPECT_EQ(FileBytes(file), line);
  EXPECT_EQ(FileBytes(file.string() + ".1"), line + line) << "one older generation only";
  EXPECT_FALSE(fs::exists(file.string() + ".2"));
}

}  // namespace
