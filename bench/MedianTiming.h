// Timing where Google Benchmark is not built (the 32-bit programs under
// Wine) or not wanted: the median over repetitions of a batch of runs, the
// batch sized so that each repetition lasts about `batchMilliseconds` and
// the clock's grain and a stray interruption weigh little.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

inline double MedianMilliseconds(const std::function<void()>& run, int repetitions, double batchMilliseconds) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  run();  // warms the caches and the allocator
  int batch = 1;
  for (;;) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) run();
    Milliseconds elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() >= batchMilliseconds / 4) {
      batch = std::max(1, static_cast<int>(batch * batchMilliseconds / elapsed.count()));
      break;
    }
    batch *= 4;
  }
  std::vector<double> times;
  for (int r = 0; r < repetitions; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) run();
    times.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count() / batch);
  }
  std::nth_element(times.begin(), times.begin() + repetitions / 2, times.end());
  return times[repetitions / 2];
}

// One line "name: median ms", as scripts/glow-decode-timings reads them.
inline void ReportMilliseconds(const char* name, double milliseconds) {
  std::printf("%s: %.4f ms\n", name, milliseconds);
}
