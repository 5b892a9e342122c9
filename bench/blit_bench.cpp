// Full-screen blits and fills of the screen layer beside memcpy and the
// libraries a user would reach for instead (SDL2, pixman). Each pair runs
// alternately, once per round, so both sides see the same machine state; the
// summary is the median of the per-round ratios of cost per pixel.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gfx/kernels.h"
#include "gfx/screen.h"
#include "measure.h"

namespace {

using namespace tarvel;

constexpr int kPixels = kScreenWidth * kScreenHeight;
constexpr int kPitch = kScreenWidth * sizeof(Pixel);
constexpr int kAlpha = 50;
constexpr Pixel kTranslucent = 0x80204060;
constexpr int kRounds = 21;
constexpr const char* kMinTime = "--benchmark_min_time=0.02";

// Opaque random colours, none of them the mask colour.
Image Noise(std::mt19937& gen) {
  Image image = CreateImage(kScreenWidth, kScreenHeight);
  for (Pixel& p : image->pixels) {
    p = 0xFF000000 | (gen() & 0xFFFFFF);
    if (IsMaskPixel(p)) p ^= 1;
  }
  return image;
}

// Every pixel a coin toss between noise and a mask pixel with any alpha byte:
// the pattern that hurts a branch per pixel most.
Image HalfMasked(std::mt19937& gen) {
  Image image = Noise(gen);
  for (Pixel& p : image->pixels) {
    if (gen() & 1) p = (gen() & 0xFF000000) | kMaskColor;
  }
  return image;
}

struct Shape {
  int x, y, size;  // centre and radius of a circle, corner and side of a box
};

// Circles of radius 8 to 60 wholly on the screen, and for each a square box
// with about as many pixels.
struct ShapeSet {
  std::vector<Shape> circles, boxes;
  double circlePixels = 0, boxPixels = 0;
};

int CircleArea(const Shape& c) {
  std::fill(Screen.begin(), Screen.end(), 0);
  FillCircle(c.x, c.y, c.size, 0xFFFFFFFF);
  return static_cast<int>(std::count(Screen.begin(), Screen.end(), 0xFFFFFFFF));
}

ShapeSet Shapes(std::mt19937& gen) {
  ShapeSet set;
  for (int i = 0; i < 64; ++i) {
    int r = 8 + static_cast<int>(gen() % 53);
    Shape c{r + static_cast<int>(gen() % (kScreenWidth - 2 * r)),
            r + static_cast<int>(gen() % (kScreenHeight - 2 * r)), r};
    int area = CircleArea(c);
    int side = static_cast<int>(std::lround(std::sqrt(area)));
    set.circles.push_back(c);
    set.boxes.push_back({c.x - side / 2, c.y - side / 2, side});
    set.circlePixels += area;
    set.boxPixels += static_cast<double>(side) * side;
  }
  return set;
}

SDL_Surface* SurfaceFrom(const Image& image) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch,
                image->pixels.data() + y * kScreenWidth, kPitch);
  }
  return s;
}

pixman_image_t* PixmanFrom(const Image& image) {
  pixman_image_t* p =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight, nullptr, kPitch);
  if (p) std::memcpy(pixman_image_get_data(p), image->pixels.data(), kPixels * sizeof(Pixel));
  return p;
}

struct Fixture {
  Image noise, halfMasked;
  ShapeSet shapes;
  SDL_Surface* sdlNoise = nullptr;
  SDL_Surface* sdlKeyedNoise = nullptr;
  SDL_Surface* sdlHalfMasked = nullptr;
  SDL_Surface* sdlScreen = nullptr;
  pixman_image_t* pixNoise = nullptr;
  pixman_image_t* pixScreen = nullptr;
  pixman_image_t* pixMask = nullptr;

  bool Ready() const {
    return sdlNoise && sdlKeyedNoise && sdlHalfMasked && sdlScreen && pixNoise && pixScreen &&
           pixMask;
  }
};

