// The parts of the C++20 library that the game uses and emscripten 3.1.6's
// libc++ (Debian's) lacks, forced into every file of the web build. Each is
// defined only where the library does not say it has it, so a newer
// emscripten uses its own.
#pragma once

#include <version>

#ifndef __cpp_lib_bit_cast
#include <cstring>
#include <type_traits>

namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
                is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#ifndef __cpp_lib_jthread
#include <thread>
#include <utility>

namespace std {
// A thread that joins when it goes; without stop tokens, which the game never asks for.
class jthread {
 public:
  jthread() noexcept = default;
  template <class F>
  explicit jthread(F&& f) : thread_(std::forward<F>(f)) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (thread_.joinable()) thread_.join();
    thread_ = std::move(other.thread_);
    return *this;
  }
  ~jthread() {
    if (thread_.joinable()) thread_.join();
  }
  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }

 private:
  thread thread_;
};
}  // namespace std
#endif
