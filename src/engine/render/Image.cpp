/*
 * Keeps RGBA8 pixels in memory and moves them to and from PNG files. SavePng and LoadPng own the
 * file handles, buffers and log lines, while WritePngRows and ReadPngRgba make the libpng calls
 * and report back through PngResult. The code relies on one tightly packed buffer, in which a
 * pixel starts at byte (y * width + x) * 4.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255. GetPixel
// divides by 255, so storing a colour it returned gives the same bytes again.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(math::Clamp01(v) * 255.f)); }

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

// libpng reports errors by longjmp. The jumps stay inside the two functions below, which hold
// nothing that throws or needs a destructor: the browser build's exceptions and setjmp cannot
// share a function, and a jump must not skip a destructor anywhere.
enum class PngResult { Ok, NoStart, Failed, Unsupported };

PngResult WritePngRows(FILE* file, png_bytep* rows, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return PngResult::NoStart;
  }
  // A libpng error in the calls below lands here with a nonzero value. png and info are not
  // reassigned between setjmp and the jump, so they still hold their values and can be destroyed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return PngResult::Failed;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return PngResult::Ok;
}

// What a read leaves behind; malloc'ed, freed by the caller whatever the result.
struct PngPixels {
  std::uint8_t* pixels = nullptr;
  png_bytep* rows = nullptr;
  png_uint_32 width = 0, height = 0;
};

PngResult ReadPngRgba(FILE* file, PngPixels* out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngResult::NoStart;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngResult::Failed;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Read before any conversion is requested, so the tests below go by the format stored in the
  // file. A 1-bit grey image 10 pixels wide without transparency is widened to 8 bits, then to
  // RGB, then gets an opaque filler byte: 40 bytes a row.
  const int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // A tRNS chunk already becomes the alpha channel above, so the filler is only for files without
  // transparency.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The final row size is known only after png_read_update_info, and rows of anything but 4 bytes
  // a pixel would not match the layout below. The side limit caps the buffer at 16384 * 16384 * 4
  // = 2^30 bytes, which fits a 32-bit size_t.
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != size_t(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngResult::Unsupported;
  }
  // Stored through out, not in locals, so the caller can still free both blocks after a jump out
  // of png_read_image.
  out->pixels = static_cast<std::uint8_t*>(std::malloc(size_t(w) * h * 4));
  out->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!out->pixels || !out->rows) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngResult::NoStart;
  }
  for (png_uint_32 y = 0; y < h; ++y) out->rows[y] = out->pixels + size_t(y) * w * 4;
  png_read_image(png, out->rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out->width = w;
  out->height = h;
  return PngResult::Ok;
}

}  // namespace

// Negative sides become 0. The sides are declared before _pixels, so they are already clamped when
// the buffer size is computed from them.
Image::Image(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(size_t(_width) * _height * 4) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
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
  // Half the height, rounded down: of 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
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
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
      rows[size_t(y)] = const_cast<png_bytep>(&_pixels[size_t(y) * _width * 4]);
    const PngResult written = WritePngRows(file.get(), rows.data(), _width, _height);
    if (written == PngResult::NoStart) {
      Log::Error("Image: libpng could not start for " + path);
      return false;
    }
    if (written != PngResult::Ok) {
      file.reset();
      std::remove(tmp.c_str());
      Log::Error("Image: failed writing " + path);
      return false;
    }
    // Forces buffered bytes out while an error can still be noticed: FileCloser ignores the result
    // of fclose, so a full disk found only there would let a truncated file replace the good one.
    // The end of this block closes the file before the rename.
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
  PngPixels read;
  const PngResult result = ReadPngRgba(file.get(), &read);
  std::vector<std::uint8_t> pixels;
  if (result == PngResult::Ok) pixels.assign(read.pixels, read.pixels + size_t(read.width) * read.height * 4);
  std::free(read.pixels);
  std::free(read.rows);
  switch (result) {
    case PngResult::Ok: break;
    case PngResult::NoStart: Log::Error("Image: libpng could not start for " + path); return false;
    case PngResult::Failed: Log::Error("Image: not a readable PNG: " + path); return false;
    case PngResult::Unsupported: Log::Error("Image: unsupported PNG: " + path); return false;
  }
  const png_uint_32 w = read.width, h = read.height;
  // Reached only after Ok, so a failed load leaves the image as it was.
  _width = int(w);
  _height = int(h);
  _pixels = std::move(pixels);
  return true;
}

}  // namespace engine
