// A sailor's own rating certificate read as a polar: the fixture is the
// certificate of an invented 9.45 m cruiser-racer in the layout sailors get.

#include "polars/rating_certificate.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "polars/polar_validity.h"
#include "rating_certificate_fixture.h"

namespace corvane {
namespace {

using nlohmann::json;

// Rereads the fixture on every call, so each case starts from the file's own text.
std::string FixtureText() { return testing::RatingCertificateText(); }

// Parsed so that a case can change one member and pass the result back as text through dump().
json Fixture() { return json::parse(FixtureText()); }

TEST(RatingCertificateTest, ReadsTheCertificate) {
  const TPolarImport read = ReadRatingCertificate(FixtureText());
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Error.empty());
  // A complete certificate is read without any repairs.
  EXPECT_TRUE(read.Repairs.empty());
  const TPolars& p = read.Polars;
  // Wind speeds 0 and 50 bound the seven certificate wind speeds as columns 0 and 8; angles 0 and
  // 180 are the beat and run rows around the eight fixed angles.
  EXPECT_EQ(p.WindVelocity, (std::vector<double>{0, 6, 8, 10, 12, 14, 16, 20, 50}));
  EXPECT_EQ(p.WindAngles, (std::vector<double>{0, 52, 60, 75, 90, 110, 120, 135, 150, 180}));
  // 10 kts: beat 4.72 kts VMG at 41.2°, run 5.84 kts VMG at 151.6°.
  EXPECT_DOUBLE_EQ(p.BeatAngles[3], 41.2);
  // Row 0 holds boat speed, not VMG: 4.72 / cos 41.2° = 4.72 / 0.7524 ≈ 6.2731 kts.
  EXPECT_NEAR(p.Velocity[3][0], 6.273135, 1e-6);
  EXPECT_DOUBLE_EQ(p.GybeAngles[3], 151.6);
  // The run works the same way: 5.84 / |cos 151.6°| = 5.84 / 0.8797 ≈ 6.6390 kts.
  EXPECT_NEAR(p.Velocity[3][9], 6.639015, 1e-6);
  // 20 kts, run at 174.8°: 9.12 / |cos 174.8°|.
  EXPECT_NEAR(p.Velocity[7][9], 9.157689, 1e-6);
  // The fixed angles come through as they are.
  EXPECT_DOUBLE_EQ(p.Velocity[1][1], 5.38);  // 52° at 6 kts
  EXPECT_DOUBLE_EQ(p.Velocity[4][4], 7.77);  // 90° at 12 kts
  EXPECT_DOUBLE_EQ(p.Velocity[7][8], 9.21);  // 150° at 20 kts
  // Tack times of 3900 kg with 560 kg of crew.
  EXPECT_NEAR(p.TackTime[1], 6.733459, 1e-6);
  // Tack times fall as the wind rises, from 6.733 at 6 kts through 6.384 at 10 to 5.509 at 20.
  EXPECT_NEAR(p.TackTime[3], 6.383669, 1e-6);
  EXPECT_NEAR(p.TackTime[7], 5.509193, 1e-6);
  // The bounding columns stay empty, as in every table.
  for (std::size_t c : {std::size_t{0}, std::size_t{8}}) {
    EXPECT_EQ(p.BeatAngles[c], 0);
    EXPECT_EQ(p.TackTime[c], 0);
    EXPECT_EQ(p.Velocity[c], std::vector<double>(10, 0));
  }
  // The imported table passes all three routing checks of polar_validity.
  EXPECT_TRUE(GetValidBeat(p));
  EXPECT_TRUE(GetValidRun(p));
  EXPECT_TRUE(GetValidReach(p));
}

// Newer certificates add wind speeds of 4 and 24 knots and may list the
// angles in another order: the table takes what it needs by value, and a
// value under a wind speed it does not use is not looked at.
TEST(RatingCertificateTest, ExtraWindSpeedsAndAnglesAreSkipped) {
  json certificate = Fixture();
  json& vpp = certificate["vpp"];
  // Every list except angles gains a leading and a trailing entry: speeds get 4 and 24, and every
  // row gets null and 9.5. As a run angle, 9.5 would break the run-angle bound, so a successful
  // read shows that values under 4 and 24 kts are never read.
  for (auto& [key, value] : vpp.items()) {
    if (!value.is_array() || key == "angles") continue;
    value.insert(value.begin(), key == "speeds" ? json(4) : json(nullptr));
    value.push_back(key == "speeds" ? json(24) : json(9.5));
  }
  // Reversed order plus an unused 165; its row is supplied so that only the order and the extra
  // angle differ.
  vpp["angles"] = {150, 135, 120, 110, 90, 75, 60, 52, 165};
  vpp["165"] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const TPolarImport wide = ReadRatingCertificate(certificate.dump());
  ASSERT_TRUE(wide.Ok) << wide.Error;
  const TPolarImport plain = ReadRatingCertificate(FixtureText());
  // Equal tables show that rows are matched to angles and wind speeds by value, not by position.
  EXPECT_EQ(wide.Polars.Velocity, plain.Polars.Velocity);
  EXPECT_EQ(wide.Polars.BeatAngles, plain.Polars.BeatAngles);
  EXPECT_EQ(wide.Polars.GybeAngles, plain.Polars.GybeAngles);
  EXPECT_EQ(wide.Polars.TackTime, plain.Polars.TackTime);
}

TEST(RatingCertificateTest, FaultsNameTheMember) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    std::string error;
  };
  // Each message names the member by its dotted path. A list entry is named by its index, or by
  // the wind speed at that index (2 is 10 kts, 1 is 8, 3 is 12, 6 is 20). The lacking cases show
  // that the seven wind speeds and eight angles are required by value, and every row must hold as
  // many values as vpp.speeds.
  const std::vector<Case> cases{
      {"no displacement", [](json& j) { j["boat"]["sizes"].erase("displacement"); },
       "boat.sizes.displacement is missing"},
      {"null crew", [](json& j) { j["boat"]["sizes"]["crew"] = nullptr; }, "boat.sizes.crew is missing"},
      {"no boat", [](json& j) { j.erase("boat"); }, "boat is missing"},
      {"sizes a list",
       [](json& j) {
         j["boat"]["sizes"] = {1, 2};
       },
       "boat.sizes is not an object"},
      {"displacement a text", [](json& j) { j["boat"]["sizes"]["displacement"] = "4 t"; },
       "boat.sizes.displacement is not a number"},
      {"weightless", [](json& j) { j["boat"]["sizes"]["displacement"] = 0; },
       "boat.sizes.displacement is 0, a displacement lies above 0 kg"},
      {"negative crew", [](json& j) { j["boat"]["sizes"]["crew"] = -75.5; },
       "boat.sizes.crew is -75.5, a crew weighs 0 kg or more"},
      {"no vpp", [](json& j) { j.erase("vpp"); }, "vpp is missing"},
      {"no speeds", [](json& j) { j["vpp"].erase("speeds"); }, "vpp.speeds is missing"},
      {"a wind speed lacking", [](json& j) { j["vpp"]["speeds"] = {6, 8, 10, 12, 15, 16, 20}; },
       "vpp.speeds lacks 14 kts"},
      {"a wind speed not a number", [](json& j) { j["vpp"]["speeds"][2] = "10 kts"; }, "vpp.speeds[2] is not a number"},
      {"no angles", [](json& j) { j["vpp"].erase("angles"); }, "vpp.angles is missing"},
      {"an angle lacking", [](json& j) { j["vpp"]["angles"] = {52, 60, 90, 110, 120, 135, 150}; },
       "vpp.angles lacks 75"},
      {"an angle's row missing", [](json& j) { j["vpp"].erase("90"); }, "vpp.90 is missing"},
      {"a short row", [](json& j) { j["vpp"]["90"].erase(6); }, "vpp.90 has 6 values, vpp.speeds has 7"},
      {"beat VMG missing", [](json& j) { j["vpp"]["beat_vmg"] = nullptr; }, "vpp.beat_vmg is missing"},
      {"run angles not a list", [](json& j) { j["vpp"]["run_angle"] = 150; }, "vpp.run_angle is not a list"},
      {"beat angle beyond the beam", [](json& j) { j["vpp"]["beat_angle"][2] = 95; },
       "vpp.beat_angle at 10 kts is 95, a beat angle lies above 0 and below 90 degrees"},
      {"run angle before the beam", [](json& j) { j["vpp"]["run_angle"][0] = 80; },
       "vpp.run_angle at 6 kts is 80, a run angle lies above 90 and at most 180 degrees"},
      {"a speed not a number", [](json& j) { j["vpp"]["52"][6] = "fast"; }, "vpp.52 at 20 kts is not a number"},
      {"a negative VMG", [](json& j) { j["vpp"]["run_vmg"][1] = -1; },
       "vpp.run_vmg at 8 kts is -1, a speed lies between 0 and 100 kts"},
      {"a speed too high", [](json& j) { j["vpp"]["135"][3] = 250; },
       "vpp.135 at 12 kts is 250, a speed lies between 0 and 100 kts"},
      {"not an object",
       [](json& j) {
         // Replaces the whole document with a list, so the top-level type check is what rejects
         // it.
         j = json::array({1, 2});
       },
       "the certificate is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json certificate = Fixture();
    c.spoil(certificate);
    // dump() turns the spoiled object back into text, so each case goes through the same parse as
    // a file would.
    const TPolarImport read = ReadRatingCertificate(certificate.dump());
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Error, c.error);
    // A rejected certificate leaves nothing of itself in the table.
    EXPECT_EQ(read.Polars.BeatAngles, std::vector<double>(9, 0));
    EXPECT_EQ(read.Polars.Velocity[3], std::vector<double>(10, 0));
  }
}

