// Time of one complete calculation with its display texts, and of reading and writing a
// project file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/calculate_loads.h"
#include "project/crf_format.h"

namespace kelvara {
namespace {

int16_t position(const std::vector<std::string>& list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int16_t>(i);
    std::abort();
}

// An L-shaped fruit store with every component of the heat load in use.
ProjectRecord busyProject() {
    ProjectRecord r = defaultProjectRecord();
    r.roomLayout = position(lists::layout, "L-Shaped");
    r.roomConstr = position(lists::roomConstruction, "Average");
    r.wallOrient = position(lists::orientation, "South-East");
    r.wallHeight = 4500;
    r.wallLength = {0, 24000, 18000};
    r.lWallLength = {0, 0, 0, 16000, 12000};
    const char* wallTypes[] = {"External (dark)", "External (medium)", "Internal (glass)", "External (light)",
                               "Internal (opaque)"};
    for (int s = 0; s <= 4; ++s)
        r.intPos[s] = position(lists::wallType, wallTypes[s]);
    r.intPos[5] = position(lists::ceilingType, "External (attic)");
    r.intPos[6] = position(lists::floorType, "External (ground)");
    for (int s = 0; s < kSurfaces; ++s) {
        r.isolName[s] = fixedText("Polyurethane panel", kIsolNameWidth);
        r.isolCount[s] = 1 + s % 2;
        r.intTemp[s] = 12;
    }
    r.glassPercent = {10, 15, 20, 25, 30};
    const char* products[] = {"",     "Apples", "Pears",   "Cherries", "Beef",
                              "Fish", "Butter", "Cabbage", "Grapes"};
    const char* processing[] = {"",        "Cooling/Freezing (24 hrs)", "Cooling/Freezing (1 hr)",
                                "Storage", "Cooling/Freezing (time)",   "Cooling/Freezing (24 hrs)",
                                "Storage", "Cooling/Freezing (time)",   "Cooling/Freezing (24 hrs)"};
    for (int b = 1; b < kLoads; ++b) {
        r.prodName[b] = fixedText(products[b], kProdNameWidth);
        r.refProc[b] = position(lists::processing, processing[b]);
        r.packMaterial[b] = static_cast<int16_t>(b % 8);
        r.prodWeight[b] = 1500 * b;
        r.prodTemp[b] = 25 - 3 * b;
        r.endTemp[b] = b % 2 ? -20 : 1;
        r.packPercent[b] = 5 + b;
        r.procTime[b] = 30 * b;
    }
    r.roomTemp = -2;
    r.roomHum = 88;
    r.ventRate = 3;
    r.sanNormOn = 1;
    r.sanNorm = 25;
    r.people = 4;
    r.lights = 1200;
    r.motors = 3500;
    r.doors = position(lists::doors, "Open Doors With Vestibule (Walls 5 & 6)");
    r.doorHeight = 2400;
    r.doorWidth = 1800;
    r.openTime = 120;
    r.groundTemp = 10;
    r.safety = 10;
    r.cityName = fixedText("Valencia", kCityNameWidth);
    return r;
}

DerivedInputs busyInputs() {
    DerivedInputs d;
    for (auto& insulation : d.surfaceInsulation)
        insulation = {100, 0.023};
    // water %, freezing point °C, specific heats above and below, respiration W/kg and 1/K
    d.batchProduct[1] = {84, -1.5, 3.65, 1.9, 0.01, 0.102};
    d.batchProduct[2] = {83, -1.6, 3.6, 1.9, 0.012, 0.098};
    d.batchProduct[3] = {80, -1.8, 3.6, 1.9, 0.02, 0.09};
    d.batchProduct[4] = {65, -1.7, 3.2, 1.7, 0, 0};
    d.batchProduct[5] = {70, -2.2, 3.3, 1.8, 0, 0};
    d.batchProduct[6] = {16, -20, 2.6, 1.5, 0, 0};
    d.batchProduct[7] = {92, -0.9, 3.9, 2.0, 0.025, 0.11};
    d.batchProduct[8] = {82, -2.1, 3.6, 1.8, 0.004, 0.12};
    d.site = {39, 33, 55};
    return d;
}

void CalculateLoadsInternational(benchmark::State& state) {
    const ProjectRecord record = busyProject();
    const DerivedInputs derived = busyInputs();
    if (!CalculateLoads(record, derived, UnitSystem::International))
        state.SkipWithError("calculation failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateLoads(record, derived, UnitSystem::International));
}
BENCHMARK(CalculateLoadsInternational);

// The same with the working behind every heat gain, as the Report window and the printed
// calculation sheet ask for it.
void CalculateLoadsWithWorking(benchmark::State& state) {
    const ProjectRecord record = busyProject();
    const DerivedInputs derived = busyInputs();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateLoads(record, derived, UnitSystem::International, WithWorking::Yes));
}
BENCHMARK(CalculateLoadsWithWorking);

void CalculateLoadsAmerican(benchmark::State& state) {
    const ProjectRecord record = busyProject();
    const DerivedInputs derived = busyInputs();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateLoads(record, derived, UnitSystem::American));
}
BENCHMARK(CalculateLoadsAmerican);

void CrfReadWrite(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kelvara-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/store.crf";
    if (!writeProjectFile(path, busyProject())) state.SkipWithError("cannot write the project");
    for (auto _ : state) {
        auto read = readProjectFile(path);
        benchmark::DoNotOptimize(writeProjectFile(path, read.value()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(CrfReadWrite)->Unit(benchmark::kMicrosecond);

void CrfEncodeDecode(benchmark::State& state) {
    const ProjectRecord record = busyProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeProject(encodeProject(record)));
}
BENCHMARK(CrfEncodeDecode);

} // namespace
} // namespace kelvara

BENCHMARK_MAIN();
