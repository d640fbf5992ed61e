/*
 * Encodes equally sized frames as an animated GIF with one palette shared by all of them. Write
 * samples pixels for the quantiser, builds the palette, then a table from coarse colour to palette
 * index, so each pixel costs one lookup instead of a search. The output goes to a temporary file
 * in a fixed order: screen description, loop extension, then each frame. It takes the final name
 * only after everything, closing included, has succeeded. On failure the caller gets false and a
 * message in error.
 */
#include "engine/sdk/GifEncoder.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/SafeFiles.h"

namespace engine::sdk {

namespace {

constexpr int LOOKUP_BITS = 5;  // colours are matched to the palette on a 32×32×32 grid
constexpr int LOOKUP_SIZE = 1 << (3 * LOOKUP_BITS);

// Quality 1 to 25 gives 32 colours, 26 to 50 gives 64, 51 to 75 gives 128 and above that 256. For
// 50, (200 + 99) / 100 is 2, so 6 bits. Values outside 1 to 100 are clamped.
int PaletteSize(int quality) {
  const int bits = 4 + (std::clamp(quality, 1, 100) * 4 + 99) / 100;  // 5..8
  return 1 << bits;
}

// The sampled frames' pixels as the separate channel planes the quantiser reads.
struct Planes {
  std::vector<GifByteType> r, g, b;
};

Planes Sample(const GifEncoder::Frames& frames, int every) {
  Planes planes;
  // The step is at least 1, since 0 would never end the loop. The first frame is always among
  // those sampled.
  for (size_t i = 0; i < frames.size(); i += size_t(std::max(1, every))) {
    const auto& px = frames[i]->pixels();
    for (size_t p = 0; p + 3 < px.size(); p += 4) {
      planes.r.push_back(px[p]);
      planes.g.push_back(px[p + 1]);
      planes.b.push_back(px[p + 2]);
    }
  }
  return planes;
}

std::vector<GifColorType> BuildPalette(Planes planes, int wanted) {
  // Goes in as the number of colours wanted and comes back as the number found, which can be
  // smaller.
  int size = wanted;
  std::vector<GifColorType> palette(static_cast<size_t>(wanted));
  std::vector<GifByteType> scratch(planes.r.size());
  if (GifQuantizeBuffer(unsigned(planes.r.size()), 1, &size, planes.r.data(), planes.g.data(), planes.b.data(),
                        scratch.data(), palette.data()) != GIF_OK)
    size = 0;
  // At least one entry stays even when quantising fails, so index 0 is valid for every cell.
  palette.resize(size_t(std::max(size, 1)));
  return palette;
}

// Nearest palette entry for every cell of the colour grid.
std::vector<GifByteType> BuildLookup(const std::vector<GifColorType>& palette) {
  std::vector<GifByteType> lookup(LOOKUP_SIZE);
  constexpr int shift = 8 - LOOKUP_BITS;
  for (int cell = 0; cell < LOOKUP_SIZE; ++cell) {
    // The added half step puts each channel at the middle of its cell: index 0 stands for 4 and
    // index 31 for 252.
    const int r = ((cell >> (2 * LOOKUP_BITS)) << shift) + (1 << (shift - 1));
    const int g = (((cell >> LOOKUP_BITS) & ((1 << LOOKUP_BITS) - 1)) << shift) + (1 << (shift - 1));
    const int b = ((cell & ((1 << LOOKUP_BITS) - 1)) << shift) + (1 << (shift - 1));
    // The start value is above the largest possible distance, 3 * 255 * 255 = 195075, so the first
    // entry is always taken. On a tie the lower index stays.
    int best = 0, bestDistance = 1 << 30;
    for (size_t i = 0; i < palette.size(); ++i) {
      const int dr = r - palette[i].Red, dg = g - palette[i].Green, db = b - palette[i].Blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) bestDistance = distance, best = int(i);
    }
    lookup[size_t(cell)] = GifByteType(best);
  }
  return lookup;
}

// The bit order must match BuildLookup: red on top, then green, then blue. Colour (255, 128, 0)
// gives 31, 16 and 0, so cell 31 * 1024 + 16 * 32 = 32256.
int Cell(const std::uint8_t* p) {
  constexpr int shift = 8 - LOOKUP_BITS;
  return ((p[0] >> shift) << (2 * LOOKUP_BITS)) | ((p[1] >> shift) << LOOKUP_BITS) | (p[2] >> shift);
}

bool PutLoop(GifFileType* gif, int repeat) {
  // Without the extension the animation plays once; a count of 0 in it means endless.
  if (repeat < 0) return true;
  static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // The count is stored low byte first: 300 becomes 44, 1.
  const GifByteType loop[] = {1, GifByteType(repeat & 0xff), GifByteType((repeat >> 8) & 0xff)};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The graphics control extension applies to the image after it, so it has to be written first.
// `line` is scratch space shared by the frames and must hold at least one row.
bool PutFrame(GifFileType* gif, const Image& frame, const std::vector<GifByteType>& lookup, int delayCentiseconds,
              std::vector<GifByteType>& line) {
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.DelayTime = delayCentiseconds;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&gcb, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK) return false;
  // The null colour map makes the frame use the global palette from the screen description.
  if (EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr) != GIF_OK) return false;
  const std::uint8_t* px = frame.pixels().data();
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) line[size_t(x)] = lookup[size_t(Cell(px + (size_t(y) * frame.width() + x) * 4))];
    if (EGifPutLine(gif, line.data(), frame.width()) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool GifEncoder::Write(const Frames& frames, const Options& options, const std::string& path, std::string& error) {
  if (frames.empty() || !frames.front() || frames.front()->empty()) return error = "no frames", false;
  const int width = frames.front()->width(), height = frames.front()->height();
  // One screen size, one row buffer and the pixel offsets all rely on every frame matching the
  // first.
  for (const auto& frame : frames)
    if (!frame || frame->width() != width || frame->height() != height) return error = "frames differ in size", false;

  const std::vector<GifColorType> palette = BuildPalette(Sample(frames, options.FramesPerColorSample), PaletteSize(options.Quality));
  const std::vector<GifByteType> lookup = BuildLookup(palette);
  // GifMakeMapObject accepts only powers of two, so 50 colours get a map of 64. The black padding
  // is never referenced, because the lookup was built from the unpadded palette.
  int mapSize = 2;
  while (mapSize < int(palette.size())) mapSize *= 2;
  std::vector<GifColorType> colours(palette);
  colours.resize(size_t(mapSize), GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());

  // Placed beside the target so that the rename stays within one directory, and an existing file
  // at path is kept until the new one is complete.
  const std::string temp = path + ".tmp";
  int code = 0;
  const int fd = SafeFiles::CreateFresh(temp);
  if (fd < 0) {
    GifFreeMapObject(map);
    return error = std::string("cannot create ") + temp + ": " + std::strerror(errno), false;
  }
  GifFileType* gif = EGifOpenFileHandle(fd, &code);  // owns fd once it succeeds
  if (!gif) {
    ::close(fd);
    GifFreeMapObject(map);
    return error = std::string("cannot open ") + temp + ": " + GifErrorString(code), false;
  }
  // Selects GIF89a, which the extensions need. It has to come before the screen description, which
  // writes the header.
  EGifSetGifVersion(gif, true);
  // Frame time in hundredths of a second, rounded: 30 fps gives 115 / 30 = 3 and 15 fps gives 107
  // / 15 = 7. It is never below 1.
  const int delay = std::max(1, (100 + options.FramesPerSecond / 2) / std::max(1, options.FramesPerSecond));
  std::vector<GifByteType> line(static_cast<size_t>(width));
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK && PutLoop(gif, options.Repeat);
  for (size_t i = 0; ok && i < frames.size(); ++i) ok = PutFrame(gif, *frames[i], lookup, delay, line);
  // Read before the close, which frees gif.
  if (!ok) error = GifErrorString(gif->Error);
  // The screen description made its own copy of the map, so this one can go.
  GifFreeMapObject(map);
  // Runs after a failed write too, to release gif and fd; the earlier error message is then kept.
  if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
    ok = false;
    error = GifErrorString(code);
  }
  std::error_code fsError;
  if (ok) std::filesystem::rename(temp, path, fsError);
  if (ok && fsError) error = "cannot rename " + temp + ": " + fsError.message(), ok = false;
  // The message is already composed, so reusing fsError here loses nothing.
  if (!ok) std::filesystem::remove(temp, fsError);
  return ok;
}

}  // namespace engine::sdk
