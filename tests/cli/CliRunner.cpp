#include "CliRunner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

std::filesystem::path UniqueFolder() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    const long pid = ::getpid();
#endif
    auto p = base / ("quillon-cli-test-" + std::to_string(pid) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(p)) return p;
  }
}

}  // namespace

TScratchDir::TScratchDir() : FPath(UniqueFolder()) {}

TScratchDir::~TScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

namespace {

// Names are UTF-8 in the tests; on Linux a name's bytes go through unchanged,
// on Windows they become UTF-16 (not the system's code page).
std::filesystem::path PathFromUtf8(const std::string& name) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
  return std::filesystem::path(name);
#endif
}

std::string Utf8Of(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

}  // namespace

std::string TScratchDir::PathOf(const std::string& name) const { return Utf8Of(FPath / PathFromUtf8(name)); }

std::string TScratchDir::Write(const std::string& name, std::string_view content) const {
  const std::filesystem::path path = FPath / PathFromUtf8(name);
  std::ofstream f(path, std::ios::binary);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!f) throw std::runtime_error("cannot write " + Utf8Of(path));
  return Utf8Of(path);
}

std::vector<std::string> TScratchDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath)) names.push_back(Utf8Of(entry.path().filename()));
  return names;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream f(PathFromUtf8(path), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

#ifdef _WIN32

// ---- Windows: CreateProcessW with the UTF-16 forms of the arguments ---------------

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// One argument quoted as CommandLineToArgvW reads it back: backslashes are
// doubled only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::wstring CommandLine(const std::vector<std::string>& args) {
  std::wstring line;
  AppendQuoted(line, Wide(QUILLON_CLI_PATH));
  for (const std::string& a : args) AppendQuoted(line, Wide(a));
  return line;
}

// This process's environment with Extra ("NAME=value") put in, as the block
// CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* e = block; *e != L'\0'; e += wcslen(e) + 1) entries.emplace_back(e);
    FreeEnvironmentStringsW(block);
  }
  for (const std::string& x : extra) {
    const std::wstring entry = Wide(x);
    const std::wstring name = entry.substr(0, entry.find(L'=') + 1);
    std::erase_if(entries, [&](const std::wstring& e) { return _wcsnicmp(e.c_str(), name.c_str(), name.size()) == 0; });
    entries.push_back(entry);
  }
  std::wstring out;
  for (const std::wstring& e : entries) out += e + L'\0';
  out += L'\0';
  return out;
}

HANDLE OpenInheritable(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  const HANDLE h =
      CreateFileW(Wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                  write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return h;
}

// Starts quillon-cli with the given standard handles (inherited).
PROCESS_INFORMATION Start(const std::vector<std::string>& args, const std::vector<std::string>& env, HANDLE in,
                          HANDLE out, HANDLE err) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  std::wstring line = CommandLine(args);
  std::wstring environment = EnvironmentBlock(env);
  PROCESS_INFORMATION pi{};
  // Detached: the program gets no console, only the handles given. (With
  // CREATE_NO_WINDOW each start made a console of its own, which Wine makes
  // by starting a conhost.exe from inside the new process before it is
  // running; CreateProcessW waits for that and fails when it does not
  // succeed, one more process start under the load of the parallel tests.)
  // Wine now and then fails a start with ERROR_INTERNAL_ERROR when many
  // processes start at once; the program never ran, so it is started again.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | DETACHED_PROCESS,
                       environment.data(), nullptr, &si, &pi)) {
      break;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_INTERNAL_ERROR && attempt < 5) {
      Sleep(200 * attempt);
      continue;
    }
    throw std::runtime_error(std::string("cannot start ") + QUILLON_CLI_PATH + ": Windows error " +
                             std::to_string(error));
  }
  CloseHandle(pi.hThread);
  return pi;
}

int WaitForExit(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  const bool ok = GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return ok ? static_cast<int>(code) : -1;
}

}  // namespace

const std::string FullOutput = "<a file opened for reading>";
// The C library's word for a write into a handle opened for reading (it
// gives ERROR_ACCESS_DENIED as EBADF; measured under Wine).
const std::string FullOutputReason = "Bad file descriptor";
const std::string ClosedPipe = "<a pipe without a reader>";
const int ClosedPipeExit = 2;

