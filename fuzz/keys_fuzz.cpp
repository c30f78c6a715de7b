// Arbitrary terminal input through the key decoder, as the terminal back end
// feeds it: bytes arrive in pieces, the front is decoded until it needs
// more, and idle input settles what is left. The decoder must always make
// progress, wait only for what more bytes could complete, and deliver only
// well-formed keys and mouse reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckDecoded(const tq::platform::Decoded& d, std::string_view input, bool idle) {
  using Kind = tq::platform::Decoded::Kind;
  if (d.kind == Kind::kNeedMore) {
    Check(!idle);  // idle input is always settled
    Check(d.consumed == 0);
    return;
  }
  Check(d.consumed >= 1 && d.consumed <= input.size());
  if (d.kind == Kind::kKey) {
    // A character, an extended key, or a mouse report at a real cell.
    const tq::platform::MouseEvent* mouse = d.key.Mouse();
    Check(d.key.Character().has_value() || tq::platform::IsExtended(d.key) ||
          (mouse != nullptr && mouse->row >= 1 && mouse->col >= 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte chooses how the input is cut into reads.
  const std::size_t piece = 1 + data[0] % 7;
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string buffer;
  std::size_t fed = 0;
  std::size_t steps = 0;
  while (fed < all.size() || !buffer.empty()) {
    const bool idle = fed >= all.size();  // nothing more will come
    if (!idle) {
      const std::size_t n = std::min(piece, all.size() - fed);
      buffer.append(all.substr(fed, n));
      fed += n;
    }
    for (;;) {
      if (buffer.empty()) {
        break;
      }
      const auto decoded = tq::platform::DecodeKey(buffer, idle);
      CheckDecoded(decoded, buffer, idle);
      if (decoded.kind == tq::platform::Decoded::Kind::kNeedMore) {
        // Waiting must stay bounded: a sequence that never ends is dropped.
        Check(buffer.size() <= 64);
        break;
      }
      buffer.erase(0, decoded.consumed);
      Check(++steps <= all.size() + 1);  // every step eats at least one byte
    }
  }
  // Decoding is pure: the same bytes give the same answer.
  const auto once = tq::platform::DecodeKey(all, true);
  const auto twice = tq::platform::DecodeKey(all, true);
  Check(once.kind == twice.kind && once.key == twice.key && once.consumed == twice.consumed);
  return 0;
}
