/*
 * Encodes a QImage as PNG into a QBuffer over an in-memory QByteArray, then copies those bytes out
 * as a std::string, empty when encoding fails.
 */
#include "plots/png_bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace corvane {

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace corvane
