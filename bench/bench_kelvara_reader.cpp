// Reading .kelvara files built to cost the reader the most within the size it accepts
// (1 MiB): about 90,000 short keys in one object, at the top or in "extras", or objects of as
// many keys as one may hold. Target: read in well under a second.
#include <benchmark/benchmark.h>
#include <string>

#include "project/kelvara_format.h"

namespace kelvara {
namespace {

// A project holding `keys` unknown keys at its top or in "extras".
std::string manyKeys(int keys, bool inExtras) {
    std::string text = "{\"format\": \"kelvara-project\", \"version\": 1, ";
    if (inExtras) text += "\"extras\": {";
    for (int i = 0; i < keys; ++i)
        text += "\"k" + std::to_string(i) + "\":0,";
    text.pop_back();
    text += inExtras ? "}}" : "}";
    return text;
}

// A project holding `keys` unknown keys spread over objects of `each` keys.
std::string manyObjects(int keys, int each) {
    std::string text = "{\"format\": \"kelvara-project\", \"version\": 1";
    for (int i = 0; i < keys; ++i) {
        if (i % each == 0) {
            if (i > 0) text += "}";
            text += ",\"o";
            text += std::to_string(i);
            text += "\":{";
        } else {
            text += ",";
        }
        text += "\"k";
        text += std::to_string(i % each);
        text += "\":0";
    }
    text += "}}";
    return text;
}

void read(benchmark::State& state, const std::string& text) {
    if (text.size() > kKelvaraFileLimit) state.SkipWithError("larger than the reader accepts");
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeKelvara(text, "many.kelvara"));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}

void ReadManyKeys(benchmark::State& state) {
    read(state, manyKeys(static_cast<int>(state.range(0)), state.range(1) != 0));
}
BENCHMARK(ReadManyKeys)->Args({90000, 0})->Args({90000, 1})->Unit(benchmark::kMillisecond);

void ReadManyFullObjects(benchmark::State& state) {
    read(state, manyObjects(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(ReadManyFullObjects)->Args({110000, 1000})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvara

BENCHMARK_MAIN();
