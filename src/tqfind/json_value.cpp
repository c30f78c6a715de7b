// JSON printing: strings escaped (control and non-ASCII bytes as \u00XX,
// since the tables are plain ASCII and a damaged byte must not break the
// document), empty arrays and objects on one line.
#include "tqfind/json_value.h"

#include <algorithm>

namespace tq::tqfind {
namespace {

std::string Quoted(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (u < 0x20 || u >= 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      q += "\\u00";
      q += kHex[u >> 4];
      q += kHex[u & 0xF];
    } else {
      q += c;
    }
  }
  return q + "\"";
}

}  // namespace

JsonValue JsonValue::Bool(bool b) {
  JsonValue v(Kind::kBool);
  v.text_ = b ? "true" : "false";
  return v;
}

JsonValue JsonValue::Number(long long n) {
  JsonValue v(Kind::kNumber);
  v.text_ = std::to_string(n);
  return v;
}

JsonValue JsonValue::String(std::string_view s) {
  JsonValue v(Kind::kString);
  v.text_ = Quoted(s);
  return v;
}

JsonValue& JsonValue::Add(std::string_view key, JsonValue value) {
  members_.emplace_back(std::string(key), std::move(value));
  return *this;
}

JsonValue& JsonValue::Push(JsonValue value) { return Add("", std::move(value)); }

void JsonValue::Print(TextOut& out, int indent) const {
  if (kind_ == Kind::kNull) {
    out << "null";
    return;
  }
  if (kind_ != Kind::kArray && kind_ != Kind::kObject) {
    out << text_;
    return;
  }
  const char open = kind_ == Kind::kArray ? '[' : '{';
  const char close = kind_ == Kind::kArray ? ']' : '}';
  if (members_.empty()) {
    out << open << close;
    return;
  }
  // A list of plain values (weekdays, codes) stays on one line.
  const bool flat = kind_ == Kind::kArray && std::all_of(members_.begin(), members_.end(), [](const auto& m) {
                      return m.second.kind_ != Kind::kArray && m.second.kind_ != Kind::kObject;
                    });
  if (flat) {
    out << open;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      out << (i ? ", " : "");
      members_[i].second.Print(out, indent);
    }
    out << close;
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  out << open;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    out << (i ? ",\n" : "\n") << inner;
    if (kind_ == Kind::kObject) {
      out << Quoted(members_[i].first) << ": ";
    }
    members_[i].second.Print(out, indent + 2);
  }
  out << "\n" << std::string(static_cast<std::size_t>(indent), ' ') << close;
}

}  // namespace tq::tqfind