// A plain copy except where the colour key matches; SDL compares without the alpha byte.
bool Keyed(SDL_Surface* s) {
  return SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE) == 0 &&
         SDL_SetColorKey(s, SDL_TRUE, kMaskColor) == 0;
}

bool Prepare(Fixture& f) {
  std::mt19937 gen(20240611);
  f.noise = Noise(gen);
  f.halfMasked = HalfMasked(gen);
  f.shapes = Shapes(gen);
  Image black = CreateImage(kScreenWidth, kScreenHeight);
  std::fill(black->pixels.begin(), black->pixels.end(), 0xFF000000);
  // SDL needs no SDL_Init for software surfaces and blits.
  f.sdlNoise = SurfaceFrom(f.noise);
  f.sdlKeyedNoise = SurfaceFrom(f.noise);
  f.sdlHalfMasked = SurfaceFrom(f.halfMasked);
  f.sdlScreen = SurfaceFrom(black);
  f.pixNoise = PixmanFrom(f.noise);
  f.pixScreen = PixmanFrom(black);
  pixman_color_t alpha = {0, 0, 0, kAlpha * 257};
  f.pixMask = pixman_image_create_solid_fill(&alpha);
  if (!f.Ready()) return false;
  SDL_SetSurfaceBlendMode(f.sdlScreen, SDL_BLENDMODE_NONE);
  return Keyed(f.sdlKeyedNoise) && Keyed(f.sdlHalfMasked);
}

// A surface's blending is set before each blit, since the noise surface serves both.
void SdlBlit(const Fixture& f, SDL_Surface* src, SDL_BlendMode mode, Uint8 alpha) {
  SDL_SetSurfaceBlendMode(src, mode);
  SDL_SetSurfaceAlphaMod(src, alpha);
  SDL_BlitSurface(src, nullptr, f.sdlScreen, nullptr);
}

void PixmanComposite(const Fixture& f, pixman_op_t op, pixman_image_t* mask) {
  pixman_image_composite32(op, f.pixNoise, mask, f.pixScreen, 0, 0, 0, 0, 0, 0, kScreenWidth,
                           kScreenHeight);
}

void PixmanFill(const Fixture& f) {
  // pixman takes premultiplied 16-bit channels: 0x204060 at alpha 0x80.
  pixman_color_t colour = {0x1010, 0x2020, 0x3030, 0x8080};
  pixman_box32_t box = {0, 0, kScreenWidth, kScreenHeight};
  pixman_image_fill_boxes(PIXMAN_OP_OVER, f.pixScreen, &colour, 1, &box);
}

// A kernel over the frame row by row, as the screen layer calls it.
template <typename RowOp>
void EachRow(const Image& src, RowOp op) {
  for (int y = 0; y < kScreenHeight; ++y) {
    op(Screen.data() + y * kScreenWidth, src->pixels.data() + y * kScreenWidth);
  }
}

struct Case {
  std::string name;
  std::function<void()> draw;
  double pixels;  // per call of draw
};

struct Pair {
  std::string ours, reference;
  double goal;  // the most the ratio may be, or 0 when there is none
};

const char* SetName(KernelSet set) {
  switch (set) {
    case KernelSet::Plain:
      return "plain";
    case KernelSet::Sse2:
      return "sse2";
    case KernelSet::Avx2:
      return "avx2";
  }
  return "?";
}

