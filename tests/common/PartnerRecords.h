#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArincRecords.h"
#include "common/RealRecords.h"

// The airport (PA), approach (PF) and runway (PG) records of two airports of
// the FAA CIFP (public domain) whose path point records RealRecords.h holds,
// for the tests of the checks against them: KBOS with the legs of RNAV (GPS)
// RWY 04R, KSEA without approach legs.
namespace partnerrecords {

inline constexpr std::string_view KbosAirport =
    "SUSAP KBOSK6ABOS     0     100YHN42214660W071002300W015000019         1800018000C    MNAR    GENERAL EDWARD "
    "LAWRENCE LOGAN 388731711";
// The legs of R04R: an approach transition (route type A), then the final
// approach route: IF, FAF (column 39 "1": its level of service follows in the
// file), a step-down fix, the missed approach point RW04R at 69 ft with a
// vertical angle of 3.00 degrees, the missed approach.
inline constexpr std::array<std::string_view, 11> KbosLegs = {
    "SUSAP KBOSK6FR04R  AGOSHI 010GOSHIK6PC0E  A    IF                                   06000     18000210         "
    "     A-JS   392442004",
    "SUSAP KBOSK6FR04R  AGOSHI 020WINNIK6PC0EE B 010TF                                 + 04000                      "
    "     A JS   392452004",
    "SUSAP KBOSK6FR04R  R      010WINNIK6PC0E  I    IF                                 + 04000     18000            "
    "     A JS   392462001",
    "SUSAP KBOSK6FR04R  R      011NABBOK6PC0E    010TF                                 + 03000                      "
    "     A JS   392472004",
    "SUSAP KBOSK6FR04R  R      020MILTTK6PC1E  F 010TF                                 + 01700                 RW04R "
    "K6PGA JS   392482004",
    "SUSAP KBOSK6FR04R  R      021IRSEWK6PC0E S  031TF                                 V 0070000706        -300     "
    "     A JS   392502004",
    "SUSAP KBOSK6FR04R  R      030RW04RK6PG0GY M 031TF                                   00069             -300     "
    "     A JS   392512004",
    "SUSAP KBOSK6FR04R  R      040         0  M     CA                     0347        + 00218                      "
    "     A JS   392521711",
    "SUSAP KBOSK6FR04R  R      050OMVOZK6PC0E    010DF                                                              "
    "     A JS   392531705",
    "SUSAP KBOSK6FR04R  R      060WAXENK6PC0EY   010TF                                 + 03000                      "
    "     A JS   392542106",
    "SUSAP KBOSK6FR04R  R      070WAXENK6PC0EE  L   HM                     20900040    + 03000                      "
    "     A JS   392552106",
};
// Runway 04R: 10006 ft, 35.0 degrees magnetic, threshold displaced 1155 ft,
// TCH 51 ft of the ILS glide slope (indicator I).
inline constexpr std::string_view KbosRunway =
    "SUSAP KBOSK6GRW04R   0100060350 N42211455W071003727         -0022300018115551150IIBOS3                          "
    "           398102004";

// The level of service of R04R that follows its FAF in the file, which is not
// at hand: MADE UP in the FAA's form from the FAF's key (LPV, LNAV/VNAV and
// LNAV authorized).
inline constexpr std::string_view KbosService =
    "SUSAP KBOSK6FR04R  R      020MILTTK6PC2WALPV       ALNAV/VNAV ALNAV                                          "
    "         JS   392492004";
// A continuation of the KBOS path point record, which is not at hand either:
// MADE UP from KBTV's, the LTP/FTP orthometric height 5.7 m (18 ft is 5.5 m).
inline constexpr std::string_view KbosContinuation =
    "SUSAP KBOSK6PR04R  RW04R002E      +00057+00057LPV       81466                                                   "
    "           393562004";

inline constexpr std::string_view KseaAirport =
    "SUSAP KSEAK1ASEA     0     119YHN47265960W122184240E016000432         1800018000C    MNAR    SEATTLE-TACOMA INTL "
    "          125721807";
inline constexpr std::string_view KseaRunway =
    "SUSAP KSEAK1GRW16C   0094261640 N47274972W122183954         +0107900429000055150IISZI3                          "
    "           134121810";

// The path point records of RealRecords.h.
inline constexpr std::string_view KbosPathPoint = realrecords::Records[4].Primary;
inline constexpr std::string_view KseaPathPoint = realrecords::Records[3].Primary;

// The KBOS lines in the order of the file: airport, approach legs with the
// level of service after the FAF, runway, path point record and continuation.
inline std::vector<std::string> KbosLines() {
  std::vector<std::string> lines = {std::string(KbosAirport)};
  for (std::size_t i = 0; i < KbosLegs.size(); ++i) {
    lines.emplace_back(KbosLegs[i]);
    if (i == 4) lines.emplace_back(KbosService);
  }
  lines.emplace_back(KbosRunway);
  lines.emplace_back(KbosPathPoint);
  lines.emplace_back(KbosContinuation);
  return lines;
}

inline std::vector<std::string> KseaLines() {
  return {std::string(KseaAirport), std::string(KseaRunway), std::string(KseaPathPoint)};
}

// Lines joined into a file, LF after each.
inline std::string FileOf(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\n";
  return file;
}

// The line of Lines that starts with Prefix, with Text written over it from
// Column (1-based) on; the others as they are.
inline std::vector<std::string> EditedLine(std::vector<std::string> lines, std::string_view prefix, std::size_t column,
                                           std::string_view text) {
  for (std::string& line : lines) {
    if (line.starts_with(prefix)) line = arincrecords::Edited(line, column, text);
  }
  return lines;
}

}  // namespace partnerrecords
