/*
 * Implements the two page targets: a printer target that cancels the spooled job on abort, and a
 * PDF target whose QPdfWriter writes into an in-memory buffer that is saved to the file in one
 * call when the job finishes.
 */
#include "print/page_target.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "core/file_tools.h"
#include <QPageSize>

namespace corvane {

void TPrinterPageTarget::Abort(QPainter& painter) {
  printer_.abort();
  if (painter.isActive()) painter.end();
}

namespace {

// Opens the buffer before the writer is built on it; members initialise in declaration order, so
// buffer_ already exists when writer_ takes it.
QBuffer* Opened(QBuffer& buffer) {
  buffer.open(QIODevice::WriteOnly);
  return &buffer;
}

}  // namespace

TPdfPageTarget::TPdfPageTarget(const QString& fileName, int resolution)
    : fileName_(fileName), buffer_(&bytes_), writer_(Opened(buffer_)) {
  writer_.setPageSize(QPageSize(QPageSize::A4));
  writer_.setResolution(resolution);
  writer_.setCreator(QStringLiteral("Corvane Analyzer"));
}

bool TPdfPageTarget::CanStart() const { return TFileTools().WhyNotWritable(fileName_.toStdString()).empty(); }

void TPdfPageTarget::Finish() {
  const std::string file = fileName_.toStdString();
  std::error_code error;
  if (!TFileTools().SaveFile(file, std::string(bytes_.constData(), static_cast<std::size_t>(bytes_.size())), error)) {
    throw std::runtime_error(file + ": cannot be written: " + error.message());
  }
}

void TPdfPageTarget::Abort(QPainter& painter) {
  if (painter.isActive()) painter.end();
  bytes_.clear();
}

}  // namespace corvane
