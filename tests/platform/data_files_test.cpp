// Data files are regular files: a FIFO (with no writer) or a folder in the
// place of one reads as nothing, at once, instead of holding up the reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/read_only_file.h"
#include "support/temp_dir.h"

namespace tq::platform {
namespace {

TEST(DataFiles, AFifoOrAFolderReadsAsNothingAtOnce) {
  testing::TempDir dir;
  const auto fifo = dir.Path() / "DENVER!!.flt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(dir.Path() / "BOSTON!!.flt");
  for (const auto& path : {fifo, dir.Path() / "BOSTON!!.flt"}) {
    const DataFile file(path);
    char bytes[16];
    EXPECT_EQ(file.ReadAll(), "") << path;
    EXPECT_EQ(file.Read(0, 4), "") << path;
    EXPECT_EQ(file.ReadInto(0, bytes, sizeof bytes), 0U) << path;
    const ReadOnlyFile opened(path);
    EXPECT_EQ(opened.State(), ReadOnlyFile::Status::kNotRegular) << path;
    EXPECT_EQ(opened.Reason(), "not a regular file");
  }
  dir.Write("ATLANTA!.flt", "0001");
  EXPECT_EQ(DataFile(dir.Path() / "ATLANTA!.flt").ReadAll(), "0001");
  EXPECT_EQ(ReadOnlyFile(dir.Path() / "MIAMI!!!.flt").Reason(), "missing");
}

}  // namespace
}  // namespace tq::platform