std::vector<Case> Cases(const Fixture& f) {
  const double frame = kPixels;
  std::vector<Case> cases = {
      {"memcpy", [&] { std::memcpy(Screen.data(), f.noise->pixels.data(), sizeof(Screen)); },
       frame},
      {"ours Copy", [&] { PutImage(0, 0, f.noise, PutMode::Copy, 0); }, frame},
      {"ours Masked, no mask pixels", [&] { PutImage(0, 0, f.noise, PutMode::Masked, 0); }, frame},
      {"ours Masked, half masked", [&] { PutImage(0, 0, f.halfMasked, PutMode::Masked, 0); },
       frame},
      {"ours Blend 50", [&] { PutImage(0, 0, f.noise, PutMode::Blend, kAlpha); }, frame},
      {"ours FillBox translucent", [] { FillBox(0, 0, 639, 479, kTranslucent); }, frame},
      {"ours FillCircle r 8-60",
       [&] {
         for (const Shape& c : f.shapes.circles)
           FillCircle(c.x, c.y, c.size, kTranslucent);
       },
       f.shapes.circlePixels},
      {"ours FillBox same pixels",
       [&] {
         for (const Shape& b : f.shapes.boxes)
           FillBox(b.x, b.y, b.x + b.size - 1, b.y + b.size - 1, kTranslucent);
       },
       f.shapes.boxPixels},
      {"SDL copy", [&] { SdlBlit(f, f.sdlNoise, SDL_BLENDMODE_NONE, 255); }, frame},
      {"SDL colour key, no mask pixels",
       [&] { SDL_BlitSurface(f.sdlKeyedNoise, nullptr, f.sdlScreen, nullptr); }, frame},
      {"SDL colour key, half masked",
       [&] { SDL_BlitSurface(f.sdlHalfMasked, nullptr, f.sdlScreen, nullptr); }, frame},
      {"SDL alpha mod 50", [&] { SdlBlit(f, f.sdlNoise, SDL_BLENDMODE_BLEND, kAlpha); }, frame},
      {"pixman SRC", [&] { PixmanComposite(f, PIXMAN_OP_SRC, nullptr); }, frame},
      {"pixman OVER solid mask 50", [&] { PixmanComposite(f, PIXMAN_OP_OVER, f.pixMask); }, frame},
      {"pixman fill OVER translucent", [&] { PixmanFill(f); }, frame},
  };
  for (KernelSet set : {KernelSet::Plain, KernelSet::Sse2, KernelSet::Avx2}) {
    if (!ProcessorRuns(set)) continue;
    const Kernels* k = &KernelsFor(set);
    std::string suffix = std::string(" ") + SetName(set);
    cases.push_back({"kernel masked, half masked" + suffix,
                     [&f, k] {
                       EachRow(f.halfMasked,
                               [&](Pixel* d, const Pixel* p) { k->masked(d, p, kScreenWidth); });
                     },
                     frame});
    cases.push_back({"kernel blend 50" + suffix,
                     [&f, k] {
                       EachRow(f.noise, [&](Pixel* d, const Pixel* p) {
                         k->blend(d, p, kScreenWidth, kAlpha);
                       });
                     },
                     frame});
    cases.push_back({"kernel fill translucent" + suffix,
                     [&f, k] {
                       EachRow(f.noise, [&](Pixel* d, const Pixel*) {
                         k->fill(d, kScreenWidth, kTranslucent);
                       });
                     },
                     frame});
  }
  return cases;
}

std::vector<Pair> Pairs() {
  std::vector<Pair> pairs = {
      {"ours Copy", "memcpy", 1.2},
      {"ours Masked, no mask pixels", "memcpy", 1.3},
      {"ours Masked, half masked", "memcpy", 1.3},
      {"ours Blend 50", "pixman OVER solid mask 50", 0.65},
      {"ours FillBox translucent", "memcpy", 0.9},
      {"ours FillCircle r 8-60", "ours FillBox same pixels", 1.6},
      {"ours Copy", "SDL copy", 0},
      {"ours Copy", "pixman SRC", 0},
      {"ours Masked, no mask pixels", "SDL colour key, no mask pixels", 0},
      {"ours Masked, half masked", "SDL colour key, half masked", 0},
      {"ours Blend 50", "SDL alpha mod 50", 0},
      {"ours FillBox translucent", "pixman fill OVER translucent", 0},
      {"SDL colour key, no mask pixels", "memcpy", 0},
      {"SDL colour key, half masked", "memcpy", 0},
      {"pixman OVER solid mask 50", "memcpy", 0},
      {"pixman fill OVER translucent", "memcpy", 0},
  };
  for (const char* op :
       {"kernel masked, half masked", "kernel blend 50", "kernel fill translucent"}) {
    std::string name = op;
    pairs.push_back({name + " sse2", name + " plain", 0});
    if (ProcessorRuns(KernelSet::Avx2)) {
      pairs.push_back({name + " avx2", name + " plain", 0});
      pairs.push_back({name + " avx2", name + " sse2", 0});
    }
  }
  return pairs;
}