TCliRun RunCli(const std::vector<std::string>& args, std::string_view stdinText, const std::vector<std::string>& env,
               const std::string& stdoutPath) {
  const TScratchDir io;
  const std::string in = io.Write("stdin", stdinText);
  const std::string out = (io.Path() / "stdout").string();
  const std::string err = (io.Path() / "stderr").string();
  const HANDLE inHandle = OpenInheritable(in, false);
  HANDLE outHandle = nullptr;
  if (stdoutPath == ClosedPipe) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE reader = nullptr;
    if (!CreatePipe(&reader, &outHandle, &sa, 0)) throw std::runtime_error("cannot make a pipe");
    CloseHandle(reader);
  } else if (stdoutPath == FullOutput) {
    outHandle = OpenInheritable(io.Write("read-only", ""), false);
  } else {
    outHandle = OpenInheritable(stdoutPath.empty() ? out : stdoutPath, true);
  }
  const HANDLE errHandle = OpenInheritable(err, true);
  const PROCESS_INFORMATION pi = Start(args, env, inHandle, outHandle, errHandle);
  for (const HANDLE h : {inHandle, outHandle, errHandle}) CloseHandle(h);
  TCliRun run;
  run.Exit = WaitForExit(pi.hProcess);
  if (stdoutPath.empty()) run.Out = ReadWholeFile(out);
  run.Err = ReadWholeFile(err);
  return run;
}

struct TCliProcess::TImpl {
  HANDLE Process = nullptr;
  HANDLE ToChild = nullptr;
  HANDLE FromChild = nullptr;
  std::string Pending;  // read, not yet returned

  // Reads what the program wrote, after a short wait for it: the count, 0 when
  // nothing came, -1 at the end of its output.
  long ReadSome(char* buf, std::size_t size) const {
    DWORD available = 0;
    if (!PeekNamedPipe(FromChild, nullptr, 0, nullptr, &available, nullptr)) return -1;
    if (available == 0) {
      Sleep(20);
      return 0;
    }
    DWORD n = 0;
    if (!ReadFile(FromChild, buf, std::min<DWORD>(available, static_cast<DWORD>(size)), &n, nullptr) || n == 0)
      return -1;
    return static_cast<long>(n);
  }
};

TCliProcess::TCliProcess(const std::vector<std::string>& args) : FImpl(new TImpl) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE childIn = nullptr;
  HANDLE childOut = nullptr;
  if (!CreatePipe(&childIn, &FImpl->ToChild, &sa, 0) || !CreatePipe(&FImpl->FromChild, &childOut, &sa, 0))
    throw std::runtime_error("cannot make a pipe");
  // This side's ends stay here.
  SetHandleInformation(FImpl->ToChild, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(FImpl->FromChild, HANDLE_FLAG_INHERIT, 0);
  FImpl->Process = Start(args, {}, childIn, childOut, GetStdHandle(STD_ERROR_HANDLE)).hProcess;
  CloseHandle(childIn);
  CloseHandle(childOut);
}

TCliProcess::~TCliProcess() {
  CloseInput();
  if (FImpl->FromChild != nullptr) CloseHandle(FImpl->FromChild);
  // No exception leaves a destructor: a program that cannot be waited for is left.
  try {
    if (FImpl->Process != nullptr) Wait();
  } catch (const std::exception&) {
  }
  delete FImpl;
}

