/*
 * Creates files and dirs at paths where something else may already stand. Links are judged by
 * lstat and symlink_status, which look at the link itself and not at its target. Failures come
 * back as -1 or as a reason text, for the caller to report.
 */
#include "engine/platform/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

int SafeFiles::OpenForWriting(const std::string& path, int flags, int mode) {
  return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

int SafeFiles::CreateFresh(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      const std::string aside = path + ".stale-" + std::to_string(static_cast<long long>(std::time(nullptr)));
      if (::rename(path.c_str(), aside.c_str()) != 0) return -1;
      Log::Warning("SafeFiles: a directory stood at " + path + "; moved it to " + aside);
    } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      // ENOENT does not lead here, because an entry that has vanished in the meantime needs no
      // removal.
      return -1;
    }
  }
  // Should something reappear at the path after the removal, O_EXCL makes the open fail instead of
  // reusing it.
  return OpenForWriting(path, O_WRONLY | O_CREAT | O_EXCL);
}

std::string SafeFiles::MakeDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const auto status = std::filesystem::symlink_status(dir, ec);
  if (ec) return ec.message();
  if (std::filesystem::is_symlink(status)) return "is a link; refusing to follow it";
  if (!std::filesystem::is_directory(status)) return "is not a directory";
  return "";
}

}  // namespace engine
