#pragma once
// The rating certificate the import tests read: an invented 9.45 m
// cruiser-racer of 3900 kg with 560 kg of crew, in the layout sailors
// receive (fixtures/rating_certificate.json). The test programs that read it
// define CORVANE_POLAR_FIXTURES as the fixtures folder.

#include <fstream>
#include <sstream>
#include <string>

namespace corvane::testing {

inline std::string RatingCertificateFile() { return std::string(CORVANE_POLAR_FIXTURES) + "/rating_certificate.json"; }

inline std::string RatingCertificateText() {
  std::ifstream in(RatingCertificateFile(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace corvane::testing
