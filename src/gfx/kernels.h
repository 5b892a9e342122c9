// The per-row pixel kernels behind the blits and translucent fills. The plain
// versions are the definitions; vector versions must match them bit for bit.
// A source row never overlaps its destination row.
#pragma once

#include <cstdint>

namespace tarvel {

struct Kernels {
  // Source pixels that are not mask pixels, with their alpha byte cleared.
  void (*masked)(uint32_t* dst, const uint32_t* src, int count);
  // Each byte: d + floor((s - d) * (alpha + 1) / 256); mask pixels left alone.
  void (*blend)(uint32_t* dst, const uint32_t* src, int count, int alpha);
  // Each byte: d + floor((c - d) * a / 256), a the colour's alpha byte (below 255).
  void (*fill)(uint32_t* dst, int count, uint32_t colour);
};

extern const Kernels PlainKernels;
extern const Kernels Sse2Kernels;
extern const Kernels Avx2Kernels;  // only for processors that have AVX2

enum class KernelSet { Plain, Sse2, Avx2 };
bool ProcessorRuns(KernelSet set);
// A given set, for tests and benchmarks that compare them; check ProcessorRuns first.
const Kernels& KernelsFor(KernelSet set);
// The fastest set this processor runs, chosen once at first use.
const Kernels& ActiveKernels();

}  // namespace tarvel
