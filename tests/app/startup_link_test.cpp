// The programs of the start chain carry the C++ runtime inside: the dynamic
// loader's binding of the shared one cost the guide about an eighth of its
// time to the main menu. Read from the built programs' dynamic sections.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string BinDir() {
  const char* dir = std::getenv("TQ_BIN_DIR");
  return dir != nullptr ? dir : TQ_BIN_DIR;
}

template <typename T>
bool ReadAt(const std::string& bytes, std::size_t offset, T& out) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
    return false;
  }
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// The shared libraries a 64-bit ELF program names as needed; nullopt when
// the file cannot be read as one.
std::optional<std::vector<std::string>> NeededLibraries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header{};
  if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    return std::nullopt;
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!ReadAt(bytes, header.e_shoff + i * header.e_shentsize, sections[i])) {
      return std::nullopt;
    }
  }
  std::vector<std::string> needed;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) {
      continue;
    }
    const Elf64_Shdr& names = sections[section.sh_link];
    for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry{};
      if (!ReadAt(bytes, section.sh_offset + at, entry) || entry.d_tag == DT_NULL) {
        break;
      }
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < names.sh_size) {
        needed.emplace_back(bytes.c_str() + names.sh_offset + entry.d_un.d_val);
      }
    }
  }
  return needed;
}

TEST(StartupLink, TheStartChainNeedsNoSharedCppRuntime) {
#ifndef TQ_RUNTIME_INSIDE
  GTEST_SKIP() << "this build keeps the shared C++ runtime (sanitizers, fuzzing or TQ_STATIC_RUNTIME=OFF)";
#endif
  for (const char* program : {"tq", "popup", "tqstart", "tqmain"}) {
    const auto needed = NeededLibraries(BinDir() + "/" + program);
    ASSERT_TRUE(needed.has_value()) << program << " is not built or not a 64-bit ELF program";
    EXPECT_FALSE(needed->empty()) << program;  // the C library and curses stay shared
    for (const std::string& library : *needed) {
      EXPECT_EQ(library.rfind("libstdc++", 0), std::string::npos) << program << " needs " << library;
      EXPECT_EQ(library.rfind("libgcc_s", 0), std::string::npos) << program << " needs " << library;
    }
  }
}

}  // namespace
