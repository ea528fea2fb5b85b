#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Input and output of the streaming commands (check, arinc): lines read in
// chunks into one fixed buffer and results written in large pieces, so that
// memory stays flat however long the input, and a user typing at a terminal
// sees each result as soon as the line is complete.

// The standard streams as the commands expect them on every platform: on
// Windows, files and pipes pass bytes unchanged (no CR before each LF, no end
// of input at Ctrl-Z), so that the output is the same bytes as on Linux.
void PrepareStandardStreams();

// Writes the UTF-8 Text to Stream and hands it to the system; false, with
// errno set, when that failed. On Windows a console gets the text as UTF-16
// (WriteConsoleW), so that every character shows whatever the console's code
// page, which is left as it is; files and pipes get the bytes as they are, as
// on Linux.
bool WriteText(std::FILE* stream, std::string_view text);

// Called when a write has failed: when it failed because the program reading
// its output through a pipe has gone (`quillon-cli check FILE | head -1`),
// the program ends at once, quietly, with exit code 2. On Linux SIGPIPE has
// ended it already; on Windows the write fails, and this ends it the same
// way.
void EndIfPipeClosed();

// The command-line arguments as UTF-8. On Windows they are taken from the
// UTF-16 command line, so that any file name arrives whole, whatever the
// system's code page; elsewhere they are Argv as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Output collected in a buffer and written in large pieces; the first write
// that fails is remembered, so that a command can say its output was lost.
// The other commands write their whole output through one as well.
class TOutBuffer {
 public:
  explicit TOutBuffer(std::FILE* file);
  ~TOutBuffer() { Flush(); }
  TOutBuffer(const TOutBuffer&) = delete;
  TOutBuffer& operator=(const TOutBuffer&) = delete;

  std::string& Text() { return FText; }
  // Ends the line being written; writes the buffer out once it is large.
  void LineDone();
  // Hands the buffered text to the stream and the stream to the system.
  void Flush();
  // The errno of the first failed write, 0 when none failed.
  int Error() const { return FError; }

 private:
  static constexpr std::size_t Chunk = 32 * 1024;

  void Fail();

  std::FILE* FFile;
  std::string FText;
  int FError = 0;
};

// Lines of one input, read in chunks into a fixed buffer. A line ends at LF,
// CR LF or a lone CR. The input's first bytes decide how it is read: a UTF-8
// byte-order mark is skipped; after a UTF-16 one (little- or big-endian, as
// Windows PowerShell 5.1 writes text files) the text is read as UTF-16 and
// handed on as UTF-8; anything else is read as the bytes it is. A line of up to MaxLine bytes, its line end not
// counted, is read; a longer one is not kept: its length is counted and it is reported as too long, so that no input
// makes memory grow.
class TLineReader {
 public:
  static constexpr std::size_t MaxLine = 64 * 1024;

  // Output is flushed each time the reader is about to wait for more input,
  // so that a user typing lines sees each result at once.
  TLineReader(std::FILE* file, TOutBuffer& output) : FFile(file), FOutput(output) {}

  // The next line without its line end, or false at the end of the input (or
  // on a read error, see Error). TooLong is set, and Line is empty, when the
  // line is longer than MaxLine; Length is its length in bytes.
  bool Next(std::string_view& line, bool& tooLong, std::size_t& length);

  // The errno of a failed read, 0 when none.
  int Error() const { return FError; }
  // For the last line returned as too long: its first byte other than a blank
  // or a tab, -1 when it has none, so that a caller can still tell a blank or
  // a comment line from one with content.
  int TooLongLead() const { return FTooLongLead; }

 private:
  // The longest line and one byte of its line end. A line that ends at a CR is
  // complete there; a LF right after it, read now or later, is skipped.
  static constexpr std::size_t Capacity = MaxLine + 1;

  enum class TEncoding { Unknown, Bytes, Utf16Le, Utf16Be };

  // The next bytes of the input into Buf, at most Size: their count, 0 at
  // the end, -1 on an error.
  long Fill(char* buf, std::size_t size);
  long FillUtf16(char* buf, std::size_t size);

  std::FILE* FFile;
  TOutBuffer& FOutput;
  char FBuf[Capacity];
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  bool FAfterCr = false;  // the last line ended at a CR: a LF next is its second half
  bool FEof = false;
  int FError = 0;
  int FTooLongLead = -1;
  TEncoding FEncoding = TEncoding::Unknown;
  // UTF-16 input: bytes read but not yet decoded (an odd byte), a high
  // surrogate waiting for its partner, and decoded text not yet handed out.
  std::string FRaw;
  std::u16string FHigh;
  std::string FDecoded;
  std::size_t FDecodedPos = 0;
};
