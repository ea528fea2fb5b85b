#include "navdiff/ArincDiff.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "codec/FasDataBlock.h"
#include "compare/CompareEngine.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincListing.h"
#include "support/TextHelpers.h"

namespace {

// The key columns of a path point record, in the order the approaches are
// listed: airport 7-10, approach 14-19, runway 20-24, reference path 33-36.
constexpr std::array<std::size_t, 4> KeyWidths = {4, 6, 5, 4};

// A faulty record is compared by its columns up to the CRC remainder: the file
// record number and the cycle (124-132) change with every cycle.
constexpr std::size_t ComparedColumns = 123;

// A block decoded for its verdict and its rows; no block when the decoder
// refuses it.
struct TDecoded {
  std::optional<TFASDBInfo> Block;
  std::string Verdict;
};

// The 80 upper-case hex digits of a rebuilt block as its bytes, and back.
TArincDiff::TBlock BytesOfHex(std::string_view hex) {
  TArincDiff::TBlock bytes{};
  for (std::size_t i = 0; i < bytes.size() && 2 * i + 1 < hex.size(); ++i) {
    bytes[i] = static_cast<unsigned char>(HexValue(hex[2 * i]) * 16 + HexValue(hex[2 * i + 1]));
  }
  return bytes;
}

std::string HexOfBytes(const TArincDiff::TBlock& bytes) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const unsigned char b : bytes) {
    hex += Digits[b >> 4];
    hex += Digits[b & 0xFu];
  }
  return hex;
}

TDecoded Decode(const std::string& hex) {
  TDecoded d;
  try {
    d.Block.emplace(hex);
    d.Verdict = VerdictText(VerdictOf(*d.Block));
  } catch (const EFASDBError& e) {
    // The decode command would stop with this message.
    d.Verdict = e.what();
  }
  return d;
}

// The rows of the comparison of two different blocks that show a difference.
std::vector<std::string> ChangedRows(const std::string& hexA, const TDecoded& a, const std::string& hexB,
                                     const TDecoded& b) {
  std::vector<std::string> rows;
  if (a.Block && b.Block) {
    for (std::string& row : CompareBlocks(&*a.Block, &*b.Block).Rows) {
      if (row.empty()) continue;  // the DATA BLOCK separator
      const TDiffRow cells = DiffRowOf(row);
      if (cells.Result.starts_with("Diff") || (cells.Result.empty() && cells.A != cells.B)) {
        rows.push_back(std::move(row));
      }
    }
  }
  // Blocks that differ only in bits the decoder ignores, or one that it
  // refuses, still differ: their digits say so.
  if (rows.empty()) {
    rows.push_back(" " + std::string(ParamNames[RowDataBlock]) + "|" + hexA + " |" + hexB + " |Diff");
  }
  return rows;
}

}  // namespace

std::string_view DiffStatusText(TDiffStatus status) {
  switch (status) {
    case TDiffStatus::Added: return "ADDED";
    case TDiffStatus::Removed: return "REMOVED";
    case TDiffStatus::Changed: return "CHANGED";
    case TDiffStatus::Same: return "SAME";
  }
  return {};
}

TDiffRow DiffRowOf(std::string_view rowText) {
  return {Trim(ExtractCell(1, rowText)), Trim(ExtractCell(2, rowText)), Trim(ExtractCell(3, rowText)),
          Trim(ExtractCell(4, rowText))};
}

