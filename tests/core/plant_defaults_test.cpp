// The plant inputs at their defaults change no figure of today: every project computes
// exactly as a record-only project always has.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "calc/calculate_loads.h"
#include "project/kelvara_format.h"
#include "random_projects.h"

namespace kelvara {
namespace {

// FNV-1a over every text, each closed by a zero byte: a stable fingerprint of many texts.
class Fingerprint {
  public:
    void add(const std::string& text) {
        for (unsigned char c : text)
            mix(c);
        mix(0);
    }
    uint64_t value() const { return hash_; }

  private:
    void mix(unsigned char c) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    uint64_t hash_ = 14695981039346656037ull;
};

// The 66 texts of the print table for 300 seeded random projects, as the calculation gave
// them before the plant existed.
constexpr uint64_t kRecordOnlyPrintTexts = 0x19cc66212c3d4133ull;

uint64_t printTextsOf(const std::function<Result<LoadResults>(const test::RandomProject&)>& calculate) {
    test::RandomProjects projects(2718);
    Fingerprint texts;
    for (int n = 0; n < 300; ++n) {
        const test::RandomProject p = projects.next();
        auto results = calculate(p);
        EXPECT_TRUE(results.ok()) << results.error();
        if (!results.ok()) return 0;
        for (const PrintField& field : printFields(results.value()))
            texts.add(field.name + "=" + field.text);
        texts.add(trimmedText(p.record.customerInfo));
        texts.add(trimmedText(p.record.projectInfo));
    }
    return texts.value();
}

TEST(PlantDefaults, SeededRandomProjectsPrintTheSameTexts) {
    EXPECT_EQ(kRecordOnlyPrintTexts, printTextsOf([](const test::RandomProject& p) {
                  return CalculateLoads(p.record, p.derived, p.units);
              }));
    EXPECT_EQ(kRecordOnlyPrintTexts, printTextsOf([](const test::RandomProject& p) {
                  return CalculateLoads(p.record, p.derived, p.units, ProjectExtras{});
              }));
    // Through a .kelvara file whose "extras" is empty, as an older file or another program
    // writes it: the same texts again.
    EXPECT_EQ(kRecordOnlyPrintTexts, printTextsOf([](const test::RandomProject& p) -> Result<LoadResults> {
                  std::string text = encodeKelvara(p.record, ProjectExtras{});
                  const size_t extras = text.find("\"extras\"");
                  EXPECT_NE(extras, std::string::npos);
                  text = text.substr(0, extras) + "\"extras\": {}\n}\n";
                  auto read = decodeKelvara(text, "random.kelvara");
                  if (!read) return Failure{read.error()};
                  EXPECT_EQ(read.value().extras, ProjectExtras{});
                  return CalculateLoads(read.value().record, p.derived, p.units, read.value().extras);
              }));
    // Plant figures of every kind leave the two tables as they are; only doors by traffic
    // may change "From Infiltration".
    ProjectExtras plant;
    plant.runTime = 16;
    plant.fanPower = 2000;
    plant.defrostMethod = DefrostMethod::Electric;
    plant.defrostPower = 9000;
    plant.equipment[0] = {"Forklift charger", 5000, 8};
    EXPECT_EQ(kRecordOnlyPrintTexts, printTextsOf([&](const test::RandomProject& p) {
                  return CalculateLoads(p.record, p.derived, p.units, plant);
              }));
}

} // namespace
} // namespace kelvara
