// The scaling step of a present: the 800 x 600 screen copied into the window's pixels at 1x (a
// plain copy) and at whole multiples 2x and 3x (square blocks), the sizes the game's window takes
// on ordinary, high-density and 4K displays.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Scaling.h"

namespace {

constexpr int kW = 800, kH = 600;

void BM_ScaleWhole(benchmark::State& state)
{
    const int scale = int(state.range(0));
    std::vector<uint32_t> src(size_t(kW) * kH);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = 0xFF000000u | uint32_t(i * 2654435761u);
    // A window a little wider than the picture, as letterboxing leaves it.
    const int pitch = kW * scale + 64;
    std::vector<uint32_t> dst(size_t(pitch) * size_t(kH * scale));
    for (auto _ : state) {
        Plat::ScaleWhole(src.data(), kW, kW, kH, scale, dst.data(), pitch);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kW) * kH * scale * scale * 4);
}
BENCHMARK(BM_ScaleWhole)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
