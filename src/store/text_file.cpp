#include "store/text_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/rounding.h"

namespace tarvel {

namespace {

enum class Kind { Text, Number };

constexpr size_t kTextLimit = 4096;
constexpr size_t kNumberLimit = 67;

bool Blank(int c) {
  return c == ' ' || c == '\t';
}

int Peek(const TextSource& s) {
  return s.at < s.bytes.size() ? s.bytes[s.at] : -1;
}

void SkipBlanks(TextSource& s) {
  while (Blank(Peek(s)))
    ++s.at;
}

// Consumes a line end if one comes next: LF, or CR with an LF after it.
bool LineEnd(TextSource& s) {
  if (Peek(s) == '\n') {
    ++s.at;
    return true;
  }
  if (Peek(s) != '\r') return false;
  ++s.at;
  if (Peek(s) == '\n') ++s.at;
  return true;
}

// After a closing quote or a blank in a number: one comma or line end is
// consumed; anything else begins the next item.
void DelimiterStep(TextSource& s) {
  SkipBlanks(s);
  if (Peek(s) == ',') {
    ++s.at;
  } else {
    LineEnd(s);
  }
}

std::string Collect(TextSource& s, Kind kind) {
  std::string item;
  SkipBlanks(s);
  bool inQuotes = Peek(s) == '"';
  if (inQuotes) ++s.at;
  const size_t limit = kind == Kind::Text ? kTextLimit : kNumberLimit;
  while (Peek(s) >= 0 && item.size() < limit) {
    int c = Peek(s);
    if (LineEnd(s)) break;
    if (c == ',' && !inQuotes) {
      ++s.at;
      break;
    }
    if (c == '"' && inQuotes) {
      ++s.at;
      inQuotes = false;
      if (kind == Kind::Number) continue;  // a quoted number goes on after its quote
      DelimiterStep(s);
      break;
    }
    if (kind == Kind::Number && !inQuotes && Blank(c)) {
      DelimiterStep(s);
      break;
    }
    item.push_back(static_cast<char>(c));
    ++s.at;
  }
  return item;
}

// "d" reads as "e" in a number, unless an ampersand came before it.
std::string CollectNumber(TextSource& s) {
  std::string item = Collect(s, Kind::Number);
  size_t amp = item.find('&');
  for (size_t i = 0; i < item.size() && i < amp; ++i) {
    if (item[i] == 'd') item[i] = 'e';
    if (item[i] == 'D') item[i] = 'E';
  }
  return item;
}

bool IsFloating(const std::string& item) {
  size_t mark = item.find_first_of(".eE");
  return mark != std::string::npos && item.find('&') > mark;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : 99;
}

bool Digit(char c, int base) {
  return DigitValue(c) < base;
}

// The longest prefix that reads as a decimal number: sign, digits, fraction, exponent.
double DecimalPrefix(const std::string& item) {
  size_t i = 0, n = item.size();
  while (i < n && item[i] == ' ')
    ++i;
  size_t start = i;
  if (i < n && (item[i] == '+' || item[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && Digit(item[i], 10))
    ++i, ++digits;
  if (i < n && item[i] == '.') {
    ++i;
    while (i < n && Digit(item[i], 10))
      ++i, ++digits;
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < n && (item[i] == 'e' || item[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (item[j] == '+' || item[j] == '-')) ++j;
    if (j < n && Digit(item[j], 10)) {
      while (j < n && Digit(item[j], 10))
        ++j;
      end = j;
    }
  }
  const double value = std::strtod(item.substr(start, end - start).c_str(), nullptr);
  // Beyond a double's range it is out of range like an overlong whole number:
  // an infinity would be saved as a text that reads back as 0.
  return std::isinf(value) ? kOutOfRange : value;
}

// The whole-number rule; false when the value leaves the signed 64-bit range.
bool WholeNumber(const std::string& item, int64_t& value) {
  size_t i = 0, n = item.size();
  while (i < n && item[i] == ' ')
    ++i;
  int base = 10;
  bool negative = false;
  if (n - i >= 2 && item[i] == '&') {
    char b = static_cast<char>(item[i + 1] | 0x20);
    base = b == 'h' ? 16 : b == 'o' ? 8 : b == 'b' ? 2 : 0;
    if (base == 0) {
      value = 0;
      return true;
    }
    i += 2;
  } else if (i < n && (item[i] == '+' || item[i] == '-')) {
    negative = item[i] == '-';
    ++i;
  }
  uint64_t magnitude = 0;
  for (; i < n && Digit(item[i], base); ++i) {
    int d = DigitValue(item[i]);
    if (magnitude > (UINT64_MAX - d) / base) return false;
    magnitude = magnitude * base + d;
  }
  if (magnitude > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX})) return false;
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// Beyond 32 bits a whole number is out of range, as a rounded one is.
int32_t ToInt32(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : kOutOfRange;
}

}  // namespace

std::string StoredNamePath(const std::string& storedName) {
  std::string path = storedName;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Whatever could not be read reads as no bytes at all.
TextSource OpenTextFile(const std::string& storedName, size_t limit) {
  return {ReadStoredFile(StoredNamePath(storedName), limit).bytes, 0};
}

TextSource TextFromLine(const std::string& line) {
  return {{line.begin(), line.end()}, 0};
}

bool AtEndOfText(const TextSource& source) {
  return source.at >= source.bytes.size();
}

SaveResult WriteTextFile(const std::string& storedName, const std::string& text) {
  return ReplaceStoredFile(StoredNamePath(storedName), text);
}

int32_t TextNumberValue(const std::string& text) {
  size_t start = text.find_first_not_of(" \t");
  std::string number = start == std::string::npos ? "" : text.substr(start);
  if (number.size() >= 2 && number[0] == '&') {
    int64_t value = 0;
    return WholeNumber(number, value) ? ToInt32(value) : kOutOfRange;
  }
  return RoundEven(DecimalPrefix(number));
}

std::string ReadTextItem(TextSource& source) {
  return Collect(source, Kind::Text);
}

int32_t ReadIntegerItem(TextSource& source) {
  std::string item = CollectNumber(source);
  if (IsFloating(item)) return RoundEven(DecimalPrefix(item));
  int64_t value = 0;
  return WholeNumber(item, value) ? ToInt32(value) : kOutOfRange;
}

double ReadDoubleItem(TextSource& source) {
  std::string item = CollectNumber(source);
  if (IsFloating(item)) return DecimalPrefix(item);
  int64_t value = 0;
  if (!WholeNumber(item, value)) return kOutOfRange;
  // Short items are whole numbers of 32 bits; from 10 characters on, of 64.
  return item.size() >= 10 ? static_cast<double>(value) : ToInt32(value);
}

}  // namespace tarvel
