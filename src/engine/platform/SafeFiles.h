#pragma once
#include <string>

namespace engine {

// Writing inside the data dir without being redirected: a link planted where the game writes
// (by another program, or a user tricked into it) must not turn a save into an overwrite of
// some other file.
class SafeFiles {
 public:
  // open(2) for writing with O_NOFOLLOW and O_CLOEXEC added: a link at `path` fails with ELOOP.
  static int OpenForWriting(const std::string& path, int flags, int mode = 0644);

  // A new, empty file at `path` (O_EXCL): a stale file or link there is removed first, and a
  // directory is moved aside to "<path>.stale-<unix time>" so that it cannot block every later
  // write. -1 with errno set on failure.
  static int CreateFresh(const std::string& path);

  // Creates `dir` with its parents; "" when it is a real directory, else why it cannot be used
  // (a link is refused rather than followed).
  static std::string MakeDir(const std::string& dir);
};

}  // namespace engine
