#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading and writing whole files. A file is never written in place: the new
// content goes to a temporary file in the same folder, which replaces the
// target only once it is complete, so a failed write leaves the old file as
// it was. Paths are UTF-8; on Linux a path is the name's bytes as given, so
// that a name that is not valid UTF-8 is opened and written under exactly
// that name.

// A file that cannot be read or written. The message names the file and the
// system's reason: "Cannot create file \"/x/y.txt\". Permission denied".
class EFileError : public std::runtime_error {
 public:
  // What could not be done with the file.
  enum class TAction { Open, Create };

  // Only a message: Path and Reason are empty.
  using std::runtime_error::runtime_error;
  // "Cannot open file \"<path>\". <reason>" or "Cannot create file ...".
  EFileError(TAction action, const std::string& path, const std::string& reason);

  TAction Action() const { return FAction; }
  const std::string& Path() const { return FPath; }      // as given
  const std::string& Reason() const { return FReason; }  // "Permission denied", "It is a folder."

 private:
  TAction FAction = TAction::Open;
  std::string FPath;
  std::string FReason;
};

// Writes Data to Path atomically. Throws EFileError on any failure; the
// target is then unchanged. A replaced file keeps its permissions; one this
// user may not write is refused; through a symbolic link the file it points
// to is replaced and the link stays.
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

// Path opened for reading as a C stream, for readers that take one; the
// caller closes it. Throws EFileError as LoadFile does (a folder is refused).
std::FILE* OpenFileForReading(const std::string& path);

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