bool TCliProcess::Write(std::string_view text) {
  DWORD written = 0;
  return WriteFile(FImpl->ToChild, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

void TCliProcess::CloseInput() {
  if (FImpl->ToChild != nullptr) CloseHandle(FImpl->ToChild);
  FImpl->ToChild = nullptr;
}

int TCliProcess::Wait() {
  const int code = WaitForExit(FImpl->Process);
  FImpl->Process = nullptr;
  return code;
}

#else

// ---- POSIX: posix_spawn --------------------------------------------------------------

namespace {

// Argv and the environment as posix_spawn takes them, kept alive together.
struct TSpawnArgs {
  std::vector<std::string> ArgStore;
  std::vector<std::string> EnvStore;
  std::vector<char*> Argv;
  std::vector<char*> Envp;

  TSpawnArgs(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    ArgStore.emplace_back(QUILLON_CLI_PATH);
    ArgStore.insert(ArgStore.end(), args.begin(), args.end());
    for (std::string& a : ArgStore) Argv.push_back(a.data());
    Argv.push_back(nullptr);
    for (char** e = environ; *e != nullptr; ++e) EnvStore.emplace_back(*e);
    EnvStore.insert(EnvStore.end(), env.begin(), env.end());
    for (std::string& e : EnvStore) Envp.push_back(e.data());
    Envp.push_back(nullptr);
  }
};

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const posix_spawn_file_actions_t& actions) {
  TSpawnArgs a(args, env);
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, a.Argv[0], &actions, nullptr, a.Argv.data(), a.Envp.data()); error != 0)
    throw std::runtime_error(std::string("cannot start ") + QUILLON_CLI_PATH + ": " + std::strerror(error));
  return pid;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("cannot wait for quillon-cli: ") + std::strerror(errno));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

const std::string FullOutput = "/dev/full";
const std::string FullOutputReason = "No space left on device";
const std::string ClosedPipe = "<a pipe without a reader>";
const int ClosedPipeExit = -1;

TCliRun RunCli(const std::vector<std::string>& args, std::string_view stdinText, const std::vector<std::string>& env,
               const std::string& stdoutPath) {
  const TScratchDir io;
  const std::string in = io.Write("stdin", stdinText);
  const std::string out = stdoutPath.empty() ? (io.Path() / "stdout").string() : stdoutPath;
  const std::string err = (io.Path() / "stderr").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  int pipeEnds[2] = {-1, -1};
  if (stdoutPath == ClosedPipe) {
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    ::close(pipeEnds[0]);  // no reader
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  try {
    pid = Spawn(args, env, actions);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);

  TCliRun run;
  run.Exit = WaitForExit(pid);
  if (stdoutPath.empty()) run.Out = ReadWholeFile(out);
  run.Err = ReadWholeFile(err);
  return run;
}

struct TCliProcess::TImpl {
  pid_t Pid = 0;
  int ToChild = -1;
  int FromChild = -1;
  std::string Pending;  // read, not yet returned

  // Reads what the program wrote, after a short wait for it: the count, 0 when
  // nothing came, -1 at the end of its output.
  long ReadSome(char* buf, std::size_t size) const {
    pollfd p{FromChild, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) return 0;
    const ssize_t n = ::read(FromChild, buf, size);
    return n > 0 ? static_cast<long>(n) : -1;
  }
};

TCliProcess::TCliProcess(const std::vector<std::string>& args) : FImpl(new TImpl) {
  int toChild[2];
  int fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  FImpl->Pid = Spawn(args, {}, actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  FImpl->ToChild = toChild[1];
  FImpl->FromChild = fromChild[0];
}

TCliProcess::~TCliProcess() {
  CloseInput();
  if (FImpl->FromChild >= 0) ::close(FImpl->FromChild);
  // No exception leaves a destructor: a program that cannot be waited for is left.
  try {
    if (FImpl->Pid > 0) Wait();
  } catch (const std::exception&) {
  }
  delete FImpl;
}

bool TCliProcess::Write(std::string_view text) {
  return ::write(FImpl->ToChild, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void TCliProcess::CloseInput() {
  if (FImpl->ToChild >= 0) ::close(FImpl->ToChild);
  FImpl->ToChild = -1;
}

int TCliProcess::Wait() {
  const int code = WaitForExit(FImpl->Pid);
  FImpl->Pid = 0;
  return code;
}

#endif

std::string TCliProcess::ReadLine(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string& got = FImpl->Pending;
  while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    char buf[256];
    const long n = FImpl->ReadSome(buf, sizeof buf);
    if (n < 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  const std::size_t lf = got.find('\n');
  const std::size_t take = lf == std::string::npos ? got.size() : lf + 1;
  std::string line = got.substr(0, take);
  got.erase(0, take);
  return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size()) {
      const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      out += cp < 0x100 ? static_cast<char>(cp) : '?';
      ++i;
    } else {
      out += '?';
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}
