/* Streams named by option values: standard names, files, sharing. */
#include "options/managed_streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "options/option_exception.h"

namespace quzo::internal
{
namespace
{

namespace fs = std::filesystem;

/** A fresh directory for files, removed afterwards. */
class ManagedStreams : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_dir = fs::temp_directory_path() /
            ("quzo_managed_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(d_dir);
  }
  void TearDown() override { fs::remove_all(d_dir); }
  std::string path(const char* name) const { return (d_dir / name).string(); }
  static std::string contents(const std::string& file)
  {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path d_dir;
};

TEST_F(ManagedStreams, StandardNames)
{
  ManagedOut out;
  EXPECT_EQ(out.toString(), "stdout");
  EXPECT_EQ(&out.getStream(), &std::cout);
  out.open("stderr");
  EXPECT_EQ(&out.getStream(), &std::cerr);
  out.open("--");
  EXPECT_EQ(out.toString(), "stdout");
  EXPECT_EQ(&out.getStream(), &std::cout);

  ManagedErr err;
  EXPECT_EQ(err.toString(), "stderr");
  err.open("stdout");
  EXPECT_EQ(err.toString(), "stdout");
  EXPECT_EQ(&err.getStream(), &std::cout);
  err.open("--");
  EXPECT_EQ(err.toString(), "stderr");

  ManagedIn in;
  EXPECT_EQ(in.toString(), "stdin");
  in.open("--");
  EXPECT_EQ(in.toString(), "stdin");
  EXPECT_EQ(&in.getStream(), &std::cin);
}

TEST_F(ManagedStreams, UnopenableFilesAreOptionErrors)
{
  // "stdout" is not a standard name for input: it is a file name.
  fs::path cwd = fs::current_path();
  fs::current_path(d_dir);
  ManagedIn in;
  try
  {
    in.open("stdout");
    FAIL() << "opened a missing file";
  }
  catch (const OptionException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Error in option parsing: Cannot open file: `stdout': unknown "
              "reason");
  }
  fs::current_path(cwd);
  ManagedOut out;
  std::string dir = path("no/such/dir/file");
  EXPECT_THROW(out.open(dir), OptionException);
}

TEST_F(ManagedStreams, FilesAreRefusedWithoutFileSystemAccess)
{
  ManagedOut out;
  std::string file = path("refused.txt");
  try
  {
    out.open(file, false);
    FAIL() << "opened a file";
  }
  catch (const OptionException& e)
  {
    EXPECT_EQ(e.getMessage(),
              "Error in option parsing: Cannot open file: `" + file +
                  "': file-system access is disabled (filesystem-access is "
                  "false)");
  }
  EXPECT_FALSE(fs::exists(file));
  // Standard streams stay available.
  ManagedOut std;
  std.open("stderr", false);
  EXPECT_EQ(&std.getStream(), &std::cerr);
}

TEST_F(ManagedStreams, CopiesShareTheFileUntilTheLastOneGoes)
{
  std::string file = path("shared.txt");
  {
    std::ofstream(file) << "old contents";
  }
  auto first = std::make_unique<ManagedOut>();
  first->open(file);
  EXPECT_EQ(first->toString(), file);
  EXPECT_FALSE(first->isStandardStream());
  EXPECT_EQ(contents(file), "");  // truncated
  ManagedOut second;
  second = *first;
  first->getStream() << "a";
  first.reset();
  second.getStream() << "b" << std::flush;
  EXPECT_EQ(contents(file), "ab");
  second.open("stdout");  // releases the last share, closing the file
  EXPECT_EQ(second.toString(), "stdout");

  ManagedIn in;
  in.open(file);
  std::string word;
  in.getStream() >> word;
  EXPECT_EQ(word, "ab");
}

}  // namespace
}  // namespace quzo::internal
