/*
 * Maps kernel sets to their tables and picks AVX2 where the processor reports it, otherwise SSE2,
 * never the plain set.
 */
#include "gfx/kernels.h"

namespace tarvel {

bool ProcessorRuns(KernelSet set) {
  if (set != KernelSet::Avx2) return true;  // SSE2 is part of x86-64 itself
  // Lets the query below work even before static constructors have run.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

const Kernels& KernelsFor(KernelSet set) {
  switch (set) {
    case KernelSet::Plain:
      return PlainKernels;
    case KernelSet::Sse2:
      return Sse2Kernels;
    case KernelSet::Avx2:
      return Avx2Kernels;
  }
  return PlainKernels;
}

const Kernels& ActiveKernels() {
  // Initialising a local static is thread-safe, so racing first calls still choose once.
  static const Kernels& chosen =
      KernelsFor(ProcessorRuns(KernelSet::Avx2) ? KernelSet::Avx2 : KernelSet::Sse2);
  return chosen;
}

}  // namespace tarvel
