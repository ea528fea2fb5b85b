#include "cli/StreamIO.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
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
