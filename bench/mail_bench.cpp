// The failure report mail built from a large attachment and a long body of
// short lines (Base64, wrapping, dot-stuffing for the DATA phase): the cost
// must grow linearly with the input, twice the input at most twice the time.
#include "mordrel/MIMEMessage.h"
#include "mordrel/SMTP.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void BM_ReportMail(benchmark::State& state) {
    // range(0) MiB of attachment and a twentieth of it of body text.
    const size_t attachment = static_cast<size_t>(state.range(0)) << 20;
    const size_t body = attachment / 20;
    char path[] = "/tmp/brind-mailbench-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    {
        std::ofstream f(path, std::ios::binary);
        std::string block(1 << 16, '\0');
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
        for (size_t done = 0; done < attachment; done += block.size()) f.write(block.data(), block.size());
    }
    std::string text;
    text.reserve(body + 64);
    while (text.size() < body) text += ".a line of the report\nanother short one\n";
    for (auto _ : state) {
        CMIMEMessage m;
        m.AddRecipientEntry("failures@example.test", "", CMailMessage::TO);
        m.m_sBody = text;
        m.AddAttachmentPath(path);
        m.BuildMessage();
        std::string wire = CSMTP::EscapeBody(m.m_sBody);
        benchmark::DoNotOptimize(wire.data());
    }
    std::remove(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(attachment + body));
    state.SetComplexityN(static_cast<int64_t>(attachment + body));
}
// 20 MiB of attachment with 1 MiB of body, and the halves and doubles around it.
BENCHMARK(BM_ReportMail)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