// Text that fails to parse gets the prefix followed by the parser's own message, compared in full.
TEST(RatingCertificateTest, TextThatIsNoCertificate) {
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases{
      {"cut short", "{ \"vpp\": ",
       "the certificate is not valid JSON: parse error at line 1, column 10: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {"number overflow", "{ \"vpp\": [1e999] }", "the certificate is not valid JSON: number overflow parsing '1e999'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPolarImport read = ReadRatingCertificate(c.text);
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Error, c.error);
  }
}

// A beat VMG at an angle close to the beam is a boat speed no boat sails.
TEST(RatingCertificateTest, ABeatSpeedBeyondAPolarsRangeIsRejected) {
  json certificate = Fixture();
  // cos 89.9° is about 0.00175, so the 6 kts VMG divides out near 1959 kts, far over the 100 kts
  // limit, even though 89.9 is itself a valid beat angle below 90.
  certificate["vpp"]["beat_angle"][0] = 89.9;
  const TPolarImport read = ReadRatingCertificate(certificate.dump());
  EXPECT_FALSE(read.Ok);
  // rfind at position 0 tests only the start, leaving the decimals after 1959. free; the tail is
  // checked separately.
  EXPECT_EQ(read.Error.rfind("the beat speed at 6 kts (vpp.beat_vmg / cos vpp.beat_angle) is 1959.", 0), 0u)
      << read.Error;
  EXPECT_NE(read.Error.find(", above the 100 kts a polar may hold"), std::string::npos) << read.Error;
}

}  // namespace
}  // namespace corvane
