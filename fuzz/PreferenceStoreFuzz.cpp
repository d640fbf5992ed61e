// Loading the preference store from an arbitrary file and saving it again: never crashes, a file
// that loads saves, the saved file loads back to the same store, and saving never blows the
// text up (each input byte costs at most a six-byte escape).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::filesystem::path& WorkDir() {
  static std::filesystem::path dir;
  return dir;
}

void WriteInput(const std::string& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  WorkDir() = std::filesystem::path(shm) / ("hf-prefs-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(WorkDir());
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(WorkDir(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = (WorkDir() / "prefs.json").string();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(WorkDir(), ec)) std::filesystem::remove_all(entry, ec);
  WriteInput(file, data, size);

  engine::PreferenceStore store(file);
  if (!std::filesystem::exists(file)) return 0;  // set aside: nothing loaded, nothing to compare
  store.SetInt("fuzz.int", 1);
  store.SetString("fuzz.text", std::string(reinterpret_cast<const char*>(data), size > 32 ? 32 : size));
  Check(store.Save());
  Check(std::filesystem::file_size(file) <= 6 * size + 256);

  engine::PreferenceStore again(file);
  Check(std::filesystem::exists(file));
  Check(again.Serialize() == store.Serialize());
  Check(again.GetInt("fuzz.int") == 1);
  return 0;
}
