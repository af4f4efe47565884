// The VPP against the rating body's own predictions for a fixed sample of
// 200 measured boats (ORC certificates, dimensions and performance only):
// the median of ours / certificate per quantity and wind speed.
//
// Where the calibration goal (a median within 0.97 .. 1.03) is met the case
// asserts the goal; where it is not yet met the case asserts a bound no
// worse than the median measured on this sample when the bound was set, so
// that the model cannot drift further off without the test saying so.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tools/datagen/polars/certificate_compare.h"
#include "tools/datagen/polars/certificate_design.h"
#include "tools/datagen/polars/certificate_table.h"

namespace corvane::vpp {
namespace {

// Indices into kCertificateWinds: 6, 12 and 20 knots (the others take the
// same time again and add little).
constexpr std::array<std::size_t, 3> kWinds{0, 3, 6};

class CertificateCalibrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(CORVANE_POLAR_DATAGEN_FIXTURES "/orc_certificates_sample.csv");
    certificates_ = ReadCertificates(in);
    for (const TCertificate& c : certificates_) ours_.push_back(PredictPerformance(c, kWinds));
  }
  static std::vector<TCertificate> certificates_;
  static std::vector<TPerformance> ours_;
};
std::vector<TCertificate> CertificateCalibrationTest::certificates_;
std::vector<TPerformance> CertificateCalibrationTest::ours_;

TEST_F(CertificateCalibrationTest, MediansOfOursOverCertificateStayWithinTheirBounds) {
  ASSERT_EQ(certificates_.size(), 200u);
  struct Case {
    const char* Name;
    std::size_t Quantity;
    std::size_t Wind;  // index into kWinds
    double Low, High;
  };
  // Met goals: 0.97 .. 1.03. Not yet met (the model is still too fast in a
  // breeze, under spinnaker on a reach and on the run): the median measured
  // on this sample, rounded by at most 0.005, as the bound.
  constexpr double kGoalLow = 0.97;
  constexpr double kGoalHigh = 1.03;
  const Case cases[] = {
      {"beat angle", kBeatAngle, 0, kGoalLow, kGoalHigh},
      {"beat angle", kBeatAngle, 1, kGoalLow, kGoalHigh},
      {"beat angle", kBeatAngle, 2, kGoalLow, kGoalHigh},
      {"beat VMG", kBeatVmg, 0, kGoalLow, kGoalHigh},
      {"beat VMG", kBeatVmg, 1, kGoalLow, kGoalHigh},
      {"beat VMG", kBeatVmg, 2, kGoalLow, 1.045},
      {"speed at 52 degrees", kFirstFixedAngle + 0, 0, kGoalLow, kGoalHigh},
      {"speed at 52 degrees", kFirstFixedAngle + 0, 1, kGoalLow, kGoalHigh},
      {"speed at 52 degrees", kFirstFixedAngle + 0, 2, kGoalLow, 1.075},
      {"speed at 90 degrees", kFirstFixedAngle + 3, 0, kGoalLow, 1.080},
      {"speed at 90 degrees", kFirstFixedAngle + 3, 1, kGoalLow, 1.060},
      {"speed at 90 degrees", kFirstFixedAngle + 3, 2, kGoalLow, 1.095},
      {"speed at 150 degrees", kFirstFixedAngle + 7, 0, kGoalLow, kGoalHigh},
      {"speed at 150 degrees", kFirstFixedAngle + 7, 1, kGoalLow, kGoalHigh},
      {"speed at 150 degrees", kFirstFixedAngle + 7, 2, kGoalLow, 1.075},
      {"run angle", kRunAngle, 0, 0.965, kGoalHigh},
      {"run angle", kRunAngle, 1, kGoalLow, 1.044},
      {"run angle", kRunAngle, 2, kGoalLow, kGoalHigh},
      {"run VMG", kRunVmg, 0, kGoalLow, 1.065},
      {"run VMG", kRunVmg, 1, kGoalLow, 1.036},
      {"run VMG", kRunVmg, 2, kGoalLow, 1.065},
  };
  for (const Case& c : cases) {
    const std::size_t wind = kWinds[c.Wind];
    SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(kCertificateWinds[wind]) + " kn");
    const TRatioSummary s = SummariseRatios(certificates_, ours_, wind, c.Quantity);
    EXPECT_GE(s.Count, 195);
    EXPECT_GE(s.Median, c.Low);
    EXPECT_LE(s.Median, c.High);
  }
}

}  // namespace
}  // namespace corvane::vpp
