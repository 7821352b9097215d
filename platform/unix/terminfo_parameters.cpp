#include "platform/unix/terminfo_parameters.h"

#include <array>
#include <cstdio>

namespace zarvo {

namespace {

// As deep as terminfo's own: a push beyond it is dropped, a pop of an empty
// stack gives 0.
constexpr std::size_t kStackDepth = 20;
// Widths and precisions beyond this are garbled.
constexpr int kLargestWidth = 999;

class Expansion {
 public:
  Expansion(std::string_view text, std::initializer_list<int> parameters) : text_(text) {
    std::size_t i = 0;
    for (int value : parameters)
      if (i < parameters_.size()) parameters_[i++] = value;
  }
  std::string run();

 private:
  bool more() const { return at_ < text_.size(); }
  char next() { return text_[at_++]; }
  void push(int value) {
    if (depth_ < stack_.size()) stack_[depth_++] = value;
  }
  int pop() { return depth_ > 0 ? stack_[--depth_] : 0; }
  // One %-code after its '%'; false when the string is garbled from here.
  bool code();
  bool formatted(char first);
  bool constant();
  int* variable(char name);
  void binary(char op);
  // Past the %e or %; that ends a branch at this level (%e only when
  // stopAtElse); the branches nested in it are skipped whole.
  void skipBranch(bool stopAtElse);

  std::string_view text_;
  std::size_t at_ = 0;
  std::array<int, 9> parameters_{};
  std::array<int, kStackDepth> stack_{};
  std::size_t depth_ = 0;
  std::array<int, 52> variables_{};  // a-z, then A-Z
  bool incremented_ = false;
  std::string out_;
};

std::string Expansion::run() {
  while (more()) {
    char c = next();
    if (c != '%') {
      out_ += c;
      continue;
    }
    if (!more() || !code()) break;
  }
  return out_;
}

bool Expansion::code() {
  char c = next();
  switch (c) {
    case '%': out_ += '%'; return true;
    case 'c': {
      // A NUL cannot travel in a terminal string: 0200 stands for it.
      int value = pop();
      out_ += value == 0 ? '\200' : static_cast<char>(value);
      return true;
    }
    case 'p':
      if (!more()) return false;
      c = next();
      if (c < '1' || c > '9') return false;
      push(parameters_[static_cast<std::size_t>(c - '1')]);
      return true;
    case 'P':
    case 'g': {
      if (!more()) return false;
      int* slot = variable(next());
      if (!slot) return false;
      if (c == 'P') *slot = pop();
      else push(*slot);
      return true;
    }
    case '\'':
      if (at_ + 1 >= text_.size() || text_[at_ + 1] != '\'') return false;
      push(static_cast<unsigned char>(next()));
      ++at_;
      return true;
    case '{': return constant();
    case 'i':
      // Once only, however often it is written.
      if (!incremented_) {
        for (int* p : {&parameters_[0], &parameters_[1]}) *p = static_cast<int>(static_cast<unsigned>(*p) + 1);
        incremented_ = true;
      }
      return true;
    case '!': push(!pop()); return true;
    case '~': push(~pop()); return true;
    case '?':
    case ';': return true;
    case 't':
      if (!pop()) skipBranch(true);
      return true;
    case 'e': skipBranch(false); return true;
    case '+': case '-': case '*': case '/': case 'm': case '&': case '|': case '^':
    case '=': case '>': case '<': case 'A': case 'O':
      binary(c);
      return true;
    default: return formatted(c);
  }
}

// %[[:]flags][width[.precision]][doxXs]
bool Expansion::formatted(char first) {
  std::string spec = "%";
  char c = first;
  if (c == ':') {
    if (!more()) return false;
    c = next();
  }
  auto take = [&] {
    spec += c;
    if (!more()) return false;
    c = next();
    return true;
  };
  while (c == '-' || c == '+' || c == '#' || c == ' ')
    if (!take()) return false;
  auto digits = [&] {
    int value = 0;
    while (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > kLargestWidth || !take()) return false;
    }
    return true;
  };
  if (!digits()) return false;
  if (c == '.') {
    if (!take() || !digits()) return false;
  }
  if (c != 'd' && c != 'o' && c != 'x' && c != 'X' && c != 's') return false;
  spec += c == 's' ? 'd' : c;
  char bytes[kLargestWidth + 32];
  int length = std::snprintf(bytes, sizeof bytes, spec.c_str(), pop());
  if (length > 0) out_.append(bytes, static_cast<std::size_t>(length));
  return true;
}

bool Expansion::constant() {
  int value = 0;
  while (more() && text_[at_] >= '0' && text_[at_] <= '9') {
    value = value * 10 + (next() - '0');
    if (value > 1000000) return false;
  }
  if (!more() || next() != '}') return false;
  push(value);
  return true;
}

int* Expansion::variable(char name) {
  if (name >= 'a' && name <= 'z') return &variables_[static_cast<std::size_t>(name - 'a')];
  if (name >= 'A' && name <= 'Z') return &variables_[static_cast<std::size_t>(26 + name - 'A')];
  return nullptr;
}

void Expansion::binary(char op) {
  // Unsigned where a signed result could overflow, as the terminal's own
  // arithmetic wraps.
  auto y = static_cast<unsigned>(pop());
  auto x = static_cast<unsigned>(pop());
  int sx = static_cast<int>(x), sy = static_cast<int>(y);
  switch (op) {
    case '+': push(static_cast<int>(x + y)); break;
    case '-': push(static_cast<int>(x - y)); break;
    case '*': push(static_cast<int>(x * y)); break;
    case '/': push(sy == 0 || (sy == -1 && x == 0x80000000u) ? 0 : sx / sy); break;
    case 'm': push(sy == 0 || sy == -1 ? 0 : sx % sy); break;
    case '&': push(static_cast<int>(x & y)); break;
    case '|': push(static_cast<int>(x | y)); break;
    case '^': push(static_cast<int>(x ^ y)); break;
    case '=': push(sx == sy); break;
    case '>': push(sx > sy); break;
    case '<': push(sx < sy); break;
    case 'A': push(sx && sy); break;
    case 'O': push(sx || sy); break;
  }
}

void Expansion::skipBranch(bool stopAtElse) {
  int level = 0;
  while (more()) {
    if (next() != '%' || !more()) continue;
    char c = next();
    if (c == '\'' && at_ + 1 < text_.size()) at_ += 2;  // a quoted '%' or '?'
    else if (c == '?') ++level;
    else if (c == ';' && level-- == 0) return;
    else if (c == 'e' && level == 0 && stopAtElse) return;
  }
}

}  // namespace

std::string WithoutPadding(std::string bytes) {
  for (std::size_t at = bytes.find("$<"); at != std::string::npos; at = bytes.find("$<", at)) {
    std::size_t end = bytes.find_first_not_of("0123456789.*/", at + 2);
    if (end == std::string::npos || bytes[end] != '>') {
      at += 2;
      continue;
    }
    bytes.erase(at, end + 1 - at);
  }
  return bytes;
}

std::string ExpandParameters(std::string_view capability, std::initializer_list<int> parameters) {
  return Expansion(capability, parameters).run();
}

}  // namespace zarvo
