// The printer: TQ_PRINTER names a file (appended to) or "|command" (a pipe,
// run without a shell); the default is PRINTER.TXT in the current directory.
// A named pipe or a device is kept open for the job and never waited on: it
// is not ready while it has no reader or cannot take bytes.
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
  // name: what messages call the destination (default: the file's name,
  // or the command's first word).
  // followLinks false: a symbolic link in the destination's place is
  // refused (never written through), as for the default in a shared folder.
  explicit Printer(std::string destination, std::string name = {}, bool followLinks = true);
  static Printer FromEnvironment(const std::filesystem::path& currentDir);

  const std::string& Destination() const { return destination_; }
  const std::string& Name() const { return name_; }
  bool IsCommand() const;
  // Ready when the destination can be written, and has taken every byte
  // sent before (a pipe or device that took only part is not ready yet).
  bool Ready() const;
  // Sends bytes to the destination; false when that failed. Bytes that a
  // pipe or device cannot take at once are kept for Ready to pass on.
  bool Write(std::string_view bytes) const;
  // Bytes are kept back: Ready passes them on.
  bool Sending() const;
  // Ends the print job: a pipe command gets end of input and is waited for.
  // False when the command failed or bytes were left unsent. Files need no
  // ending; copies of a Printer share one job, and the last copy to go ends
  // it.
  bool EndJob() const;
  // Closes a pipe command's input once every byte has gone and gives it up
  // to two seconds to end; after that its end is waited for without
  // blocking: until it ends, Ready is false and
  // Finishing true. AbandonJob stops a finishing command (a key gave up on
  // it); EndJob then reports the job failed.
  void FinishInput() const;
  bool Finishing() const;
  void AbandonJob() const;
  // The first line the last job's command wrote to its error output (empty
  // when it wrote none).
  std::string ErrorLine() const;

 private:
  struct PipeJob;  // the running command or open pipe, if any
  std::string destination_;
  std::string name_;
  bool followLinks_ = true;
  std::shared_ptr<PipeJob> job_;
};

}  // namespace tq::platform
