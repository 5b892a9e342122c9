/*
 * Encodes a whole buffer of stereo samples in memory with LAME, then writes it out and completes
 * the file's first frame. The order is fixed: parameters, encode, flush, write, tag, and only then
 * the encoder's release by LameDeleter, since the tag is built from what the encoder counted.
 */
#include "common/mp3_writer.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>

namespace tarvel {

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

bool WriteMp3(const std::string& path, const std::vector<int16_t>& stereo, int kbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) return false;
  lame_set_in_samplerate(lame.get(), 44100);
  lame_set_out_samplerate(lame.get(), 44100);
  lame_set_num_channels(lame.get(), 2);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 3);  // 2 costs twice the time for no audible gain
  if (lame_init_params(lame.get()) < 0) return false;

  // One frame is a left and a right sample; an odd sample at the end is left out.
  int frames = static_cast<int>(stereo.size() / 2);
  // LAME's worst case is 1.25 bytes a frame plus 7200, and the second 7200 leaves room for the
  // flush: 44100 frames reserve 69525 bytes.
  std::vector<unsigned char> out(static_cast<size_t>(1.25 * frames + 7200 + 7200));
  int size = lame_encode_buffer_interleaved(lame.get(), const_cast<short*>(stereo.data()), frames,
                                            out.data(), static_cast<int>(out.size()));
  if (size < 0) return false;
  int tail = lame_encode_flush(lame.get(), out.data() + size, static_cast<int>(out.size()) - size);
  if (tail < 0) return false;
  out.resize(static_cast<size_t>(size) + static_cast<size_t>(tail));

  // Opened for reading as well, because the tag call reads the start of the file before it
  // overwrites it.
  FILE* file = std::fopen(path.c_str(), "wb+");
  if (!file) return false;
  bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  lame_mp3_tags_fid(lame.get(), file);  // the Xing/LAME frame at the file's start
  return std::fclose(file) == 0 && written;
}

}  // namespace tarvel
