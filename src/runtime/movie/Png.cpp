/*
 * Converts between PNG bytes and Image through libpng's simplified API, which reports errors by
 * return value and message. Both directions use tightly packed RGBA rows of width * 4 bytes.
 */
#include "runtime/movie/Png.h"

#include <png.h>

#include <cstring>
#include <string>

namespace rt {

Result<std::shared_ptr<Image>> decodePng(std::span<const uint8_t> bytes, std::size_t maxPixels) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("image is not a PNG");
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
    return fail(std::string("bad PNG: ") + img.message);
  // Beginning the read parses the header, so the size is known before pixels are allocated. libpng
  // holds read state from here on, so the early returns must free it.
  if (img.width == 0 || img.height == 0 || img.width > kMaxImageSide || img.height > kMaxImageSide) {
    png_image_free(&img);
    return fail("PNG size " + std::to_string(img.width) + "x" + std::to_string(img.height) + " out of range");
  }
  // Both sides are at most 8192 here, so the product is at most 67108864 and cannot overflow.
  if (std::size_t(img.width) * img.height > maxPixels) {
    png_image_free(&img);
    return fail("images exceed the pixel budget of a movie");
  }
  img.format = PNG_FORMAT_RGBA;
  auto out = std::make_shared<Image>();
  out->width = int(img.width);
  out->height = int(img.height);
  out->rgba.resize(std::size_t(img.width) * img.height * 4);
  if (!png_image_finish_read(&img, nullptr, out->rgba.data(), 0, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    return fail("bad PNG data: " + why);
  }
  return out;
}

std::vector<uint8_t> encodePng(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return {};
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(image.width);
  img.height = png_uint_32(image.height);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no output buffer this call just computes the size; the second call writes the data and
  // updates size to the bytes used.
  if (!png_image_write_get_memory_size(img, size, 0, image.rgba.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace rt
