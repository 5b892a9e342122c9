// Encodes 16-bit stereo PCM at 44.1 kHz to an MP3 file with LAME.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvel {

// Interleaved left/right samples. The Xing header LAME writes tells decoders
// the encoder delay and padding, so a loop point stays gapless where they honour it.
bool WriteMp3(const std::string& path, const std::vector<int16_t>& stereo, int kbps);

}  // namespace tarvel