std::string DiffRowText(const TDiffRow& row) {
  std::string text = row.Name;
  for (const std::string* cell : {&row.A, &row.B, &row.Result}) {
    text += "  ";
    text += *cell;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string DiffRecordText(const std::optional<TDiffRecord>& record) {
  if (!record) return {};
  if (!record->Ok()) return record->Fault;
  return "line " + std::to_string(record->Line) + ": " + record->Verdict;
}

std::string ApproachLabel(const TApproachDiff& approach) {
  std::string label;
  for (const std::string* part : {&approach.Airport, &approach.ApproachId, &approach.Runway, &approach.PathIdent}) {
    if (part->empty()) continue;
    if (!label.empty()) label += ' ';
    label += *part;
  }
  return label;
}

std::string DuplicateNote(const TApproachDiff& approach) {
  if (!approach.Duplicate()) return {};
  const auto records = [](int count) { return std::to_string(count) + (count == 1 ? " record" : " records"); };
  return (approach.Extra ? "duplicate record: its key has " : "duplicate key: ") + records(approach.OldCount) +
         " in old, " + records(approach.NewCount) + " in new";
}

void TDiffSummary::Add(const TApproachDiff& approach) {
  if (approach.Extra) {
    ++Duplicates;
    return;
  }
  ++Approaches;
  switch (approach.Status) {
    case TDiffStatus::Added: ++Added; break;
    case TDiffStatus::Removed: ++Removed; break;
    case TDiffStatus::Changed: ++Changed; break;
    case TDiffStatus::Same: ++Same; break;
  }
  if (approach.Faulty()) ++Faulty;
}

std::string DiffSummaryText(const TDiffSummary& s) {
  std::string text = std::to_string(s.Approaches) + (s.Approaches == 1 ? " approach: " : " approaches: ");
  text += std::to_string(s.Added) + " added, " + std::to_string(s.Removed) + " removed, " + std::to_string(s.Changed) +
          " changed, " + std::to_string(s.Same) + " same";
  const char* separator = "; ";
  for (const auto& [count, what] :
       {std::pair{s.Duplicates, s.Duplicates == 1 ? " duplicate record" : " duplicate records"},
        std::pair{s.Faulty, " with a faulty record"}}) {
    if (count == 0) continue;
    text += separator;
    text += std::to_string(count);
    text += what;
    separator = ", ";
  }
  return text;
}

// ---- TArincDiff ----------------------------------------------------------------------

void TArincDiff::AddLine(TDiffFile file, std::string_view line, std::int64_t lineNumber) {
  line = WithoutByteOrderMark(line, lineNumber);
  if (ClassifyArincLine(line) != TArincLineKind::PathPoint) return;
  TArincEntry entry = ReadArincEntry(line, lineNumber);
  TKept kept;
  kept.Key.fill(' ');
  // Each field is its columns without their trailing blanks, so padding it
  // back to its width keeps keys apart exactly as the texts are.
  std::size_t at = 0;
  const std::array<const std::string*, 4> fields = {&entry.Airport, &entry.ApproachId, &entry.Runway, &entry.PathIdent};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::memcpy(kept.Key.data() + at, fields[i]->data(), std::min(fields[i]->size(), KeyWidths[i]));
    at += KeyWidths[i];
  }
  kept.Line = lineNumber;
  if (entry.Ok()) {
    kept.Block = BytesOfHex(entry.BlockHex);
  } else {
    kept.Fault = static_cast<std::uint32_t>(FFaults.size());
    FFaults.push_back({std::move(entry.Fault), std::string(TrimTrailingBlanks(line.substr(0, ComparedColumns)))});
  }
  Kept(file).push_back(kept);
}

std::int64_t TArincDiff::Read(TDiffFile file, std::istream& in) {
  return ScanArincLines(
      in, [this, file](std::string_view line, std::int64_t lineNumber) { AddLine(file, line, lineNumber); });
}

std::size_t TArincDiff::RecordCount(TDiffFile file) const { return (file == TDiffFile::Old ? FOld : FNew).size(); }

std::vector<std::size_t> TArincDiff::Sorted(const std::vector<TKept>& kept) {
  std::vector<std::size_t> order(kept.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable: the records of one key stay in file order.
  std::stable_sort(order.begin(), order.end(), [&kept](std::size_t a, std::size_t b) {
    return std::memcmp(kept[a].Key.data(), kept[b].Key.data(), KeyLength) < 0;
  });
  return order;
}

TApproachDiff TArincDiff::Pair(const TKept* older, const TKept* newer) const {
  TApproachDiff d;
  const TKey& key = (older != nullptr ? older : newer)->Key;
  const std::array<std::string*, 4> fields = {&d.Airport, &d.ApproachId, &d.Runway, &d.PathIdent};
  std::size_t at = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    *fields[i] = TrimTrailingBlanks(std::string_view(key.data() + at, KeyWidths[i]));
    at += KeyWidths[i];
  }

  TDecoded decodedOld;
  TDecoded decodedNew;
  const auto side = [this](const TKept& kept, TDecoded& decoded) {
    TDiffRecord r;
    r.Line = kept.Line;
    if (kept.Fault != NoFault) {
      r.Fault = FFaults[kept.Fault].Message;
      r.Verdict = r.Fault;
    } else {
      r.BlockHex = HexOfBytes(kept.Block);
      decoded = Decode(r.BlockHex);
      r.Verdict = decoded.Verdict;
    }
    return r;
  };
  if (older != nullptr) d.Old = side(*older, decodedOld);

  if (older == nullptr || newer == nullptr) {
    d.Status = older == nullptr ? TDiffStatus::Added : TDiffStatus::Removed;
  } else if (older->Fault != NoFault || newer->Fault != NoFault) {
    d.Status = older->Fault != NoFault && newer->Fault != NoFault &&
                       FFaults[older->Fault].Record == FFaults[newer->Fault].Record
                   ? TDiffStatus::Same
                   : TDiffStatus::Changed;
  } else if (older->Block == newer->Block) {
    d.Status = TDiffStatus::Same;
  } else {
    d.Status = TDiffStatus::Changed;
  }

  if (newer != nullptr) {
    if (d.Status == TDiffStatus::Same && newer->Fault == NoFault) {
      // The same digits decode the same: no second decoding.
      d.New = *d.Old;
      d.New->Line = newer->Line;
    } else {
      d.New = side(*newer, decodedNew);
    }
  }
  if (d.Status == TDiffStatus::Changed && d.Old->Ok() && d.New->Ok()) {
    d.Rows = ChangedRows(d.Old->BlockHex, decodedOld, d.New->BlockHex, decodedNew);
  }
  return d;
}

TDiffSummary TArincDiff::Walk(const std::function<void(const TApproachDiff& approach)>& onApproach) const {
  const std::vector<std::size_t> olds = Sorted(FOld);
  const std::vector<std::size_t> news = Sorted(FNew);
  const auto keyOf = [](const std::vector<TKept>& kept, const std::vector<std::size_t>& order, std::size_t i) {
    return kept[order[i]].Key.data();
  };
  TDiffSummary summary;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < olds.size() || j < news.size()) {
    // The next key of either file, and how many records each file has of it.
    int order = 0;
    if (i == olds.size()) {
      order = 1;
    } else if (j == news.size()) {
      order = -1;
    } else {
      order = std::memcmp(keyOf(FOld, olds, i), keyOf(FNew, news, j), KeyLength);
    }
    std::size_t oldEnd = i;
    std::size_t newEnd = j;
    if (order <= 0) {
      while (oldEnd < olds.size() && std::memcmp(keyOf(FOld, olds, oldEnd), keyOf(FOld, olds, i), KeyLength) == 0) {
        ++oldEnd;
      }
    }
    if (order >= 0) {
      while (newEnd < news.size() && std::memcmp(keyOf(FNew, news, newEnd), keyOf(FNew, news, j), KeyLength) == 0) {
        ++newEnd;
      }
    }
    const std::size_t oldCount = oldEnd - i;
    const std::size_t newCount = newEnd - j;
    // The records paired with one of the other file, or the first of a key
    // that only one file has: each an approach. The others are extra.
    const std::size_t approaches = std::max<std::size_t>(std::min(oldCount, newCount), 1);
    for (std::size_t k = 0; k < std::max(oldCount, newCount); ++k) {
      TApproachDiff d = Pair(k < oldCount ? &FOld[olds[i + k]] : nullptr, k < newCount ? &FNew[news[j + k]] : nullptr);
      d.OldCount = static_cast<int>(oldCount);
      d.NewCount = static_cast<int>(newCount);
      d.Extra = k >= approaches;
      summary.Add(d);
      onApproach(d);
    }
    i = oldEnd;
    j = newEnd;
  }
  return summary;
}
