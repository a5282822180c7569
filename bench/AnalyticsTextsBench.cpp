// The texts the analytics counters are saved as: the play-time total written on every tick, the
// registration day written once and read on every start.
#include <benchmark/benchmark.h>

#include <chrono>

#include "analytics/DateText.h"
#include "analytics/DurationText.h"

namespace {

using namespace std::chrono;
using namespace Cradlewick::Analytics;

void PlayTimeTickText(benchmark::State& state) {
    Ticks total = 9min + 59s;
    for (auto _ : state) {
        total += 1s;
        benchmark::DoNotOptimize(FormatDuration(total));
    }
}
BENCHMARK(PlayTimeTickText);

void PlayTimeRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseDuration("12.03:04:05.5000000"));
}
BENCHMARK(PlayTimeRead);

void RegistrationDayRead(benchmark::State& state) {
    const Culture culture = Culture::Device();
    const std::string text = FormatGeneralDate({year{2026} / December / 23}, culture);
    for (auto _ : state) benchmark::DoNotOptimize(ParseGeneralDate(text, culture));
}
BENCHMARK(RegistrationDayRead);

void RegistrationDayWrite(benchmark::State& state) {
    const Culture culture = Culture::Device();
    for (auto _ : state) benchmark::DoNotOptimize(FormatGeneralDate({year{2026} / December / 23}, culture));
}
BENCHMARK(RegistrationDayWrite);

}  // namespace
