// Short XOR lines, as a preview of many stitches draws them while the pointer
// moves, on surfaces from a small window's to a large screen's: each line
// drawn and erased again. The time per line should stay that of the line,
// whatever the size of the surface it is drawn on.
#include "win32/gdi.h"
#include <benchmark/benchmark.h>

namespace {

void BM_XorShortLinesBySurfaceSize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SetROP2(dc, R2_XORPEN);
    constexpr int kLines = 100;
    for (auto _ : state) {
        // Drawn twice: the second pass erases the first.
        for (int pass = 0; pass < 2; ++pass) {
            MoveToEx(dc, width / 2, height / 2, nullptr);
            for (int i = 0; i < kLines; ++i) LineTo(dc, width / 2 + (i % 10) * 3, height / 2 + (i % 7) * 3);
        }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(pen);
    DeleteObject(bitmap);
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * 2 * kLines);
}

BENCHMARK(BM_XorShortLinesBySurfaceSize)->Arg(320)->Arg(1280)->Arg(2560)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
