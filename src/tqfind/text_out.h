// The text tqfind answers with, built whole and then written once. Not a
// stream: a stream's locale, made at the first one, cost a tenth of a
// query's time as a process.
#pragma once

#include <string>
#include <string_view>

namespace tq::tqfind {

class TextOut {
 public:
  TextOut& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  TextOut& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tq::tqfind
