#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading and writing whole files. A file is never written in place: the new
// content goes to a temporary file in the same folder, which replaces the
// target only once it is complete, so a failed write leaves the old file as
// it was. Paths are UTF-8.

// A file that cannot be read or written. The message names the file and the
// system's reason: "Cannot create file \"/x/y.txt\". Permission denied".
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes Data to Path atomically. Throws EFileError on any failure; the
// target is then unchanged.
void SaveFileAtomic(const std::string& path, std::string_view data);

// The whole content of Path. Throws EFileError when it cannot be read.
std::string LoadFile(const std::string& path);

// A file opened for reading as a stream, read in large pieces straight from
// the system, so that a file of hundreds of thousands of lines is read without
// a copy of the whole. Throws EFileError when it cannot be opened.
class TFileInStream : public std::istream {
 public:
  explicit TFileInStream(const std::string& path);
  ~TFileInStream() override;
  TFileInStream(const TFileInStream&) = delete;
  TFileInStream& operator=(const TFileInStream&) = delete;

  // Throws EFileError, naming the file and the reason, when a read failed.
  void CheckRead() const;

 private:
  class TBuffer;
  std::string FPath;
  std::unique_ptr<TBuffer> FBuffer;
};

bool FileExists(const std::string& path);
// Whether the existing file Path could be replaced now: it can be opened for
// writing without being truncated or changed. False for a file that another
// program holds or that the system protects (read-only for this user,
// immutable).
bool CanReplaceFile(const std::string& path);
// The folder part of Path with a trailing separator ("/data/x.txt" gives "/data/").
std::string FolderOf(const std::string& path);
// The file-name part of Path, without its folder.
std::string FileNameOf(const std::string& path);

// For fault tests: when set, called with the number of bytes written so far
// before each chunk; returning false makes the write fail at that point, as a
// full disk or a lost network share would.
void SetSaveFaultHook(std::function<bool(std::size_t written)> hook);