void PrintMachine() {
  const benchmark::CPUInfo& cpu = benchmark::CPUInfo::Get();
  std::printf("%d CPUs at %.0f MHz; caches:", cpu.num_cpus, cpu.cycles_per_second / 1e6);
  for (const auto& c : cpu.caches)
    std::printf(" L%d %s %d KiB;", c.level, c.type.c_str(), c.size / 1024);
  std::printf("\n%d alternating rounds per pair, wall-clock time per call\n\n", kRounds);
}

void PrintTimes(const std::vector<Case>& cases,
                const std::map<std::string, std::vector<double>>& times) {
  std::printf("%-36s %12s %12s\n", "median time", "us per call", "ns per pixel");
  for (const Case& c : cases) {
    auto it = times.find(c.name);
    if (it == times.end()) continue;
    double s = Quantile(it->second, 0.5);
    std::printf("%-36s %12.1f %12.3f\n", c.name.c_str(), s * 1e6, s * 1e9 / c.pixels);
  }
}

void PrintRatio(const Pair& p, const std::vector<double>& ratios) {
  std::string label = p.ours + " / " + p.reference;
  std::printf("%-66s %7.3f  %5.3f-%5.3f", label.c_str(), Quantile(ratios, 0.5),
              Quantile(ratios, 0.25), Quantile(ratios, 0.75));
  if (p.goal > 0) {
    std::printf("   <= %.2f %s", p.goal, Quantile(ratios, 0.5) <= p.goal ? "PASS" : "MISS");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!PlatformStart(argc, argv, why) || !OpenScreen(why)) {
    std::fprintf(stderr, "blit_bench: %s\n", why.c_str());
    return 1;
  }
  // Drawing as inside a game's frame: nothing is presented meanwhile. The read
  // makes the frame draw as it comes, so each call below is timed drawing
  // rather than a blit kept for the unlock.
  LockScreen();
  ReadPixel(0, 0);
  Fixture fixture;
  if (!Prepare(fixture)) {
    std::fprintf(stderr, "blit_bench: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Case> cases = Cases(fixture);
  std::map<std::string, double> pixels;
  for (const Case& c : cases) {
    pixels[c.name] = c.pixels;
    benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& state) {
      for (auto _ : state) {
        c.draw();
        benchmark::ClobberMemory();
      }
    });
  }
  // The default run time first, so that one given on the command line wins.
  std::vector<char*> args{argv[0], const_cast<char*>(kMinTime)};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  PrintMachine();

  std::vector<Pair> pairs = Pairs();
  std::map<std::string, std::vector<double>> times;
  std::vector<std::vector<double>> ratios(pairs.size());
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      const Pair& p = pairs[i];
      // Alternating which side goes first cancels any drift within a pair.
      bool oursFirst = round % 2 == 0;
      double first = Measure(oursFirst ? p.ours : p.reference);
      double second = Measure(oursFirst ? p.reference : p.ours);
      double ours = oursFirst ? first : second, reference = oursFirst ? second : first;
      times[p.ours].push_back(ours);
      times[p.reference].push_back(reference);
      ratios[i].push_back((ours / pixels[p.ours]) / (reference / pixels[p.reference]));
    }
  }

  PrintTimes(cases, times);
  std::printf("\n%-66s %7s  %11s\n", "cost per pixel, ours / reference", "median", "quartiles");
  for (size_t i = 0; i < pairs.size(); ++i)
    PrintRatio(pairs[i], ratios[i]);
  benchmark::Shutdown();
  return 0;
}
