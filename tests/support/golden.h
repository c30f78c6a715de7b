// Whole-screen goldens: the 80 x 25 screen as its 25 text rows (code page
// 437 shown as the Unicode the terminal shows) and an attribute layer of one
// letter per cell, with a legend naming each letter's foreground and
// background. A screen is compared whole with its file under tests/golden,
// so a stray cell anywhere fails. Run the tests with TQ_UPDATE_GOLDENS=1 to
// write the files anew (then read the diff before committing it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cells.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "support/temp_dir.h"

namespace tq::testing {

namespace golden_detail {

inline void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

inline std::string AttrName(std::uint8_t attr) {
  std::ostringstream name;
  name << "fg " << (attr & 0x0F) << " bg " << ((attr >> 4) & 0x07) << ((attr & 0x80) ? " blink" : "");
  return name.str();
}

}  // namespace golden_detail

// The screen in the golden format.
inline std::string ScreenDump(const platform::TextScreen& screen) {
  std::map<std::uint8_t, char> letters;
  std::string text = "text\n", attrs = "attributes\n";
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kCols; ++c) {
      golden_detail::AppendUtf8(text, platform::Cp437ToUnicode(screen.CharAt(r, c)));
      const std::uint8_t attr = screen.AttrAt(r, c);
      if (!letters.contains(attr)) {
        const std::size_t next = letters.size();
        letters[attr] = next < alphabet.size() ? alphabet[next] : '?';
      }
      attrs += letters[attr];
    }
    text += "\n";
    attrs += "\n";
  }
  std::string legend = "legend\n";
  for (const auto& [attr, letter] : letters) {
    legend += std::string(1, letter) + " " + golden_detail::AttrName(attr) + "\n";
  }
  return text + attrs + legend;
}

// A cell screen (of any size) in the same format.
inline std::string ScreenDump(const platform::CellGrid& grid) {
  std::map<std::uint8_t, char> letters;
  std::string text = "text\n", attrs = "attributes\n";
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int r = 1; r <= grid.Rows(); ++r) {
    for (int c = 1; c <= grid.Cols(); ++c) {
      const platform::Cell cell = grid.At(r, c);
      platform::AppendUtf8(text, cell.ch);
      if (!letters.contains(cell.attr)) {
        const std::size_t next = letters.size();
        letters[cell.attr] = next < alphabet.size() ? alphabet[next] : '?';
      }
      attrs += letters[cell.attr];
    }
    text += "\n";
    attrs += "\n";
  }
  std::string legend = "legend\n";
  for (const auto& [attr, letter] : letters) {
    legend += std::string(1, letter) + " " + golden_detail::AttrName(attr) + "\n";
  }
  return text + attrs + legend;
}

// Compares the screen whole with tests/golden/NAME.screen; on a difference
// names the first rows that differ.
template <typename Screen>
inline void ExpectScreenMatchesGolden(const Screen& screen, const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(TQ_SOURCE_DIR) / "tests" / "golden" / (name + ".screen");
  const std::string dump = ScreenDump(screen);
  if (std::getenv("TQ_UPDATE_GOLDENS") != nullptr) {
    TempDir::WriteFile(path, dump);
    return;
  }
  const std::string expected = TempDir::ReadFile(path);
  if (expected == dump) {
    return;
  }
  const auto lines = [](const std::string& all) {
    std::vector<std::string> out;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
      out.push_back(line);
    }
    return out;
  };
  const std::vector<std::string> want = lines(expected), got = lines(dump);
  std::string report;
  int differing = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && differing < 6; ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) {
      report += "line " + std::to_string(i + 1) + "\n  want: " + w + "\n  got:  " + g + "\n";
      ++differing;
    }
  }
  ADD_FAILURE() << "screen differs from " << path.string() << " (TQ_UPDATE_GOLDENS=1 rewrites it)\n"
                << report << "whole screen:\n"
                << dump;
}

}  // namespace tq::testing
