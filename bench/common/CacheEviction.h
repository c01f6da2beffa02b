#pragma once
#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

// Pushes what a benchmark touched out of the processor caches by writing a buffer far larger than the last
// level cache, line by line. A pass that starts after it reads its data from memory whatever its size, so the
// figures of a small and a large input compare the work per item, not whether the input fits the cache.
inline void EvictCaches() {
    constexpr std::size_t kBytes = std::size_t(256) << 20;
    constexpr std::size_t kLine = 64;
    static std::vector<unsigned char> buffer(kBytes);
    for (std::size_t i = 0; i < kBytes; i += kLine)
        buffer[i] = static_cast<unsigned char>(buffer[i] + 1);
    benchmark::ClobberMemory();
}

// EvictCaches with the benchmark's timer paused, inside a timed pass.
inline void EvictCachesUntimed(benchmark::State& state) {
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
}
