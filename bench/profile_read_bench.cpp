// Reading the settings at start-up: a profile is read once, so a profile with
// a 10 MiB line (skipped) costs about what an ordinary one does, and reading
// many values costs a lookup each, not a read of the file each.
#include "core/platform.h"
#include "corrith/contexts.h"
#include "hestor/PProfile.h"
#include "testing/platform/TempDir.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// The contexts whose values a start reads.
struct Contexts {
    PProfileWorkstationContext ws;
    PProfileUserContext user;
    PProfileMachineContext machine;
    void read(PProfile& p) {
        ws.readProfile(&p, PString());
        user.readProfile(&p, PString());
        machine.readProfile(&p, PString());
    }
    void write(PProfile& p) {
        ws.writeProfile(&p, PString());
        user.writeProfile(&p, PString());
        machine.writeProfile(&p, PString());
    }
};

// The profile of each kind: 0 empty, 1 every context's values, 2 the same
// with a 10 MiB line in the middle.
std::string makeProfile(const TempDir& dir, int kind) {
    const std::string path = dir.file("qrdcfg.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    if (kind == 0) return path;
    {
        PProfile p(path);
        Contexts().write(p);
    }
    if (kind == 2)
        std::ofstream(path, std::ios::binary | std::ios::app) << ";" << std::string(10u << 20, '-') << "\r\n";
    return path;
}

// What a start reads: every value of three contexts, from a profile not read
// before.
void BM_StartUpProfileRead(benchmark::State& state) {
    TempDir dir;
    const std::string path = makeProfile(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        platform::resetForTests();  // as a new process: nothing read yet
        state.ResumeTiming();
        PProfile p(path);
        Contexts c;
        c.read(p);
        benchmark::DoNotOptimize(c.ws.getUndoLimit());
    }
}
BENCHMARK(BM_StartUpProfileRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// Values read from a profile already read: the cost per value, whatever the
// number of values.
void BM_ProfileValues(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.file("values.ini");
    const int n = static_cast<int>(state.range(0));
    {
        std::ofstream f(path, std::ios::binary);
        f << "[Values]\r\n";
        for (int i = 0; i < n; ++i) f << "k" << i << "=" << i << "\r\n";
    }
    PProfile p(path);
    long sum = 0;
    for (auto _ : state)
        for (int i = 0; i < n; ++i) sum += p.getIntVal("Values", "k" + PString::fromInt(i), 0);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ProfileValues)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
