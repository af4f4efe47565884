#pragma once
// An image as the bytes of a PNG file, for the program's one file writer.

#include <string>

class QImage;

namespace corvane {

// The PNG encoding of `image`; empty when Qt cannot encode it.
std::string PngBytes(const QImage& image);

}  // namespace corvane
