#pragma once

#include <string>
#include <string_view>

// The program's version information, read by value name. On Linux the program
// file carries no version resource, so the values are the ones built in from
// the CMake project.
class TVersionInfo {
 public:
  TVersionInfo();

  // Index 1..8: CompanyName, FileDescription, FileVersion, InternalName,
  // LegalCopyRight, OriginalFileName, ProductName, ProductVersion; any other
  // index gives "".
  std::string Value(int index) const;
};

// The program information list: the values every front end shows or writes.
struct TPrgInfo {
  std::string PName;   // PNAME: product name
  std::string Ver;     // VER: file version text
  std::string Crgt;    // CRGT: copyright text without a leading "Copyright "
  std::string OfName;  // OFNAME: recorded file name
  std::string Desc;    // DESC: file description, also the window title

  // The value of a key of the list (PNAME, VER, CRGT, OFNAME, DESC; any letter
  // case); "" for other keys.
  std::string Value(std::string_view key) const;
};

// Fills the list from the version information: every value trimmed, and a
// copyright text that begins with exactly "Copyright " loses those ten characters.
TPrgInfo ReadPrgInfo(const TVersionInfo& info);
