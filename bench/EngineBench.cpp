// Time of one rating (index, rounding, class), of one discomfort index and of
// both together, for the extended-format backend this binary is built with.
#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"
#include "engine/FireDangerIndex.h"
#include "engine/Rounding.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Index, rounding and class, as the window rates readings.
void Rate(veldra::WeatherReadings& readings) {
    benchmark::DoNotOptimize(readings);
    const double index = veldra::ComputeFireDangerIndex(readings);
    const auto rating = static_cast<std::int32_t>(veldra::RoundHalfToEven(index));
    auto danger = veldra::ClassifyDanger(rating);
    benchmark::DoNotOptimize(danger);
}

void BM_RatingFromReadings(benchmark::State& state) {
    veldra::WeatherReadings readings{30, 20, 20, 3, 5};
    for (auto _ : state) {
        Rate(readings);
    }
}
BENCHMARK(BM_RatingFromReadings);

void BM_DiscomfortIndex(benchmark::State& state) {
    veldra::Extended temperature = 26;
    veldra::Extended humidity = 35;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temperature);
        benchmark::DoNotOptimize(humidity);
        auto index = veldra::ComputeDiscomfortIndex(temperature, humidity);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_DiscomfortIndex);

// One full rating as the window computes it: index, rounding, class and
// the discomfort index with its text.
void BM_FullRating(benchmark::State& state) {
    veldra::WeatherReadings readings{30, 20, 20, 3, 5};
    veldra::Extended temperature = 30;
    veldra::Extended humidity = 20;
    for (auto _ : state) {
        Rate(readings);
        std::string text =
            veldra::DiscomfortText(veldra::ComputeDiscomfortIndex(temperature, humidity));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FullRating);

} // namespace

BENCHMARK_MAIN();
