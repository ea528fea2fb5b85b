#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Runs the built quillon-cli as a child process, the way a user or a script
// does, and collects what it wrote and how it ended.

struct TCliRun {
  int Exit = -1;  // exit code; -1 when the program ended by a signal
  std::string Out;
  std::string Err;
};

// Runs quillon-cli with Args, Stdin as its standard input, and Env
// ("NAME=value") added to the environment. With a StdoutPath standard output
// goes to that file instead of into Out; FullOutput and ClosedPipe stand for
// the outputs below.
TCliRun RunCli(const std::vector<std::string>& args, std::string_view stdinText = {},
               const std::vector<std::string>& env = {}, const std::string& stdoutPath = {});

// An output that refuses every write, and the reason the program then gives:
// a full device on Linux; on Windows, which has none, a file opened for
// reading only.
extern const std::string FullOutput;
extern const std::string FullOutputReason;
// A pipe whose reading end is closed, as after `quillon-cli check FILE | head
// -1`, and how the program then ends: by SIGPIPE on Linux (-1), with exit
// code 2 on Windows.
extern const std::string ClosedPipe;
extern const int ClosedPipeExit;

// quillon-cli started with pipes to its standard input and from its standard
// output, for the tests of what it answers while its input is still open.
class TCliProcess {
 public:
  explicit TCliProcess(const std::vector<std::string>& args);
  ~TCliProcess();
  TCliProcess(const TCliProcess&) = delete;
  TCliProcess& operator=(const TCliProcess&) = delete;

  // Writes Text to the program's input; false when it could not.
  bool Write(std::string_view text);
  // What the program wrote up to its next LF, waiting at most TimeoutMs
  // milliseconds; what came until then when no LF came.
  std::string ReadLine(int timeoutMs);
  // Ends the program's input.
  void CloseInput();
  // Waits for the program to end: its exit code, -1 when it did not exit.
  int Wait();

 private:
  struct TImpl;
  TImpl* FImpl;
};

// The lines of Text, split at LF (a final LF does not start another line).
std::vector<std::string> SplitLines(std::string_view text);

// UTF-8 text whose characters are all below U+0100 as single bytes (the
// program's Windows-1252 texts use no character above that), so that columns
// can be cut by character position. Other characters become "?".
std::string Utf8ToLatin1(std::string_view text);

// A fresh folder, removed again when the object goes.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The full path of the file Name (UTF-8) in the folder, as UTF-8.
  std::string PathOf(const std::string& name) const;
  // Writes Content to the file Name in the folder; returns its full path.
  std::string Write(const std::string& name, std::string_view content) const;
  // The names in the folder, as UTF-8 (unsorted).
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path FPath;
};

std::string ReadWholeFile(const std::string& path);
