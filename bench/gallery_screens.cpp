// Every screen of the gallery drawn whole (every widget dirty, the full repaint a screen change or
// an exposed window costs), beside a memcpy of the 800 x 600 frame; the slowest screens last.
// Also the Board's frame digest on each screen: what a still screen costs at every tick, since
// the Board takes it a hundred times a second to see whether anything needs drawing.
// The screens are walked to by the gallery's own recipes (tests/support/GalleryScreens.cpp), and
// each is timed by Google Benchmark while the game shows it. Flags: --benchmark_* as usual (the
// filter matches "Repaint/NN-StateName[-variant]"), --gtest_filter picks recipes.
#include "tests/support/GalleryScreens.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMs = 2.0;

struct Timing {
    std::string name;
    double ms = 0;    // wall time of one repaint
    double cpuMs = 0; // its CPU time: the steadier figure on a machine others are using
};

// The console reporter, its machine header printed once for the whole walk instead of once per
// screen, keeping every figure for the summary.
class WalkReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override
    {
        if (m_headerDone)
            return true;
        m_headerDone = true;
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_timings.push_back({run.benchmark_name(), run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
    }
    std::vector<Timing> m_timings;

private:
    bool m_headerDone = false;
};

void BM_MemcpyFrame(benchmark::State& state)
{
    std::vector<uint32_t> from(800 * 600, 0xFF204080u), to(800 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    GTEST_FLAG_SET(brief, true);
    ::testing::InitGoogleTest(&argc, argv);
    WalkReporter reporter;
    QvTest::SetScreenSink([&reporter](const std::string& name, QvTest::GameTestApp& app) {
        benchmark::RegisterBenchmark(("Repaint/" + name).c_str(),
                                     [&app](benchmark::State& state) {
                                         Vel::WidgetManager* wm = app.GetWidgetManager();
                                         for (auto _ : state) {
                                             wm->MarkAllDirty();
                                             benchmark::DoNotOptimize(wm->DrawScreen());
                                             benchmark::DoNotOptimize(app.GetScreenImage()->GetBits());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
        if (app.m_board) // not on the title, which is shown before the Board
            benchmark::RegisterBenchmark(("Digest/" + name).c_str(),
                                         [&app](benchmark::State& state) {
                                             for (auto _ : state)
                                                 benchmark::DoNotOptimize(app.m_board->FrameDigest());
                                         })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
    });
    const int failed = RUN_ALL_TESTS();
    QvTest::SetScreenSink(nullptr);

    benchmark::RegisterBenchmark("MemcpyFrame", BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<Timing> screens, digests;
    double memcpyMs = -1;
    for (const Timing& t : reporter.m_timings) {
        if (t.name.rfind("Repaint/", 0) == 0)
            screens.push_back(t);
        else if (t.name.rfind("Digest/", 0) == 0)
            digests.push_back(t);
        else if (t.name == "MemcpyFrame")
            memcpyMs = t.ms;
    }
    std::sort(screens.begin(), screens.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    const long over = std::count_if(screens.begin(), screens.end(), [](const Timing& t) { return t.ms > kGoalMs; });
    const long overCpu =
        std::count_if(screens.begin(), screens.end(), [](const Timing& t) { return t.cpuMs > kGoalMs; });
    std::printf("\n%zu screens repainted whole; over the goal of %.1f ms: %ld by wall time, %ld by CPU time; "
                "800x600 frame memcpy %.3f ms\n",
                screens.size(), kGoalMs, over, overCpu, memcpyMs);
    std::printf("slowest (wall ms, CPU ms):\n");
    for (size_t i = 0; i < std::min<size_t>(screens.size(), 10); ++i)
        std::printf("  %-45s %7.3f %7.3f\n", screens[i].name.c_str() + std::strlen("Repaint/"), screens[i].ms,
                    screens[i].cpuMs);
    // Digest timings are in microseconds; a hundred a second of one costs that many ten-thousandths
    // of a core.
    std::sort(digests.begin(), digests.end(), [](const Timing& a, const Timing& b) { return a.ms > b.ms; });
    std::printf("frame digest, the costliest (wall us, CPU us, share of a core at 100 ticks a second):\n");
    for (size_t i = 0; i < std::min<size_t>(digests.size(), 10); ++i)
        std::printf("  %-45s %7.1f %7.1f %6.2f%%\n", digests[i].name.c_str() + std::strlen("Digest/"),
                    digests[i].ms, digests[i].cpuMs, digests[i].cpuMs * 100 / 1e4);
    return failed;
}
