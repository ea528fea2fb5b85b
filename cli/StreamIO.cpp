#include "cli/StreamIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/TextHelpers.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdlib>

#include "cli/ExitCodes.h"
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

std::string Utf8Of(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n) - 1);
  return out;
}

// The console Stream writes to, or null when it goes to a file, a pipe or a
// device (GetConsoleMode answers for a console alone).
HANDLE ConsoleOf(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// UTF-16 to a console: what it shows is then independent of its code page,
// which stays as the user set it.
bool WriteToConsole(HANDLE console, std::FILE* stream, std::string_view text) {
  // A character cut at the end of one piece, per stream, for the next piece.
  static std::string pending[2];
  std::string& rest = pending[stream == stderr ? 1 : 0];
  std::string whole = rest + std::string(text);
  const std::u16string units = Utf8ToUtf16(whole, &rest);
  std::size_t done = 0;
  while (done < units.size()) {
    // Pieces of a size every console takes at once.
    const auto n = static_cast<DWORD>(std::min<std::size_t>(units.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(units.data() + done), n, &written, nullptr) ||
        written == 0) {
      errno = EIO;
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

void PrepareStandardStreams() {
  for (std::FILE* stream : {stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // A console reads its own line ends and ends the input at Ctrl-Z; a file or
  // a pipe is read as it is.
  if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
}

bool WriteText(std::FILE* stream, std::string_view text) {
  if (const HANDLE console = ConsoleOf(stream))
    return std::fflush(stream) == 0 && WriteToConsole(console, stream, text);
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
  return std::fflush(stream) == 0;
}

void EndIfPipeClosed() {
  // The C library leaves the system's error in _doserrno (and words each of
  // these as EINVAL): Windows says ERROR_NO_DATA (the pipe is being closed),
  // Wine ERROR_PIPE_NOT_CONNECTED.
  const unsigned long error = _doserrno;
  if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_BROKEN_PIPE)
    std::_Exit(ExitUnreadable);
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

bool WriteText(std::FILE* stream, std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
  return std::fflush(stream) == 0;
}

// SIGPIPE has ended the program already.
void EndIfPipeClosed() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

#endif

// ---- TOutBuffer --------------------------------------------------------------------

TOutBuffer::TOutBuffer(std::FILE* file) : FFile(file) { FText.reserve(2 * Chunk); }

void TOutBuffer::LineDone() {
  FText += '\n';
  if (FText.size() >= Chunk) Flush();
}

void TOutBuffer::Flush() {
  if (!WriteText(FFile, FText)) Fail();
  FText.clear();
}

void TOutBuffer::Fail() {
  EndIfPipeClosed();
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
    const long n = Fill(FBuf + FEnd, Capacity - FEnd);
    if (n > 0) {
      FEnd += static_cast<std::size_t>(n);
    } else {
      if (n < 0) FError = errno != 0 ? errno : EIO;
      FEof = true;
    }
  }
}

long TLineReader::Fill(char* buf, std::size_t size) {
  if (FEncoding == TEncoding::Bytes) return ReadSome(FFile, buf, size);
  if (FEncoding != TEncoding::Unknown) return FillUtf16(buf, size);
  // The first read fills an empty buffer. A byte-order mark that arrives in
  // pieces (a pipe) is read whole.
  long n = ReadSome(FFile, buf, size);
  constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
  while (n > 0 && n < 3 &&
         (Utf8Mark.starts_with(std::string_view(buf, static_cast<std::size_t>(n))) ||
          (n == 1 && (buf[0] == '\xFF' || buf[0] == '\xFE')))) {
    const long more = ReadSome(FFile, buf + n, size - static_cast<std::size_t>(n));
    if (more <= 0) break;
    n += more;
  }
  if (n <= 0) return n;
  const std::string_view head(buf, static_cast<std::size_t>(n));
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    FEncoding = head[0] == '\xFF' ? TEncoding::Utf16Le : TEncoding::Utf16Be;
    FRaw.assign(head.substr(2));
    return FillUtf16(buf, size);
  }
  FEncoding = TEncoding::Bytes;
  if (!head.starts_with(Utf8Mark)) return n;
  std::memmove(buf, buf + Utf8Mark.size(), head.size() - Utf8Mark.size());
  n -= static_cast<long>(Utf8Mark.size());
  return n > 0 ? n : ReadSome(FFile, buf, size);
}

long TLineReader::FillUtf16(char* buf, std::size_t size) {
  while (FDecodedPos == FDecoded.size()) {
    FDecoded.clear();
    FDecodedPos = 0;
    bool end = false;
    if (FRaw.size() < 2) {
      char raw[16 * 1024];
      const long n = ReadSome(FFile, raw, sizeof raw);
      if (n < 0) return n;
      end = n == 0;
      FRaw.append(raw, static_cast<std::size_t>(n));
    }
    std::u16string units = FHigh;
    const std::size_t whole = FRaw.size() & ~std::size_t{1};
    const bool little = FEncoding == TEncoding::Utf16Le;
    for (std::size_t i = 0; i < whole; i += 2) {
      const auto first = static_cast<unsigned char>(FRaw[i]);
      const auto second = static_cast<unsigned char>(FRaw[i + 1]);
      units += static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    FRaw.erase(0, whole);
    FDecoded = Utf16ToUtf8(units, end ? nullptr : &FHigh);
    if (end) {
      // A high surrogate or an odd byte at the very end is no character.
      FHigh.clear();
      if (!FRaw.empty()) FDecoded += "\xEF\xBF\xBD";
      FRaw.clear();
      if (FDecoded.empty()) return 0;
    }
  }
  const std::size_t n = std::min(size, FDecoded.size() - FDecodedPos);
  std::memcpy(buf, FDecoded.data() + FDecodedPos, n);
  FDecodedPos += n;
  return static_cast<long>(n);
}
