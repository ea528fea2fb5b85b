#pragma once

#include <string>
#include <string_view>

#include "codec/FasDataBlock.h"
#include "common/ArincRecords.h"
#include "common/BlockCases.h"
#include "navdata/Arinc424.h"
#include "support/TextHelpers.h"

// Two cycles of a small navigation data file for the tests of the cycle
// comparison (core, command line, window): every status, a duplicate key, a
// faulty record, LF against CR LF line ends.
namespace navcycles {

using namespace arincrecords;

// Record with its CRC remainder recomputed over the block it now rebuilds to,
// as a data house writes a changed record.
inline std::string Resealed(const std::string& record) {
  const TFASDBInfo block(ReadPathPoint(record).BlockHex);
  return Edited(record, 116, RemoveSpaces(block.CalcCrc()));
}

inline const std::string Header = "HDR01FAACIFP18      001P013203974022205  05-MAY-202209:21:18  U.S.A. DOT FAA";

// KBTV RWY 01 under other reference path identifiers (a key of its own each).
inline std::string KbtvPath(std::string_view path) { return Resealed(Edited(KbtvRecord, 33, path)); }

// The old cycle, LF line ends:
//   2 KBTV R01 RW01 W01A   changed in the new cycle (LTP latitude moved)
//   4 ABCD R09R-Z ... E09Z the same, under another record number and cycle
//   5 LSGC R24             removed
//   6 KBTV ... W01B        faulty in the new cycle
//   7, 8 KBTV ... W01C     one key twice; the new cycle has it once
inline std::string OldCycle() {
  return Header + "\n" +                                                                  // 1
         std::string(KbtvRecord) + "\n" +                                                 // 2
         std::string(KbtvContinuation) + "\n" +                                           // 3
         RecordOf(blockcases::Worked, {"EUR", "EF", "R09R-Z", "00001", "2205"}) + "\n" +  // 4
         RecordOf(blockcases::RealLsgc, {"EUR", "LS", "R24", "00003", "2205"}) + "\n" +   // 5
         KbtvPath("W01B") + "\n" +                                                        // 6
         KbtvPath("W01C") + "\n" +                                                        // 7
         KbtvPath("W01C") + "\n";                                                         // 8
}

// The new cycle, CR LF line ends, the last line without one:
//   2 KBTV ... W01A  LTP latitude 44 27 51.9665 N moved to 44 27 52.0125 N
//   3 ABCD ... E09Z  the same block
//   4 KBTV ... W01B  VAL 49.9 m, which no block can hold
//   5 KBTV ... W01C  the same block as old line 7
//   6 KBTV ... W01D  added
inline std::string NewCycle() {
  return Header + "\r\n" +                                                                  // 1
         Resealed(Edited(KbtvRecord, {{38, "N4427520125"}, {129, "2206"}})) + "\r\n" +      // 2
         RecordOf(blockcases::Worked, {"EUR", "EF", "R09R-Z", "00007", "2206"}) + "\r\n" +  // 3
         Edited(KbtvPath("W01B"), 113, "499") + "\r\n" +                                    // 4
         Edited(KbtvPath("W01C"), 129, "2206") + "\r\n" +                                   // 5
         KbtvPath("W01D");                                                                  // 6
}

// The fault of new line 4.
inline const std::string Val499 = "KBTV R01 (line 4): VAL 49.9 m is not a multiple of 0.2 m";

}  // namespace navcycles
