/*
 * Turns the text of a script into directives stamped with virtual time, or into one message with
 * the number of the line that failed. ParseScript cuts the text into lines, a Lexer made for each
 * line splits it into words, and a single LineParse picks a handler by the first word. That
 * LineParse lives through the whole script, so the current time and window size set by one line
 * govern the lines after it. Directives are appended as they are read and the time never runs
 * backwards, so the list needs no sorting. The first error ends the parse.
 */
#include "script/script_parser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/keys.h"
#include "platform/pad.h"

namespace tarvel {

namespace {

// Splits a line into words; a word in double quotes may hold blanks and escapes.
class Lexer {
 public:
  explicit Lexer(std::string_view line) : rest_(line) {}
  bool Next(std::string& word, std::string& error);
  // A # starts a comment only where a word could begin, so a#b is one word and a #b is the word a.
  bool AtEnd() {
    SkipBlanks();
    return rest_.empty() || rest_.front() == '#';
  }

 private:
  void SkipBlanks() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
      rest_.remove_prefix(1);
  }
  bool Quoted(std::string& word, std::string& error);
  std::string_view rest_;
};

// False means either the end of the line or a bad quoted word; only a non-empty error tells them
// apart.
bool Lexer::Next(std::string& word, std::string& error) {
  word.clear();
  if (AtEnd()) return false;
  if (rest_.front() == '"') return Quoted(word, error);
  while (!rest_.empty() && rest_.front() != ' ' && rest_.front() != '\t') {
    word.push_back(rest_.front());
    rest_.remove_prefix(1);
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Entered with rest_ at the opening quote, and leaves it just past the closing one. Two quotes
// with nothing between them give an empty word, which still counts as an argument.
bool Lexer::Quoted(std::string& word, std::string& error) {
  rest_.remove_prefix(1);
  while (!rest_.empty() && rest_.front() != '"') {
    char c = rest_.front();
    rest_.remove_prefix(1);
    if (c != '\\') {
      word.push_back(c);
      continue;
    }
    // A backslash that ends the line leaves rest_ empty, so it is reported below as unterminated
    // text.
    if (rest_.empty()) break;
    char e = rest_.front();
    rest_.remove_prefix(1);
    switch (e) {
      case 'r':
        word.push_back('\r');
        break;
      case 'n':
        word.push_back('\n');
        break;
      case 't':
        word.push_back('\t');
        break;
      case 'b':
        word.push_back('\b');
        break;
      case 'e':
        word.push_back('\x1b');
        break;
      case '\\':
        word.push_back('\\');
        break;
      case '"':
        word.push_back('"');
        break;
      case 'x': {
        // With fewer than two characters left both digits become -1, so the reads stay inside the
        // line. For \x41 hi is 4 and lo is 1, giving 65, the letter A; \x00 is refused.
        int hi = rest_.size() >= 2 ? HexValue(rest_[0]) : -1;
        int lo = rest_.size() >= 2 ? HexValue(rest_[1]) : -1;
        if (hi < 0 || lo < 0 || hi * 16 + lo == 0) {
          error = "\\x takes two hex digits, 01 to ff";
          return false;
        }
        word.push_back(static_cast<char>(hi * 16 + lo));
        rest_.remove_prefix(2);
        break;
      }
      default:
        error = std::string("unknown escape \\") + e;
        return false;
    }
  }
  if (rest_.empty()) {
    error = "unterminated quoted text";
    return false;
  }
  rest_.remove_prefix(1);
  return true;
}

// The whole word must be a decimal number: 12x and +5 fail. value may already be overwritten when
// this returns false, so callers must not use it then.
bool ParseInt(const std::string& word, int32_t low, int32_t high, int32_t& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// The longest run a script may describe, 10^12 ms: far beyond any real one,
// and far inside the microsecond clock's range.
constexpr int64_t kLongestRunMicros = 1'000'000'000'000'000;
constexpr double kLongestRunMillis = kLongestRunMicros / 1000.0;

// Milliseconds, fraction allowed, to whole microseconds.
bool ParseMillis(const std::string& word, int64_t& micros) {
  // strtod would stop at once on an empty word, with *end at the terminator, and it would pass for
  // 0.
  if (word.empty()) return false;
  char* end = nullptr;
  double ms = std::strtod(word.c_str(), &end);
  // Written as !(ms >= 0) so that NaN is refused too. The upper limit turns away infinity and
  // keeps the conversion below in range; 16.6667 becomes 16667.
  if (*end != '\0' || !(ms >= 0) || ms > kLongestRunMillis) return false;
  micros = static_cast<int64_t>(std::llround(ms * 1000));
  return true;
}

// The largest window a script may describe; far beyond any desktop.
constexpr int32_t kLargestWindow = 16384;

struct PadName {
  std::string_view name;
  PadButton button;
};
constexpr std::array<PadName, 9> kPadButtons = {{
    {"A", PadButton::A},
    {"B", PadButton::B},
    {"Y", PadButton::Y},
    {"Back", PadButton::Back},
    {"Start", PadButton::Start},
    {"Up", PadButton::DpadUp},
    {"Down", PadButton::DpadDown},
    {"Left", PadButton::DpadLeft},
    {"Right", PadButton::DpadRight},
}};

int32_t ButtonBit(const std::string& name) {
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "middle") return 4;
  return 0;
}

}  // namespace

// Names are tried first, then single characters, function keys and plain numbers. A digit found in
// the key rows therefore means that key, not the scancode with that number.
int32_t KeyScancode(std::string_view name) {
  for (const auto& key : kKeyNames) {
    if (key.name == name) return key.code;
  }
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& row : kKeyRows) {
      size_t at = row.keys.find(c);
      if (at != std::string_view::npos) return row.first + static_cast<int32_t>(at);
    }
  }
  if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
    // F3 gives kKeyF1 + 2. F10 has three characters and is matched on its own below.
    return kKeyF1 + (name[1] - '1');
  }
  if (name == "F10") return kKeyF10;
  int32_t code = -1;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), code);
  if (ec == std::errc() && ptr == name.data() + name.size() && code >= 0 && code <= 127)
    return code;
  return -1;
}

