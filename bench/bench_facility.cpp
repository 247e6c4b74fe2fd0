// A cold store of 200 rooms in a row, each sharing a partition with the next and with a door
// by traffic into the dock: the time to open its file, compute every room and the suction
// groups and totals, and the time to compute again after one room's set-point changes.
#include <benchmark/benchmark.h>

#include <string>

#include "facility/facility_file.h"
#include "facility/facility_results.h"

namespace kelvara {
namespace {

constexpr int kRooms = 200;

// Reference look-ups are left out: each room's names stand for nothing chosen.
Result<DerivedInputs> prepared(ProjectRecord&) {
    return DerivedInputs{};
}

std::string storeFile() {
    Facility f;
    f.spaces = {{"Dock", 10, 70}};
    f.groups = {{"Chill", -6, 0.85}, {"Frozen", -31, 0.9}, {"Blast", -41, 1.0}};
    for (int i = 0; i < kRooms; ++i) {
        FacilityRoom room{"Room " + std::to_string(i + 1), defaultProjectRecord(), {}, f.groups[i % 3].name};
        ProjectRecord& r = room.record;
        r.wallHeight = 6000;
        r.wallLength = {0, 20000, 15000};
        r.lWallLength = {0, 0, 0, 20000, 15000};
        r.roomTemp = i % 3 == 0 ? 0 : i % 3 == 1 ? -25 : -35;
        r.roomHum = 90;
        r.prodWeight[1] = 20000;
        r.prodTemp[1] = 10;
        r.endTemp[1] = r.roomTemp;
        room.extras.doorTraffic = true;
        room.extras.doorOpenings = 150;
        f.rooms.push_back(room);
        f.links.push_back({room.name, LinkedPart::Door, 0, Beyond::Space, "Dock", {}});
        if (i > 0) {
            f.links.push_back({room.name, LinkedPart::Surface, 4, Beyond::Room, f.rooms[i - 1].name, {}});
            f.links.push_back({f.rooms[i - 1].name, LinkedPart::Surface, 2, Beyond::Room, room.name, {}});
        }
    }
    return encodeFacility(f);
}

void BM_OpenComputeTotals(benchmark::State& state) {
    const std::string text = storeFile();
    for (auto _ : state) {
        auto read = decodeFacility(text, "store.kelvara", "store");
        Facility facility = std::move(read.value().facility);
        FacilityCalculation calculation(prepared, UnitSystem::International);
        calculation.computeAll(facility);
        benchmark::DoNotOptimize(calculation.totals(facility));
    }
    state.counters["rooms"] = kRooms;
    state.counters["file_kib"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_OpenComputeTotals)->Unit(benchmark::kMillisecond);

void BM_EditOneRoom(benchmark::State& state) {
    Facility facility = decodeFacility(storeFile(), "store.kelvara", "store").value().facility;
    FacilityCalculation calculation(prepared, UnitSystem::International);
    calculation.computeAll(facility);
    size_t computed = 0;
    int step = 0;
    for (auto _ : state) {
        facility.rooms[100].record.roomTemp = -25 - (++step % 2);
        computed = calculation.recomputeAfterEdit(facility, 100).size();
        benchmark::DoNotOptimize(calculation.totals(facility));
    }
    state.counters["rooms_computed"] = static_cast<double>(computed);
}
BENCHMARK(BM_EditOneRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvara

BENCHMARK_MAIN();
