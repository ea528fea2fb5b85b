#include "store/SafeFile.h"

#ifdef _WIN32
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace {

using TAction = EFileError::TAction;

std::function<bool(std::size_t)>& faultHook() {
  static std::function<bool(std::size_t)> hook;
  return hook;
}

[[noreturn]] void fail(TAction action, const std::string& path, const std::string& reason) {
  throw EFileError(action, path, reason);
}

// The reason given for a folder where a file was expected.
constexpr const char* FolderReason = "It is a folder.";
// Bytes handed to the system at a time while saving; the fault hook is asked
// before each.
constexpr std::size_t SaveChunk = 64 * 1024;

// Where the folder part ends: at the last separator of the platform ("\\" is
// an ordinary character of a file name on Linux).
std::size_t lastSeparator(const std::string& path) {
#ifdef _WIN32
  return path.find_last_of("/\\");
#else
  return path.rfind('/');
#endif
}

}  // namespace

EFileError::EFileError(TAction action, const std::string& path, const std::string& reason)
    : std::runtime_error(std::string(action == TAction::Open ? "Cannot open file" : "Cannot create file") + " \"" +
                         path + "\". " + reason),
      FAction(action),
      FPath(path),
      FReason(reason) {}

void SetSaveFaultHook(std::function<bool(std::size_t)> hook) { faultHook() = std::move(hook); }

#ifdef _WIN32

// ---- Windows: Qt's files, which take the UTF-8 path as UTF-16 --------------------------

namespace {

QString qPath(const std::string& path) { return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())); }

// Why Path cannot be opened for reading, in the C library's words, as
// OpenFileForReading and Linux give it ("No such file or directory"); Qt's
// text is the system's message, worded otherwise (and by Wine otherwise
// again). Qt's text when the C library opens the file after all.
std::string openReason(const std::string& path, const QString& qtReason) {
  errno = 0;
  if (std::FILE* file = _wfopen(qPath(path).toStdWString().c_str(), L"rb")) {
    std::fclose(file);
    return qtReason.toStdString();
  }
  return std::strerror(errno != 0 ? errno : EIO);
}

// Opens Path for reading, or throws EFileError in the wording of every file
// command of the program.
void openForReading(QFile& file, const std::string& path, QIODevice::OpenMode extra = {}) {
  if (QFileInfo(file).isDir()) fail(TAction::Open, path, FolderReason);
  if (!file.open(QIODevice::ReadOnly | extra)) fail(TAction::Open, path, openReason(path, file.errorString()));
}

}  // namespace

