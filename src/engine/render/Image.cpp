/*
 * Stores RGBA8 pixels and moves them to and from PNG files through libpng. Pixel access converts
 * between 0..1 floats and bytes; outside the image, reads give transparent black and writes do
 * nothing. libpng reports errors by longjmp, so both PNG methods declare their buffers before
 * setjmp and destroy the libpng structs on each way out. A save touches the target only by the
 * final rename, and a load replaces this image only once the whole PNG is decoded.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Rounds to the nearest byte instead of truncating: 0.5 gives 127.5, stored as 128. Clamping first
// keeps out-of-range colours from wrapping.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(math::Clamp01(v) * 255.f)); }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

// A negative side becomes 0, which leaves an empty image. The size_t cast comes before the
// multiplications so that they cannot overflow int.
Image::Image(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(size_t(_width) * _height * 4) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  // Rows are packed without padding, four bytes per pixel: in an image 4 wide, pixel (1, 2) starts
  // at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::FlipVertically() {
  const size_t row = size_t(_width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Stops at the middle, or the swaps would undo themselves: of 5 rows, 0 and 4 trade places, then
  // 1 and 3, and row 2 stays.
  for (int y = 0; y < _height / 2; ++y) {
    std::uint8_t* a = &_pixels[size_t(y) * row];
    std::uint8_t* b = &_pixels[size_t(_height - 1 - y) * row];
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
}

bool Image::SavePng(const std::string& path) const {
  if (empty()) {
    Log::Error("Image: nothing to write to " + path);
    return false;
  }
  const std::string tmp = path + ".tmp";
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(tmp.c_str(), "wb"));
    if (!file) {
      Log::Error("Image: cannot write " + path);
      return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
      png_destroy_write_struct(&png, &info);
      Log::Error("Image: libpng could not start for " + path);
      return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
      rows[size_t(y)] = const_cast<png_bytep>(&_pixels[size_t(y) * _width * 4]);
    // An error in the libpng calls below returns here with a non-zero value. The file is closed
    // before it is removed, as Windows does not delete a file that is open this way.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      file.reset();
      std::remove(tmp.c_str());
      Log::Error("Image: failed writing " + path);
      return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(_width), png_uint_32(_height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes can still fail to be written, on a full disk for example; catching that here
    // keeps a truncated file from replacing a good one.
    if (std::fflush(file.get()) != 0) {
      file.reset();
      std::remove(tmp.c_str());
      Log::Error("Image: failed writing " + path);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    Log::Error("Image: cannot write " + path + ": " + ec.message());
    return false;
  }
  return true;
}

bool Image::LoadPng(const std::string& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    Log::Error("Image: cannot read " + path);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    Log::Error("Image: libpng could not start for " + path);
    return false;
  }
  // Declared ahead of setjmp so that a jump back leaves them in scope, to be destroyed by the
  // normal return.
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    Log::Error("Image: not a readable PNG: " + path);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  // These conversions bring each colour type to 8-bit RGB plus alpha; they must be set before
  // png_read_update_info, which applies them to the row size checked below.
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Images with neither an alpha channel nor a transparency chunk get an opaque fourth byte.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row size proves that the conversions gave exactly 4 bytes per pixel, so the row pointers
  // below cannot overrun the buffer.
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != size_t(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    Log::Error("Image: unsupported PNG: " + path);
    return false;
  }
  pixels.resize(size_t(w) * h * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &pixels[size_t(y) * w * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  _width = int(w);
  _height = int(h);
  _pixels = std::move(pixels);
  return true;
}

}  // namespace engine
