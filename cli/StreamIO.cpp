#include "cli/StreamIO.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdlib>
#else
#include <unistd.h>
#endif

namespace {

// What one read of the file gives, without waiting for more once some input
// is there (fread would wait until its whole buffer is filled, which stalls
// a user typing blocks). 0 at the end of the input, -1 on an error.
long ReadSome(std::FILE* file, char* buf, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    const long n = _read(_fileno(file), buf, static_cast<unsigned>(size));
#else
    const long n = static_cast<long>(::read(fileno(file), buf, size));
#endif
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The first byte of [From, To) other than a blank or a tab, -1 when none.
int LeadOf(const char* from, const char* to) {
  for (const char* p = from; p < to; ++p) {
    if (*p != ' ' && *p != '\t') return static_cast<unsigned char>(*p);
  }
  return -1;
}

}  // namespace

// ---- Standard streams and arguments ----------------------------------------------------

#ifdef _WIN32

namespace {

UINT SavedConsoleOutputCp = 0;

void RestoreConsoleOutputCp() { SetConsoleOutputCP(SavedConsoleOutputCp); }

std::string Utf8Of(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n) - 1);
  return out;
}

}  // namespace

void PrepareStandardStreams() {
  for (std::FILE* stream : {stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // A console reads its own line ends and ends the input at Ctrl-Z; a file or
  // a pipe is read as it is.
  if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
  if (_isatty(_fileno(stdout)) || _isatty(_fileno(stderr))) {
    SavedConsoleOutputCp = GetConsoleOutputCP();
    if (SavedConsoleOutputCp != 0 && SavedConsoleOutputCp != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      std::atexit(RestoreConsoleOutputCp);
    }
  }
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  for (int i = 0; i < count; ++i) args.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

#else

void PrepareStandardStreams() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

#endif

// ---- TOutBuffer --------------------------------------------------------------------

TOutBuffer::TOutBuffer(std::FILE* file) : FFile(file) { FText.reserve(2 * Chunk); }

void TOutBuffer::LineDone() {
  FText += '\n';
  if (FText.size() >= Chunk) Flush();
}

void TOutBuffer::Flush() {
  if (!FText.empty() && std::fwrite(FText.data(), 1, FText.size(), FFile) != FText.size()) Fail();
  FText.clear();
  if (std::fflush(FFile) != 0) Fail();
}

void TOutBuffer::Fail() {
  if (FError == 0) FError = errno != 0 ? errno : EIO;
}

// ---- TLineReader -------------------------------------------------------------------

bool TLineReader::Next(std::string_view& line, bool& tooLong, std::size_t& length) {
  tooLong = false;
  std::size_t dropped = 0;  // bytes of an over-long line already thrown away
  FTooLongLead = -1;        // found only for a line that turns out too long
  for (;;) {
    if (FAfterCr && FPos < FEnd) {
      FAfterCr = false;
      if (FBuf[FPos] == '\n') ++FPos;
    }
    // Look for a line end in what is buffered: the first LF, or a CR before it.
    if (FPos < FEnd) {
      const char* from = FBuf + FPos;
      const std::size_t avail = FEnd - FPos;
      const char* lf = static_cast<const char*>(std::memchr(from, '\n', avail));
      const char* cr = static_cast<const char*>(std::memchr(from, '\r', lf != nullptr ? lf - from : avail));
      const char* end = cr != nullptr ? cr : lf;
      if (end != nullptr) {
        const std::size_t i = static_cast<std::size_t>(end - FBuf);
        const std::size_t start = FPos;
        FPos = i + 1;
        FAfterCr = *end == '\r';
        length = dropped + (i - start);
        tooLong = dropped > 0;
        if (tooLong && FTooLongLead < 0) FTooLongLead = LeadOf(FBuf + start, end);
        line = tooLong ? std::string_view() : std::string_view(FBuf + start, i - start);
        return true;
      }
    }
    if (FEof) {
      if (FPos == FEnd && dropped == 0) return false;
      length = dropped + (FEnd - FPos);
      tooLong = dropped > 0;
      if (tooLong && FTooLongLead < 0) FTooLongLead = LeadOf(FBuf + FPos, FBuf + FEnd);
      line = tooLong ? std::string_view() : std::string_view(FBuf + FPos, FEnd - FPos);
      FPos = FEnd;
      return true;
    }
    // Keep the unfinished line and read more behind it. When it fills the
    // whole buffer it is longer than MaxLine: count it and drop it, and go on
    // dropping until its line end.
    std::size_t keep = FEnd - FPos;
    if (keep == Capacity || (keep > 0 && dropped > 0)) {
      if (FTooLongLead < 0) FTooLongLead = LeadOf(FBuf + FPos, FBuf + FEnd);
      dropped += keep;
      keep = 0;
    } else if (keep > 0 && FPos > 0) {
      std::memmove(FBuf, FBuf + FPos, keep);
    }
    FPos = 0;
    FEnd = keep;
    FOutput.Flush();
    const long n = ReadSome(FFile, FBuf + FEnd, Capacity - FEnd);
    if (n > 0) {
      FEnd += static_cast<std::size_t>(n);
    } else {
      if (n < 0) FError = errno != 0 ? errno : EIO;
      FEof = true;
    }
  }
}
