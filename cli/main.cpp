#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/StreamIO.h"

int main(int argc, char** argv) {
  PrepareStandardStreams();
  std::vector<std::string> args = Utf8Arguments(argc, argv);
  std::vector<char*> pointers;
  pointers.reserve(args.size() + 1);
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return RunCli(static_cast<int>(args.size()), pointers.data());
}