namespace {

// What the lines share while a script is read. Mouse positions are checked against the window size
// kept here, 640 by 480 until a window line changes it.
struct LineParse {
  Script& script;
  int64_t now = 0;     // the script's current time
  bool timed = false;  // a timed line was seen: clock and start must come first
  int32_t windowWidth = 640;
  int32_t windowHeight = 480;

  // Stamps the directive with the current time. It always returns true, so that a handler can end
  // with it as its own success.
  bool Add(Op op, int32_t a = 0, int32_t b = 0, std::string text = {}, double value = 0) {
    timed = true;
    script.directives.push_back({now, op, a, b, value, std::move(text)});
    return true;
  }
  bool Line(const std::vector<std::string>& w, std::string& error);
  bool Untimed(const std::vector<std::string>& w, std::string& error);
  bool Key(const std::vector<std::string>& w, std::string& error);
  bool Window(const std::vector<std::string>& w, std::string& error);
  bool Mouse(const std::vector<std::string>& w, std::string& error);
  bool Pad(const std::vector<std::string>& w, std::string& error);
};

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Handles clock, digest and start, in any order among themselves. After a timed line, even a bare
// wait, they are refused. A second clock line replaces the first value, but a start line is
// refused once a screen is named.
bool LineParse::Untimed(const std::vector<std::string>& w, std::string& error) {
  if (timed) return Fail(error, w[0] + " must come before every timed line");
  if (w[0] == "clock") {
    const char* const usage = "clock takes seconds since the epoch";
    if (w.size() != 2) return Fail(error, usage);
    char* end = nullptr;
    double start = std::strtod(w[1].c_str(), &end);
    if (*end != '\0' || !(start >= 0) || start > 1e11) return Fail(error, usage);
    script.clockStart = start;
    return true;
  }
  if (w[0] == "digest") {
    if (w.size() != 2 || w[1] != "on") return Fail(error, "digest takes on");
    script.digest = true;
    return true;
  }
  if (!script.startScreen.empty()) return Fail(error, "only one start line");
  if (w.size() < 2) return Fail(error, "start takes a screen name");
  script.startScreen = w[1];
  script.startArgs.assign(w.begin() + 2, w.end());
  return true;
}

// The name is word 1 for press and word 2 for key. press adds both directives at the same time, so
// the held state is already cleared when the hook that applies them returns; what remains is the
// key-buffer entry, if the key has one.
bool LineParse::Key(const std::vector<std::string>& w, std::string& error) {
  bool press = w[0] == "press";
  size_t nameAt = press ? 1 : 2;
  if (w.size() != nameAt + 1 || (!press && w[1] != "down" && w[1] != "up")) {
    return Fail(error, "use: key down NAME, key up NAME or press NAME");
  }
  int32_t code = KeyScancode(w[nameAt]);
  if (code < 0) return Fail(error, "unknown key " + w[nameAt]);
  if (press || w[1] == "down") Add(Op::KeyDown, code);
  if (press || w[1] == "up") Add(Op::KeyUp, code);
  return true;
}

bool LineParse::Window(const std::vector<std::string>& w, std::string& error) {
  int32_t width = 0, height = 0;
  if (w.size() != 3 || !ParseInt(w[1], 1, kLargestWindow, width) ||
      !ParseInt(w[2], 1, kLargestWindow, height)) {
    return Fail(error, "use: window W H (1 to 16384 each)");
  }
  windowWidth = width;
  windowHeight = height;
  return Add(Op::Window, width, height);
}

bool LineParse::Mouse(const std::vector<std::string>& w, std::string& error) {
  if (w.size() == 2 && w[1] == "out") return Add(Op::MouseOut);
  int32_t x = 0, y = 0;
  if (w.size() != 3 || !ParseInt(w[1], 0, windowWidth - 1, x) ||
      !ParseInt(w[2], 0, windowHeight - 1, y)) {
    return Fail(error, "use: mouse X Y (inside the window) or mouse out");
  }
  return Add(Op::Mouse, x, y);
}

bool LineParse::Pad(const std::vector<std::string>& w, std::string& error) {
  if (w.size() == 4 && w[1] == "axis") {
    char* end = nullptr;
    double value = std::strtod(w[3].c_str(), &end);
    bool known = w[2] == "leftx" || w[2] == "lefty";
    if (!known || *end != '\0' || !(value >= -1 && value <= 1)) {
      return Fail(error, "use: pad axis leftx|lefty DEFLECTION (-1 to 1)");
    }
    auto axis = w[2] == "leftx" ? PadAxis::LeftX : PadAxis::LeftY;
    return Add(Op::PadAxis, static_cast<int32_t>(axis), 0, {}, value);
  }
  const PadName* found = nullptr;
  for (const auto& pad : kPadButtons) {
    // found stays null unless there are exactly three words, and the test below then fails before
    // it reads w[1], which a bare pad line lacks.
    if (w.size() == 3 && pad.name == w[2]) found = &pad;
  }
  bool press = w.size() == 3 && w[1] == "press";
  if (!found || (!press && w[1] != "down" && w[1] != "up")) {
    return Fail(error, "use: pad down|up|press A|B|Y|Back|Start|Up|Down|Left|Right");
  }
  auto button = static_cast<int32_t>(found->button);
  if (press) {
    Add(Op::PadDown, button);
    // The time moves on for the whole script: after a press at 1000 ms the next line stands at
    // 1050 ms, and at 1020 is refused.
    now += 50000;  // held for 50 ms, as a click is
    return Add(Op::PadUp, button);
  }
  return Add(w[1] == "down" ? Op::PadDown : Op::PadUp, button);
}

// w must hold at least the verb; ParseScript skips lines without words. close and state fall
// through to the last message when given an argument.
bool LineParse::Line(const std::vector<std::string>& w, std::string& error) {
  const std::string& verb = w[0];
  size_t args = w.size() - 1;
  if (verb == "clock" || verb == "start" || verb == "digest") return Untimed(w, error);
  if (verb == "at" || verb == "wait") {
    int64_t ms = 0;
    if (args != 1 || !ParseMillis(w[1], ms)) return Fail(error, verb + " takes milliseconds");
    // Compared with the time left, so that the sum below stays within the limit. An at time is
    // already limited by ParseMillis.
    if (verb == "wait" && ms > kLongestRunMicros - now) {
      return Fail(error, "wait goes past the longest run, 10^12 ms");
    }
    int64_t next = verb == "at" ? ms : now + ms;
    if (next < now) return Fail(error, "at goes back in time");
    now = next;
    timed = true;
    return true;
  }
  if (verb == "window") return Window(w, error);
  if (verb == "mouse") return Mouse(w, error);
  if (verb == "pad") return Pad(w, error);
  if (verb == "focus") {
    if (args != 1 || (w[1] != "on" && w[1] != "off")) return Fail(error, "use: focus on|off");
    return Add(Op::Focus, w[1] == "on");
  }
  if (verb == "button") {
    int32_t bit = args == 2 ? ButtonBit(w[2]) : 0;
    if (bit == 0 || (w[1] != "down" && w[1] != "up")) {
      return Fail(error, "use: button down|up left|right|middle");
    }
    return Add(w[1] == "down" ? Op::ButtonDown : Op::ButtonUp, bit);
  }
  if (verb == "click") {
    int32_t bit = args == 1 ? ButtonBit(w[1]) : 0;
    if (bit == 0) return Fail(error, "use: click left|right|middle");
    Add(Op::ButtonDown, bit);
    now += 50000;  // held for 50 ms, long enough for any screen's frame
    return Add(Op::ButtonUp, bit);
  }
  if (verb == "wheel") {
    int32_t steps = 0;
    if (args != 1 || !ParseInt(w[1], -1000, 1000, steps)) return Fail(error, "wheel takes steps");
    return Add(Op::Wheel, steps);
  }
  if (verb == "key" || verb == "press") return Key(w, error);
  if (verb == "type") {
    if (args != 1) return Fail(error, "type takes one quoted text");
    return Add(Op::Type, 0, 0, w[1]);
  }
  if (verb == "close" && args == 0) return Add(Op::Close);
  if (verb == "state" && args == 0) return Add(Op::State);
  if ((verb == "screenshot" || verb == "framebuffer") && args == 1) {
    return Add(verb == "screenshot" ? Op::Screenshot : Op::Framebuffer, 0, 0, w[1]);
  }
  if (verb == "end") {
    int32_t status = 0;
    if (args > 1 || (args == 1 && !ParseInt(w[1], 0, 255, status))) {
      return Fail(error, "end takes an exit status 0 to 255");
    }
    return Add(Op::End, status);
  }
  return Fail(error, "unknown or malformed line: " + verb);
}

}  // namespace

// script is reset first; after an error it keeps the directives of the lines before the failing
// one.
bool ParseScript(std::string_view source, Script& script, std::string& error) {
  script = Script{};
  LineParse parse{script};
  int lineNumber = 0;
  while (!source.empty()) {
    size_t cut = source.find('\n');
    std::string_view line = source.substr(0, cut);
    source.remove_prefix(cut == std::string_view::npos ? source.size() : cut + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Lexer lexer(line);
    std::vector<std::string> words;
    std::string word, problem;
    while (lexer.Next(word, problem))
      words.push_back(word);
    // A line whose quoting failed is not carried out at all, even if its first words were good.
    if (problem.empty() && !words.empty()) parse.Line(words, problem);
    if (!problem.empty()) {
      error = std::to_string(lineNumber) + ": " + problem;
      return false;
    }
  }
  return true;
}

}  // namespace tarvel
