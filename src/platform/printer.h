// The printer: TQ_PRINTER names a file (appended to) or "|command" (a pipe,
// run without a shell); the default is PRINTER.TXT in the current directory.
// A pipe command is started at the first write of a print job and keeps
// running until EndJob, so that one printout is one job. A pipe may end in
// "> FILE" or ">> FILE" (also written ">FILE", ">>FILE"): the command's
// output then goes to that file, made anew or appended to for each job, as
// a shell would do it, though no shell is run and nothing else in the
// setting is read as shell syntax.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tq::platform {

// A pipe setting (what follows "|") taken apart: the command's words and
// where its output goes (empty: nowhere).
struct PipeCommand {
  std::vector<std::string> words;
  std::string output;
  bool append = false;
};
PipeCommand ParsePipe(std::string_view setting);

class Printer {
 public:
  // followLinks false: a symbolic link in the destination's place is
  // refused (never written through), as for the default in a shared folder.
  explicit Printer(std::string destination, bool followLinks = true);
  static Printer FromEnvironment(const std::filesystem::path& currentDir);

  const std::string& Destination() const { return destination_; }
  // Ready when the destination can be written.
  bool Ready() const;
  // Sends bytes to the destination; false when that failed.
  bool Write(std::string_view bytes) const;
  // Ends the print job: a pipe command gets end of input and is waited for.
  // False when the command failed. Files need no ending; copies of a Printer
  // share one job, and the last copy to go ends it.
  bool EndJob() const;

 private:
  struct PipeJob;  // the running command, if any
  std::string destination_;
  bool followLinks_ = true;
  std::shared_ptr<PipeJob> job_;
};

}  // namespace tq::platform
