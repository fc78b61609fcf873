#include "engine/prefs/JsonSalvage.h"

#include <cctype>

namespace engine {

namespace {

// A cursor over the text that finds the extent of one JSON token without judging its inside.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(char wanted) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != wanted) return false;
    ++at_;
    return true;
  }
  bool Peek(char wanted) {
    SkipSpace();
    return at_ < text_.size() && text_[at_] == wanted;
  }

  // A quoted text up to its closing quote, escapes skipped over whole; empty when it never closes.
  std::string_view String() {
    SkipSpace();
    const std::size_t start = at_;
    if (at_ >= text_.size() || text_[at_] != '"') return {};
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\') {
        ++at_;
      } else if (text_[at_] == '"') {
        ++at_;
        return text_.substr(start, at_ - start);
      }
    }
    at_ = text_.size();
    return {};
  }

  // Any value: a text, a nested array or object with its brackets balanced, or a bare word up to
  // the next separator.
  std::string_view Value() {
    SkipSpace();
    if (at_ >= text_.size()) return {};
    if (text_[at_] == '"') return String();
    const std::size_t start = at_;
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (String().empty()) return {};
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) break;
      ++at_;
      if (depth == 0 && (c == '}' || c == ']')) break;
    }
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<nlohmann::json> JsonSalvage::Members(std::string_view text) {
  Scanner scanner(text);
  if (!scanner.Take('{')) return std::nullopt;
  nlohmann::json members = nlohmann::json::object();
  if (scanner.Take('}')) return members;
  while (true) {
    const std::string_view key = scanner.String();
    if (key.empty() || !scanner.Take(':')) break;
    const std::string_view value = scanner.Value();
    if (value.empty()) break;
    const nlohmann::json parsedKey = nlohmann::json::parse(key, nullptr, false);
    const nlohmann::json parsedValue = nlohmann::json::parse(value, nullptr, false);
    if (parsedKey.is_string() && !parsedValue.is_discarded()) {
      members[parsedKey.get<std::string>()] = parsedValue;
    }
    if (!scanner.Take(',')) break;
  }
  return members;
}

}  // namespace engine
