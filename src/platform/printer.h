// The printer: TQ_PRINTER names a file (appended to) or "|command" (a pipe,
// run without a shell); the default is PRINTER.TXT in the current directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tq::platform {

class Printer {
 public:
  explicit Printer(std::string destination) : destination_(std::move(destination)) {}
  static Printer FromEnvironment(const std::filesystem::path& currentDir);

  const std::string& Destination() const { return destination_; }
  // Ready when the destination can be written.
  bool Ready() const;
  // Sends bytes to the destination; false when that failed.
  bool Write(std::string_view bytes) const;

 private:
  std::string destination_;
};

}  // namespace tq::platform