void SaveFileAtomic(const std::string& path, std::string_view data) {
  if (QFileInfo(qPath(path)).isDir()) fail(TAction::Create, path, FolderReason);
  QSaveFile file(qPath(path));
  // Replace the target by rename, never by writing into it.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) fail(TAction::Create, path, file.errorString().toStdString());
  std::size_t done = 0;
  while (done < data.size()) {
    if (faultHook() && !faultHook()(done)) {
      file.cancelWriting();
      fail(TAction::Create, path, "The write was interrupted.");
    }
    const std::size_t n = std::min(SaveChunk, data.size() - done);
    if (file.write(data.data() + done, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
      const QString reason = file.errorString();
      file.cancelWriting();
      fail(TAction::Create, path, reason.toStdString());
    }
    done += n;
  }
  if (!file.commit()) fail(TAction::Create, path, file.errorString().toStdString());
}

std::string LoadFile(const std::string& path) {
  QFile file(qPath(path));
  openForReading(file, path);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) fail(TAction::Open, path, file.errorString().toStdString());
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class TFileInStream::TBuffer final : public std::streambuf {
 public:
  explicit TBuffer(const QString& path) : FFile(path) {}

  QFile FFile;
  bool FFailed = false;

  std::string ErrorText() const { return FFile.errorString().toStdString(); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const qint64 n = FFile.read(FBuf.data(), static_cast<qint64>(FBuf.size()));
    if (n <= 0) {
      FFailed = n < 0;
      return traits_type::eof();
    }
    setg(FBuf.data(), FBuf.data(), FBuf.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::array<char, 64 * 1024> FBuf{};
};

TFileInStream::TFileInStream(const std::string& path)
    : std::istream(nullptr), FPath(path), FBuffer(std::make_unique<TBuffer>(qPath(path))) {
  // Unbuffered: the stream buffer reads the large pieces itself.
  openForReading(FBuffer->FFile, path, QIODevice::Unbuffered);
  rdbuf(FBuffer.get());
}

std::FILE* OpenFileForReading(const std::string& path) {
  if (QFileInfo(qPath(path)).isDir()) fail(TAction::Open, path, FolderReason);
  // The UTF-16 name: fopen would read the UTF-8 bytes in the system's code page.
  std::FILE* file = _wfopen(qPath(path).toStdWString().c_str(), L"rb");
  if (file == nullptr) fail(TAction::Open, path, std::strerror(errno));
  return file;
}

bool FileExists(const std::string& path) {
  const QFileInfo info(qPath(path));
  return info.exists() && !info.isDir();
}

bool CanReplaceFile(const std::string& path) {
  // Opened for appending, so neither content nor time stamp changes.
  QFile file(qPath(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  file.close();
  return true;
}

#else

// ---- POSIX: the path's bytes are the name ----------------------------------------------
//
// Qt holds file names as UTF-16 and would write a name that is not valid UTF-8
// with replacement characters, that is to another file; the system calls take
// the bytes as they are.

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// A NUL byte would end the name early and name another file.
void checkName(TAction action, const std::string& path) {
  if (path.find('\0') != std::string::npos) fail(action, path, "The file name holds a NUL character.");
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads what is there, up to Size bytes, retrying an interrupted read: the
// count, 0 at the end, -1 on an error (errno set).
ssize_t readRetrying(int fd, char* buf, std::size_t size) {
  ssize_t n = -1;
  do {
    n = ::read(fd, buf, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

// A descriptor closed when it goes.
class TFd {
 public:
  explicit TFd(int fd = -1) : FFd(fd) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;

  int Get() const { return FFd; }
  // Hands the descriptor over; this object no longer closes it.
  int Release() { return std::exchange(FFd, -1); }
  // Closes now: 0, or the errno of a failed close.
  int Close() {
    const int fd = Release();
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int FFd;
};

// Opens Path for reading, or throws EFileError in the wording of every file
// command of the program. A folder opens on Linux; it is refused here.
int openForReading(const std::string& path) {
  checkName(TAction::Open, path);
  TFd fd(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) fail(TAction::Open, path, systemReason(errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) == 0 && S_ISDIR(st.st_mode)) fail(TAction::Open, path, FolderReason);
  return fd.Release();
}

// The temporary file beside Path that SaveFileAtomic writes: "<path>.XXXXXX"
// with six random letters or digits, created new (never an existing file),
// with the permissions a new file gets (0666 less the umask).
int createTemporary(const std::string& path, std::string& tempPath) {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = path + ".";
    for (int i = 0; i < 6; ++i) tempPath += Letters[pick(random)];
    const int fd = openRetrying(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The file that saving Path replaces: the end of a chain of symbolic links,
// so that a link stays a link and its target gets the content; Path itself
// when it is no link or its target does not exist.
std::string replacedFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

void SaveFileAtomic(const std::string& path, std::string_view data) {
  checkName(TAction::Create, path);
  const std::string finalPath = replacedFile(path);
  struct stat target {};
  const bool exists = ::stat(finalPath.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) fail(TAction::Create, path, FolderReason);
  // A file this user may not write is not replaced, though its folder would
  // let the rename through.
  if (exists && ::access(finalPath.c_str(), W_OK) != 0) fail(TAction::Create, path, systemReason(errno));

  std::string tempPath;
  TFd fd(createTemporary(finalPath, tempPath));
  if (fd.Get() < 0) fail(TAction::Create, path, systemReason(errno));
  // Any failure from here on removes the temporary file; the target is untouched.
  const auto abandon = [&](const std::string& reason) {
    fd.Close();
    ::unlink(tempPath.c_str());
    fail(TAction::Create, path, reason);
  };
  // A replaced file keeps its permissions (best effort, as a new owner may not set them all).
  if (exists) (void)::fchmod(fd.Get(), target.st_mode & 07777);

  std::size_t done = 0;
  while (done < data.size()) {
    if (faultHook() && !faultHook()(done)) abandon("The write was interrupted.");
    const std::size_t n = std::min(SaveChunk, data.size() - done);
    const ssize_t written = ::write(fd.Get(), data.data() + done, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      abandon(systemReason(errno));
    }
    done += static_cast<std::size_t>(written);
  }
  // On the disk before it replaces the old file, so that a crash leaves one or the other.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) abandon(systemReason(errno));
  if (const int error = fd.Close(); error != 0) abandon(systemReason(error));
  if (::rename(tempPath.c_str(), finalPath.c_str()) != 0) abandon(systemReason(errno));
}

std::string LoadFile(const std::string& path) {
  TFd fd(openForReading(path));
  std::string content;
  std::array<char, 64 * 1024> buf{};
  for (;;) {
    const ssize_t n = readRetrying(fd.Get(), buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) fail(TAction::Open, path, systemReason(errno));
    content.append(buf.data(), static_cast<std::size_t>(n));
  }
  return content;
}

class TFileInStream::TBuffer final : public std::streambuf {
 public:
  explicit TBuffer(int fd) : FFd(fd) {}

  bool FFailed = false;

  std::string ErrorText() const { return systemReason(FError); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const ssize_t n = readRetrying(FFd.Get(), FBuf.data(), FBuf.size());
    if (n <= 0) {
      FFailed = n < 0;
      if (FFailed) FError = errno;
      return traits_type::eof();
    }
    setg(FBuf.data(), FBuf.data(), FBuf.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  TFd FFd;
  int FError = 0;
  std::array<char, 64 * 1024> FBuf{};
};

TFileInStream::TFileInStream(const std::string& path)
    : std::istream(nullptr), FPath(path), FBuffer(std::make_unique<TBuffer>(openForReading(path))) {
  rdbuf(FBuffer.get());
}

std::FILE* OpenFileForReading(const std::string& path) {
  TFd fd(openForReading(path));
  std::FILE* file = ::fdopen(fd.Get(), "rb");
  if (file == nullptr) fail(TAction::Open, path, systemReason(errno));
  fd.Release();
  return file;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool CanReplaceFile(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  // Opened for appending, so neither content nor time stamp changes.
  TFd fd(openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  return fd.Get() >= 0;
}

#endif

TFileInStream::~TFileInStream() = default;

void TFileInStream::CheckRead() const {
  if (FBuffer->FFailed) ::fail(TAction::Open, FPath, FBuffer->ErrorText());
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
