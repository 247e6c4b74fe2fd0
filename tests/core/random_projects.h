#pragma once
// Seeded random projects over every list choice and a wide range of inputs, for tests that
// must hold for any project the windows could hold.
#include <random>

#include "calc/derived_inputs.h"
#include "project/project_record.h"
#include "sample_projects.h"

namespace kelvara::test {

struct RandomProject {
    ProjectRecord record;
    DerivedInputs derived;
    UnitSystem units = UnitSystem::International;
};

class RandomProjects {
  public:
    explicit RandomProjects(unsigned seed) : random_(seed) {}

    RandomProject next() {
        RandomProject p;
        ProjectRecord& r = p.record;
        r = coldRoom();
        r.roomLayout = entry(lists::layout);
        r.wallHeight = pick(2000, 12000);
        r.wallLength = {0, pick(3000, 40000), pick(3000, 40000)};
        r.lWallLength[3] = pick(1000, r.wallLength[1]);
        r.lWallLength[4] = pick(1000, r.wallLength[2]);
        r.roomTemp = pick(-35, 15);
        r.roomHum = pick(50, 95);
        r.roomConstr = entry(lists::roomConstruction);
        r.wallOrient = entry(lists::orientation);
        for (int s = 0; s < kSurfaces; ++s) {
            r.intPos[s] = entry(lists::surfaceType(s));
            r.intTemp[s] = pick(-30, 40);
            if (s <= 4) r.glassPercent[s] = pick(0, 100);
            r.isolName[s] = fixedText("Polyurethane", kIsolNameWidth);
            r.isolCount[s] = pick(0, 3);
        }
        for (int b = 1; b <= 2; ++b) {
            r.prodName[b] = fixedText(b == 1 ? "Cherries" : "Apples", kProdNameWidth);
            r.prodWeight[b] = pick(0, 20000);
            r.refProc[b] = entry(lists::processing);
            r.prodTemp[b] = pick(-30, 40);
            r.endTemp[b] = pick(-35, 30);
            r.procTime[b] = pick(1, 2000);
            r.packMaterial[b] = entry(lists::containerMaterial);
            r.packPercent[b] = pick(0, 50);
        }
        r.roomAmb = entry(lists::atmosphere);
        r.roomOxyg = pick(1, 21);
        r.gasRate = pick(0, 500);
        r.gasTemp = pick(-10, 40);
        r.ventRate = pick(0, 20);
        r.miscDetailed = static_cast<int16_t>(pick(0, 1));
        r.miscGains = pick(0, 50);
        r.doors = entry(lists::doors);
        r.doorHeight = pick(1500, 4000);
        r.doorWidth = pick(800, 4000);
        r.openTime = pick(1, 600);
        r.sanNormOn = static_cast<int16_t>(pick(0, 1));
        r.sanNorm = pick(0, 100);
        r.people = pick(0, 20);
        r.lights = pick(0, 5000);
        r.motors = pick(0, 20000);
        r.safety = pick(0, 30);
        r.customerInfo = fixedText("Customer " + std::to_string(pick(0, 999)), kNoteWidth);
        for (int s = 0; s < kSurfaces; ++s)
            p.derived.surfaceInsulation[s] = {pick(20, 200), pick(20, 60) / 1000.0};
        p.derived.batchProduct[1] = {80, -1.5, 3.6, 1.9, 0.02, 0.1};
        p.derived.batchProduct[2] = {84, -1.1, 3.81, 1.95, 0.0205, 0.0762};
        p.derived.site = {pick(-60, 60), pick(20, 45), pick(20, 90)};
        p.units = pick(0, 1) ? UnitSystem::American : UnitSystem::International;
        return p;
    }

  private:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    int16_t entry(const std::vector<std::string>& list) {
        return static_cast<int16_t>(pick(0, int(list.size()) - 1));
    }

    std::mt19937 random_;
};

} // namespace kelvara::test
