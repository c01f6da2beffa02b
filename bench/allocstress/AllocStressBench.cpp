// Four threads allocate blocks of 0 to 64 KB, write their ends, and keep each in a working set of their own; a
// block pushed out of the set is freed by the next thread (through a ring between the two) or, when that ring is
// full, by its own thread. The figure is the time of one step of each thread (a malloc and a free), from the start
// of the threads to the end of the last one, and the processor time of one step (which a loaded machine changes
// less).
//   allocstress_bench [--steps=N] [--arena]
// N steps per thread (2,000,000). With "--arena" the first thread takes its blocks from a document's arena, as the
// window's thread does while a project is open. Run it beside itself under other mimalloc settings
// (MIMALLOC_DECOMMIT_DELAY=0 and the like), alternating, and compare the medians.
#include "bench/common/CommandLineOption.h"
#include "platform/ProjectArena.h"
#include "platform/ThreadStart.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kThreads = 4;
constexpr std::size_t kWorkingSet = 2000;
constexpr std::size_t kLargest = 64 * 1024;

// One producer, one consumer.
class Ring {
public:
    bool Push(void* block) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == m_slots.size())
            return false;
        m_slots[tail % m_slots.size()] = block;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    void* Pop() {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire))
            return nullptr;
        void* block = m_slots[head % m_slots.size()];
        m_head.store(head + 1, std::memory_order_release);
        return block;
    }

private:
    std::array<void*, 4096> m_slots{};
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

// The processor time of the calling thread, in seconds.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs the thread's steps; its processor time meanwhile is added to `seconds`.
void Run(std::size_t index, std::size_t steps, Ring& out, Ring& in, std::atomic<std::size_t>& ready,
         std::atomic<double>& seconds) {
    std::mt19937 random(unsigned(index + 1));
    std::vector<void*> kept(kWorkingSet, nullptr);
    ready.fetch_add(1);
    while (ready.load() < kThreads)
        std::this_thread::yield();
    const double start = ThreadSeconds();
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t size = random() % (kLargest + 1);
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        if (size > 0) {
            block[0] = 1;
            block[size - 1] = 1;
        }
        void*& slot = kept[random() % kWorkingSet];
        if (slot && !out.Push(slot))
            std::free(slot);
        slot = block;
        while (void* theirs = in.Pop())
            std::free(theirs);
    }
    for (void* block : kept)
        std::free(block);
    seconds.fetch_add(ThreadSeconds() - start);
}

} // namespace

int main(int argc, char** argv) {
    const char* stepsOption = CommandLineOption(argc, argv, "--steps=");
    const std::size_t steps = stepsOption ? std::size_t(std::atoll(stepsOption)) : 2'000'000;
    const bool inArena = CommandLineOption(argc, argv, "--arena") != nullptr;
    std::array<Ring, kThreads> rings;
    std::atomic<std::size_t> ready{0};
    std::atomic<double> busy{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < kThreads; ++i)
        threads.push_back(
            StartThread([&, i] { Run(i, steps, rings[i], rings[(i + kThreads - 1) % kThreads], ready, busy); }));
    {
        const std::unique_ptr<ProjectArena> arena = inArena ? std::make_unique<ProjectArena>() : nullptr;
        const ProjectArena::Scope scope(arena.get());
        Run(0, steps, rings[0], rings[kThreads - 1], ready, busy);
        threads.clear();
        // What the others left in the rings.
        for (Ring& ring : rings)
            while (void* block = ring.Pop())
                std::free(block);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f us per step, %.3f us of processor time\n", seconds * 1e6 / double(steps),
                busy.load() * 1e6 / double(steps * kThreads));
    return 0;
}
