// One million calculations through the Calculate action on plain fields,
// every kind of outcome among them, must leave the process no bigger than
// after the first ten thousand.

#include "bench/memory/CountingWarnings.h"
#include "bench/memory/MemoryUse.h"
#include "rating/CalculateAction.h"
#include "rating/PlainCalculatorFields.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Completed calculations of every class, warnings, conversion errors,
// overflow and a failure in the discomfort step.
const std::array<std::array<std::string, 5>, 14> kInputs{{
    {"0", "0", "0", "10", "1"},
    {"30", "20", "20", "10", "1"},
    {"35", "10", "30", "10", "1"},
    {"25", "40", "10", "10", "1"},
    {"0", "100", "0", "10", "1"},
    {"30", "20", "20", "0", "0"},
    {"12.5", "55.25", "7", "2.5", "3,5"},
    {"71", "0", "0", "10", "1"},
    {"0", "101", "0", "10", "1"},
    {"0", "0", "201", "10", "1"},
    {"", "0", "0", "10", "1"},
    {"0", "0", "0", "0", "abc"},
    {"0", "0", "0", "10", "1e400"},
    {"-1e11", "-1e11", "0", "10", "1"},
}};

long Calculate(veldra::PlainCalculatorFields& fields, veldra::bench::CountingWarnings& warnings,
               long count) {
    long errors = 0;
    for (long i = 0; i < count; ++i) {
        fields.inputs = kInputs[static_cast<std::size_t>(i) % kInputs.size()];
        try {
            veldra::CalculateAction(fields, warnings).Run();
        } catch (const std::exception&) {
            ++errors;
        }
    }
    return errors;
}

} // namespace

int main(int argc, char* argv[]) {
    constexpr long kWarmUp = 10'000;
    const long kCount = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    veldra::PlainCalculatorFields fields;
    veldra::bench::CountingWarnings warnings;

    Calculate(fields, warnings, kWarmUp);
    veldra::bench::MeasureMemory(); // its own first use sets up the stream library
    const veldra::bench::MemoryUse before = veldra::bench::MeasureMemory();
    warnings.shown = 0;
    const long errors = Calculate(fields, warnings, kCount);
    const veldra::bench::MemoryUse after = veldra::bench::MeasureMemory();

    std::printf("  (%ld warnings, %ld errors among them)\n", warnings.shown, errors);
    // One leaked 32-byte block per calculation would be 32 MB.
    return veldra::bench::Report("Calculate action on plain fields", kCount, before, after, 64,
                                 1024)
               ? 0
               : 1;
}
