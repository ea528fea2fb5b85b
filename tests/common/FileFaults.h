#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#ifdef _WIN32
// The file functions alone: windows.h would bring winuser.h, whose macros
// (DrawText, ...) rename the members of the classes the tests derive from.
#include <windef.h>
// windef.h first: the others need its types.
#include <fileapi.h>
#include <handleapi.h>
#include <stringapiset.h>
#else
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif
#endif

#include "store/SafeFile.h"

// Faults of the file system for the tests of saving.

// The C library's words for a file that is not there, which every command
// of the program passes on, on Windows as on Linux.
inline std::string MissingFileReason() { return "No such file or directory"; }

// Makes every atomic write fail while it lives: by default before its first
// byte, or as Hook decides (called with the bytes written so far).
class TSaveFault {
 public:
  explicit TSaveFault(std::function<bool(std::size_t written)> hook = [](std::size_t) { return false; }) {
    SetSaveFaultHook(std::move(hook));
  }
  ~TSaveFault() { SetSaveFaultHook({}); }
  TSaveFault(const TSaveFault&) = delete;
  TSaveFault& operator=(const TSaveFault&) = delete;
};

// Makes a file or a folder unwritable while it lives: a file then stands in
// for one that another program holds open, a folder for one where no file can
// be created. Root, who runs the tests in CI, ignores permission bits, so for
// root the path is made immutable; for anyone else its write bits go. On
// Windows a file is held open as another program holds it (others may read
// it, but neither write, replace nor delete it); a folder cannot be locked
// short of an access list, which Wine does not enforce, so IsSet is false.
class TImmutablePath {
 public:
  explicit TImmutablePath(std::string path) : FPath(std::move(path)) { FSet = SetFlag(true); }
  ~TImmutablePath() {
    if (FSet) SetFlag(false);
  }
  TImmutablePath(const TImmutablePath&) = delete;
  TImmutablePath& operator=(const TImmutablePath&) = delete;

  // False when the file system cannot do it (the test should then be skipped).
  bool IsSet() const { return FSet; }

 private:
#ifdef _WIN32
  bool SetFlag(bool on) {
    if (!on) return CloseHandle(FHandle) != 0;
    const int n = MultiByteToWideChar(CP_UTF8, 0, FPath.data(), static_cast<int>(FPath.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, FPath.data(), static_cast<int>(FPath.size()), wide.data(), n);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    FHandle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    return FHandle != INVALID_HANDLE_VALUE;
  }

  HANDLE FHandle = INVALID_HANDLE_VALUE;
#else
  bool SetFlag(bool on) {
    if (::geteuid() != 0) {
      struct stat st {};
      if (on) {
        if (::stat(FPath.c_str(), &st) != 0) return false;
        FMode = st.st_mode & 07777;
        return ::chmod(FPath.c_str(), FMode & ~0222u) == 0;
      }
      return ::chmod(FPath.c_str(), FMode) == 0;
    }
#ifdef __linux__
    const int fd = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
#else
    return false;
#endif
  }

  mode_t FMode = 0;
#endif
  std::string FPath;
  bool FSet = false;
};
