#pragma once

#include <array>
#include <string_view>

// Published SBAS path point primary records of the FAA CIFP (public domain),
// each with a CRC remainder that the rebuilt block's CRC equals: the real data
// that the findings must not call wrong. Continuations are given where the
// published file has them.
namespace realrecords {

struct TRealRecord {
  std::string_view Name;
  std::string_view Primary;
  std::string_view Continuation;  // empty when not at hand
};

inline constexpr std::array<TRealRecord, 7> Records = {{
    // LPV, glide path 4.00 degrees, TCH 30 ft.
    {"KBTV R01",
     "SUSAP KBTVK6PR01   RW01 001 0000W01A0N4427519665W07309040730+007260400N4429200680W07309226345"
     "106751568000300F40050092BEE55B413792205",
     "SUSAP KBTVK6PR01   RW01 002E      +01015+01015LPV       58044                                 "
     "                             413802205"},
    {"KBTV R15",
     "SUSAP KBTVK6PR15   RW15 001 0000W15A0N4428504280W07309571635+006420300N4427521835W07308229995"
     "106750216000511F400500644ADC20413812110",
     "SUSAP KBTVK6PR15   RW15 002E      +00931+00931LPV       72736                                 "
     "                             413821505"},
    // Route indicator Z, glide path 3.20 degrees.
    {"KBTV R33-Z",
     "SUSAP KBTVK6PR33-Z RW33 001Z0000W33A0N4427599565W07308355625+007300320N4428581985W07310097330"
     "106750368000552F40050078F37CF3413832411",
     "SUSAP KBTVK6PR33-Z RW33 002E      +01019+01019LPV       65812                                 "
     "                             413841105"},
    // Runway 16C, route Y, reference path W16B, VAL 35 m; true course 20.3
    // degrees off the runway number.
    {"KSEA R16CY",
     "SUSAP KSEAK1PR16CY RW16C001Y0000W16B0N4727497125W12218395460+010800300N4726166910W12218403600"
     "106750000000566F40035046D3A1E1134241303",
     ""},
    // Negative ellipsoidal height (-22.3 m), VAL 35 m.
    {"KBOS R04R",
     "SUSAP KBOSK6PR04R  RW04R001 0000W04A0N4221145450W07100372690-002230300N4222384380W07059566725"
     "106750056000512F400350365ED6E5393552004",
     ""},
    // LP with an advisory glide path (3.00 degrees, TCH 40 ft).
    {"PAAQ R10",
     "SCANP PAAQPAPR10   RW10 001 0000W10A0N6135419550W14906023005+008180300N6135067710W14903110925"
     "106751648000400F400000FDCE99BD050001812",
     ""},
    // LP without a glide path (0.00 degrees, TCH 0 ft), national identifier 02A.
    {"02A R08",
     "SUSAP 02A K7PR08   RW08 001 0000W08A0N3250577430W08637041540+014950000N3251157585W08635205635"
     "106751528000000F4000001D1CE6EA754871610",
     ""},
}};

}  // namespace realrecords
