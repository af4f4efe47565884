#pragma once
// The VPP run on a boat known only by its rating certificate: the design is
// completed from the certificate's dimensions with the catalogue's
// proportions, and its polar is read out in the certificate's quantities.

#include <cstddef>
#include <optional>
#include <span>

#include "tools/datagen/polars/certificate_table.h"
#include "tools/datagen/polars/vpp.h"

namespace corvane::vpp {

// Nothing when the certificate lacks a dimension the model needs.
std::optional<TBoatDesign> DesignFromCertificate(const TCertificate& certificate);

// The model's answer in the certificate's quantities; unknown (NaN)
// everywhere when the design cannot be built or the VPP refuses it.
TPerformance PredictPerformance(const TCertificate& certificate);
// The same at some wind speeds only (indices into kCertificateWinds); the
// others stay unknown.
TPerformance PredictPerformance(const TCertificate& certificate, std::span<const std::size_t> winds);

}  // namespace corvane::vpp
