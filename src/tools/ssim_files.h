// Schedule files on disk: read in pieces, plain or gzip-compressed (told by
// the file's first bytes, not its name); written through a temporary file
// that takes the name only when complete, compressed when the name ends
// in ".gz".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/source.h"
#include "tools/ssim.h"

namespace tq::tools {

// True when bytes begin with the gzip signature.
bool IsGzip(std::string_view bytes);
// Feeds the whole file through the reader and finishes it; the first error
// (file:line, or a file that cannot be read or is cut short) ends it.
std::optional<SourceError> ReadScheduleFile(const std::filesystem::path& path, ScheduleReader& reader);
// Decompresses gzip bytes (members one after another); nullopt when they
// are damaged or cut short.
std::optional<std::string> Gunzip(std::string_view bytes);

// Calls produce with a function that writes bytes to the file; returns an
// error text, or "" when the file is complete under its name.
std::string WriteScheduleFile(
    const std::filesystem::path& path,
    const std::function<void(const std::function<void(std::string_view)>&)>& produce);

}  // namespace tq::tools
