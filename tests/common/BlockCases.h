#pragma once

#include <array>
#include <string_view>

// FAS data blocks shared by the tests of every front end (window, command
// line): the worked example, real published blocks, and variants of the worked
// example that each fail in one known way, and a GBAS block with its data
// set. Every Hex is upper-case hex digits without blanks, 80 unless said
// otherwise; where a variant changes data bytes its CRC bytes are recomputed
// unless the point is a wrong CRC.
namespace blockcases {

// Provider 1 (EGNOS), airport ABCD, runway 09R, route Z, path E09Z, LTP
// 60.5 N 24.25 E, height 50.3 m, FPAP deltas +0.02 / -0.01 degree, TCH 50 ft,
// 3.00 degrees, course width 105 m, HAL 40 m, VAL 50 m, CRC 52CE1B7B.
inline constexpr std::string_view Worked =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B";
// KBTV runway 01, WAAS, designator 0, TCH in feet.
inline constexpr std::string_view RealKbtv =
    "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B";
// LSGC runway 24, EGNOS, TCH 15.00 m.
inline constexpr std::string_view RealLsgc =
    "100307130C18000001343205D810351460DAEA02BE3DA005FF5C02FE2C815E01645CC8FA1D00D43F";
// The worked example with its last CRC digit changed (supplied 52CE1B7C).
inline constexpr std::string_view CrcError =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7C";
// Operation type 1 in byte 0: re-encoded as 0, so the round trip fails while
// the CRC (computed over the re-encoded bytes) still matches.
inline constexpr std::string_view RoundTripFails =
    "110403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B";
// Airport UUAA is on the restricted list: decoded, but every row is "???" and
// the block counts as a range error.
inline constexpr std::string_view Restricted =
    "100101151549D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA650FAAE6";
// Provider 4 is not one the tool knows: the block decodes and its CRC is right,
// but every row is "???".
inline constexpr std::string_view UnknownProvider =
    "400403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FACFED557E";
// Glide path angle 90.01 degrees (bytes 29 23) is beyond the field's range.
inline constexpr std::string_view OutOfRange =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF40129236400C8FA720EDB37";
// Length offset byte FF: no length offset is provided.
inline constexpr std::string_view LengthOffsetNotProvided =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C0164FFC8FA2326B3E3";
// Byte 3 = 1B has no identifier character: the airport identifier cannot be
// re-encoded and decoding throws.
inline constexpr std::string_view BadIdentifier =
    "1004031B0149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B";
inline constexpr std::string_view BadIdentifierMessage =
    "'XX' is not a valid hex byte: the airport identifier 'A?CD' has a character with no code";

// Variants of the worked example used as block B of the differing pairs.
// Glide path angle 3.01 degrees.
inline constexpr std::string_view GlidePath301 =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012D016400C8FA78394F11";
// LTP latitude one count (0.0005 arc second) further north.
inline constexpr std::string_view LatitudePlusOneCount =
    "100403020149D0001A39300581BAF619402F680AF715803202C0E6FEF4012C016400C8FA9D1EF138";
// TCH 15.25 m (50.033 ft) instead of 50.0 ft.
inline constexpr std::string_view TchMetres =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FE31812C016400C8FA176EDFEA";
// Course width 106.00 m instead of 105.00 m.
inline constexpr std::string_view CourseWidth106 =
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016800C8FAE0142506";

// A GLS approach to the worked example's threshold: its GBAS block (76
// digits: provider 14 "GBAS only", designator 1 (GAST C), reference path data
// selector 5, path G09Z, no HAL and VAL, CRC 967BED38), its Type 4 FAS data set
// (82 digits: length 41, the block, FASVAL 10.0 m, FASLAL 40.0 m) and the
// SBAS block of the LPV approach beside it (WAAS, path W09Z, HAL 40 m, VAL 50 m).
inline constexpr std::string_view Gbas = "E00403020149D1051A39300780BAF619402F680AF715803202C0E6FEF4012C016400967BED38";
inline constexpr std::string_view GbasDataSet =
    "29E00403020149D1051A39300780BAF619402F680AF715803202C0E6FEF4012C016400967BED3864C8";
inline constexpr std::string_view GbasTwin =
    "000403020149D0001A39301780BAF619402F680AF715803202C0E6FEF4012C016400C8FA350D49D5";
// The data set with FASVAL FF: vertical guidance is not to be used.
inline constexpr std::string_view GbasDataSetNoVertical =
    "29E00403020149D1051A39300780BAF619402F680AF715803202C0E6FEF4012C016400967BED38FFC8";

// One block and what decoding it shows.
struct TBlockCase {
  std::string_view Name;
  std::string_view Hex;
  std::string_view Verdict;  // "Decoding and CRC ok", "Error decoding" or "CRC error"
  bool Withheld;             // every parameter row reads "???"
};

inline constexpr std::array<TBlockCase, 9> Blocks = {{
    {"worked example", Worked, "Decoding and CRC ok", false},
    {"real block KBTV 01", RealKbtv, "Decoding and CRC ok", false},
    {"real block LSGC 24", RealLsgc, "Decoding and CRC ok", false},
    {"supplied CRC wrong", CrcError, "CRC error", false},
    {"round trip fails", RoundTripFails, "Error decoding", false},
    {"restricted airport", Restricted, "Error decoding", true},
    {"unknown provider", UnknownProvider, "Decoding and CRC ok", true},
    {"value out of range", OutOfRange, "Error decoding", false},
    {"length offset not provided", LengthOffsetNotProvided, "Decoding and CRC ok", false},
}};

// Two blocks compared side by side, and whether every row of the comparison
// reads "Ok".
struct TPairCase {
  std::string_view Name;
  std::string_view A;
  std::string_view B;
  bool AllOk;
};

inline constexpr std::array<TPairCase, 8> Pairs = {{
    {"identical blocks", Worked, Worked, true},
    {"glide path differs (degree sign)", Worked, GlidePath301, false},
    {"LTP latitude differs", Worked, LatitudePlusOneCount, false},
    {"TCH feet against metres", Worked, TchMetres, false},
    {"course width differs", Worked, CourseWidth106, false},
    {"CRC error in block B", Worked, CrcError, false},
    {"restricted beside a normal block", Worked, Restricted, false},
    {"two different real blocks", RealKbtv, RealLsgc, false},
}};

// More GBAS blocks (76 digits) and GBAS Type 4 FAS data sets (82 digits),
// written byte by byte and their CRCs computed bit by bit
// (tests/codec/GbasBlockTest), from Gbas above: the LTP, FPAP, TCH, glide
// path, course width and length offset of Worked.
// Gbas as a data set with both limits all ones: approach status "do not use".
inline constexpr std::string_view GbasDataSetDoNotUse =
    "29E00403020149D1051A39300780BAF619402F680AF715803202C0E6FEF4012C016400967BED38FFFF";
// Gbas as a missed approach (operation type 2), designator 2 (GAST C or
// D), selector 48: the highest of each that a GBAS block carries.
inline constexpr std::string_view GbasMissedApproach =
    "E20403020149D2301A39300780BAF619402F680AF715803202C0E6FEF4012C016400D9EC0EB6";
}  // namespace blockcases
