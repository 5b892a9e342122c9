// The conventions of the game's text files: stored names with backslashes,
// whole-file reads, and items read one by one with ReadItem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/stored_file.h"

namespace tarvel {

// A stored text file is read up to this many bytes, as if it ended there:
// room for five ranks of three items at the text item limit.
constexpr size_t kTextFileLimit = size_t{64} << 10;

// Bytes to read items from: a file read whole, or a line typed at the console.
// A source that could not be opened reads as empty items and is at its end.
struct TextSource {
  std::vector<uint8_t> bytes;
  size_t at = 0;
};

// "data\options.ini" opens data/options.ini under the working directory.
std::string StoredNamePath(const std::string& storedName);
TextSource OpenTextFile(const std::string& storedName, size_t limit = kTextFileLimit);
TextSource TextFromLine(const std::string& line);
bool AtEndOfText(const TextSource& source);
// Replaces the file with the text, as ReplaceStoredFile does, so a failed
// save (or a power cut) keeps what was stored before.
SaveResult WriteTextFile(const std::string& storedName, const std::string& text);
// The number at the start of a text: an &H, &O or &B number, else the longest
// decimal prefix, rounded ties to even; none gives 0, too large gives INT32_MIN.
int32_t TextNumberValue(const std::string& text);

std::string ReadTextItem(TextSource& source);
int32_t ReadIntegerItem(TextSource& source);
double ReadDoubleItem(TextSource& source);

}  // namespace tarvel
