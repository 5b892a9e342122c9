// The byte stream of a recording at the platform seam: the clock readings, the
// input record as each reading or poll leaves it, and the key-buffer entries,
// in the order the program met them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tarvel {

// The input record without its key buffer: what a recording holds as state.
struct InputScalars {
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressed{};
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t buttons = 0;
  int32_t buttonPresses = 0;
  int32_t wheel = 0;
  bool mouseInside = false;
  bool focused = false;
};
InputScalars ScalarsOf(const InputState& input);
void PutScalars(const InputScalars& scalars, InputState& input);

class SeamWriter {
 public:
  // The state and buffer a recording starts from.
  void Start(const InputScalars& now, const std::vector<KeyEntry>& keys);
  // What changed since the last record, if anything did, then the reading or the poll.
  void Clock(const InputScalars& now, const std::vector<KeyEntry>& keys, double reading);
  void Pump(const InputScalars& now, const std::vector<KeyEntry>& keys);
  std::vector<uint8_t> Take();

 private:
  void Change(const InputScalars& now, const std::vector<KeyEntry>& keys, uint8_t tag);
  std::vector<uint8_t> out_;
  InputScalars last_;
  int64_t micros_ = 0;
};

enum class SeamEvent : uint8_t { Start, Clock, Pump, End, Bad };

// Reads the stream in place: its bytes must outlive the reader.
class SeamReader {
 public:
  explicit SeamReader(std::span<const uint8_t> bytes) : in_(bytes) {}
  explicit SeamReader(std::vector<uint8_t>&&) = delete;  // a temporary would not outlive it
  // Reads up to and including the next reading, poll or start; its state and
  // new entries are then in State(), Keys() and Reading().
  SeamEvent Next();
  const InputScalars& State() const { return state_; }
  const std::vector<KeyEntry>& Keys() const { return keys_; }
  double Reading() const { return reading_; }
  const std::string& Why() const { return why_; }
  bool AtEnd() const { return at_ >= in_.size(); }

 private:
  bool Byte(uint8_t& b);
  bool Varint(uint64_t& v);
  bool Signed(int64_t& v);
  // Null, or what is wrong with the change.
  const char* Change();
  bool ClockTag(uint8_t tag);
  SeamEvent Fail(const char* why);
  std::span<const uint8_t> in_;
  size_t at_ = 0;
  InputScalars state_;
  std::vector<KeyEntry> keys_;
  double reading_ = 0;
  int64_t micros_ = 0;
  bool started_ = false;
  std::string why_;
};

// Reads a whole stream without playing it: false, with the reason, when it is
// not one a recording makes.
bool CheckSeamStream(std::span<const uint8_t> bytes, std::string& why);

}  // namespace tarvel
