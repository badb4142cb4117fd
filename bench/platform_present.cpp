// The scaling step of a present: the 800 x 600 screen copied into the window's pixels at 1x (a
// plain copy) and at whole multiples 2x and 3x (square blocks), the sizes the game's window takes
// on ordinary, high-density and 4K displays; and the smooth scaling of full screen on a display
// that is no whole multiple, whole and for the owl's area alone.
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

// 800 x 600 onto 1024 x 768 and onto 1920 x 1080 (letterboxed to 1440 x 1080), whole; then, on
// 1024 x 768, only what a 200 x 230 area becomes: a present of the owl alone.
void BM_ScaleLinear(benchmark::State& state)
{
    const int dstW = int(state.range(0)), dstH = int(state.range(1));
    std::vector<uint32_t> src(size_t(kW) * kH);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = 0xFF000000u | uint32_t(i * 2654435761u);
    std::vector<uint32_t> dst(size_t(dstW) * size_t(dstH));
    int x = 0, y = 0, w = kW, h = kH;
    if (state.range(2)) {
        w = 200;
        h = 230;
    }
    Plat::LinearAreaOf(kW, kH, dstW, dstH, x, y, w, h);
    for (auto _ : state) {
        Plat::ScaleLinearArea(src.data(), kW, kW, kH, dst.data(), dstW, dstW, dstH, x, y, w, h);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w) * h * 4);
}
BENCHMARK(BM_ScaleLinear)
    ->Args({1024, 768, 0})
    ->Args({1440, 1080, 0})
    ->Args({1024, 768, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
