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

// The records of KBTV (Burlington) of the FAA CIFP (public domain) whose path
// point records RealRecords.h holds: the airport, the terminal waypoints that
// are final approach and step-down fixes of RNAV (GPS) RWY 01, 15 and 33-Z, the
// final approach legs of those three (with their levels of service), and the
// runway records of both ends of both runways: RW01 displaced 225 ft, RW19
// 500 ft, RW33 500 ft.
inline constexpr std::string_view KbtvAirport =
    "SUSAP KBTVK6ABTV     0     083YHN44281904W073091179W015000335         1800018000C    MNAR    PATRICK LEAHY BURLI"
    "NGTON INTL 412312310";
inline constexpr std::array<std::string_view, 6> KbtvWaypoints = {
    "SUSAP KBTVK6CCESAL K60    W     N44230754W073080426                       W0136     NAR           CESAL         "
    "           412322504",
    "SUSAP KBTVK6CEHIKO K60    C     N44212566W072580032                       W0136     NAR           EHIKO         "
    "           412352605",
    "SUSAP KBTVK6CFOVES K60    C     N44321266W073152483                       W0135     NAR           FOVES         "
    "           412382605",
    "SUSAP KBTVK6CJIDSO K60    C     N44230980W073004771                       W0136     NAR           JIDSO         "
    "           412442605",
    "SUSAP KBTVK6CJUNEL K60    W     N44301276W073121043                       W0136     NAR           JUNEL         "
    "           412462504",
    "SUSAP KBTVK6COBRIE K60    W     N44254344W073083702                       W0136     NAR           OBRIE         "
    "           412512601",
};
// The final approach route of each approach from its intermediate fix (R01,
// R15) or the fix before its final approach fix (R33-Z) to the first missed
// approach leg; the level of service follows each final approach fix.
inline constexpr std::array<std::string_view, 18> KbtvLegs = {
    "SUSAP KBTVK6FR01   R      010FOBUXK6PC0E  I    IF                                 + 04800     18000             "
    "    A JS   413152205",
    "SUSAP KBTVK6FR01   R      020CESALK6PC1E  F 010TF                                 + 02400                       "
    "    A JS   413162205",
    "SUSAP KBTVK6FR01   R      020CESALK6PC2WALPV       N          ALNAV                                             "
    "      JS   413172205",
    "SUSAP KBTVK6FR01   R      021OBRIEK6PC0E S  031TF                                 V 0128001283        -400      "
    "    A JS   413182601",
    "SUSAP KBTVK6FR01   R      030RW01 K6PG0GY M 031TF                                   00363             -400      "
    "    A JS   413192205",
    "SUSAP KBTVK6FR01   R      040         0  M     CA                     0064        + 00900                       "
    "    A JS   413202205",
    "SUSAP KBTVK6FR15   R      010STAEVK6PC0E  I    IF                                 + 03200     18000             "
    "    A JS   413281505",
    "SUSAP KBTVK6FR15   R      020FOVESK6PC1E  F 010TF                                 + 02000                       "
    "    A JS   413292110",
    "SUSAP KBTVK6FR15   R      020FOVESK6PC2WALPV       ALNAV/VNAV ALNAV                                             "
    "      JS   413301505",
    "SUSAP KBTVK6FR15   R      021JUNELK6PC0E S  031TF                                 V 0102001025        -300      "
    "    A JS   413312110",
    "SUSAP KBTVK6FR15   R      030RW15 K6PG0GY M 031TF                                   00357             -300      "
    "    A JS   413322110",
    "SUSAP KBTVK6FR15   R      040         0  M     CA                     1458        + 01000                       "
    "    A JS   413331505",
    "SUSAP KBTVK6FR33-Z R      012HONIBK6PC0E    010TF                                 + 04700                       "
    "    A JS   413582601",
    "SUSAP KBTVK6FR33-Z R      020EHIKOK6PC1E  F 010TF                                 + 03800                       "
    "    A JS   413592110",
    "SUSAP KBTVK6FR33-Z R      020EHIKOK6PC2WALPV       ALNAV/VNAV ALNAV                                             "
    "      JS   413601310",
    "SUSAP KBTVK6FR33-Z R      021JIDSOK6PC0E S  031TF                                 V 0290002900        -320      "
    "    A JS   413612601",
    "SUSAP KBTVK6FR33-Z R      030RW33 K6PG0GY M 031TF                                   00389             -320      "
    "    A JS   413622411",
    "SUSAP KBTVK6FR33-Z R      040         0  M     CA                     3260        + 00584                       "
    "    A JS   413632211",
};
inline constexpr std::array<std::string_view, 4> KbtvRunways = {
    "SUSAP KBTVK6GRW01    0041120060 N44275197W073090407         +0072600333022530075R                               "
    "           413732205",
    "SUSAP KBTVK6GRW15    0083191460 N44285043W073095716         +0064200306000051150IIBTV1                          "
    "           413741808",
    "SUSAP KBTVK6GRW19    0041121860 N44282504W073091104         +0071500329050042075V                               "
    "           413751808",
    "SUSAP KBTVK6GRW33    0083193260 N44275996W073083556         +0073000334050055150IIVOE1                          "
    "           413761808",
};
// An en-route waypoint record (EA) of the same file: the missed approach holding fix of ILS RWY 15.
inline constexpr std::string_view WinlaEnroute =
    "SUSAEAENRT   WINLA K60    C   L N44173158W073120666                       W0135     NAR           WINLA         "
    "           537522605";

// The KBTV lines in the order of the file: airport, waypoints, approach legs,
// runways, then the path point records with their continuations.
inline std::vector<std::string> KbtvLines() {
  std::vector<std::string> lines = {std::string(KbtvAirport)};
  for (const std::string_view w : KbtvWaypoints) lines.emplace_back(w);
  for (const std::string_view l : KbtvLegs) lines.emplace_back(l);
  for (const std::string_view r : KbtvRunways) lines.emplace_back(r);
  for (std::size_t i = 0; i < 3; ++i) {
    lines.emplace_back(realrecords::Records[i].Primary);
    lines.emplace_back(realrecords::Records[i].Continuation);
  }
  return lines;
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
