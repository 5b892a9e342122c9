// The kernels in WebAssembly: the SSE2 set runs on its 128-bit vectors
// (emscripten's SSE2 intrinsics), and there is no AVX2.
#include "gfx/kernels.h"

namespace tarvel {

bool ProcessorRuns(KernelSet set) {
  return set != KernelSet::Avx2;
}

const Kernels& KernelsFor(KernelSet set) {
  return set == KernelSet::Plain ? PlainKernels : Sse2Kernels;
}

const Kernels& ActiveKernels() {
  return Sse2Kernels;
}

}  // namespace tarvel
