#include "navdiff/ArincDiff.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "codec/FasDataBlock.h"
#include "compare/CompareEngine.h"
#include "findings/FasFindings.h"
#include "findings/PartnerFindings.h"
#include "navdata/Arinc424.h"
#include "navdata/ArincFileReader.h"
#include "navdata/ArincListing.h"
#include "support/TextHelpers.h"

namespace {

// The key columns of a path point record, in the order the approaches are
// listed: airport 7-10, approach 14-19, runway 20-24, reference path 33-36.
constexpr std::array<std::size_t, 4> KeyWidths = {4, 6, 5, 4};

// A faulty record is compared by its columns up to the CRC remainder: the file
// record number and the cycle (124-132) change with every cycle.
constexpr std::size_t ComparedColumns = 123;

// The reference path of an approach without its path point record: a
// record's own is letters and digits, or "?" for other bytes, so this one
// cannot be a record's and sorts before any.
constexpr char NoPathPointMark = '\x01';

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

std::string FindingChangeText(const TFindingChange& change) {
  return change.Came ? "new finding " + change.Code : "finding " + change.Code + " gone";
}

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

namespace {

// The key of an approach: airport, approach, runway and reference path, each
// its columns without their trailing blanks, so that padding it back to its
// width keeps keys apart exactly as the texts are.
std::array<char, TArincDiff::KeyLength> KeyOf(const std::array<const std::string*, 4>& fields) {
  std::array<char, TArincDiff::KeyLength> key;
  key.fill(' ');
  std::size_t at = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::memcpy(key.data() + at, fields[i]->data(), std::min(fields[i]->size(), KeyWidths[i]));
    at += KeyWidths[i];
  }
  return key;
}

// The findings' codes of a block and its record, "" for none.
std::string CodesOf(const TFASDBInfo& block, const TArincEntry& record) {
  return FindingCodes(FindingsOf(block, &record, TFindingDetail::CodesOnly));
}

// Whether two records of one key give their blocks the same findings: the same
// continuation and partners, whatever their lines and cycles.
bool SameToFindings(const TDiffRecord& a, const TDiffRecord& b) {
  const auto sameContinuation = [](const std::optional<TPathPointContinuation>& x,
                                   const std::optional<TPathPointContinuation>& y) {
    if (!x || !y) return !x && !y;
    return x->ApproachType == y->ApproachType && x->FpapOrthoHeight == y->FpapOrthoHeight &&
           x->LtpOrthoHeight == y->LtpOrthoHeight;
  };
  if (!sameContinuation(a.Continuation, b.Continuation) || a.Partners.has_value() != b.Partners.has_value()) {
    return false;
  }
  return !a.Partners || WithoutLines(*a.Partners) == WithoutLines(*b.Partners);
}

// The record of one side of an approach as the findings take it.
TArincEntry EntryOf(const TApproachDiff& approach, const TDiffRecord& side) {
  TArincEntry e;
  e.Line = side.Line;
  e.Airport = approach.Airport;
  e.ApproachId = approach.ApproachId;
  e.Runway = approach.Runway;
  e.PathIdent = approach.PathIdent;
  e.BlockHex = side.BlockHex;
  e.Continuation = side.Continuation;
  e.Partners = side.Partners;
  return e;
}

// The findings of the old block whose code the new one lacks, then those of
// the new block whose code the old one lacks, with their messages.
std::vector<TFindingChange> FindingChangesOf(const TFASDBInfo& oldBlock, const TArincEntry& oldRecord,
                                             const TFASDBInfo& newBlock, const TArincEntry& newRecord) {
  const std::vector<TFinding> older = FindingsOf(oldBlock, &oldRecord);
  const std::vector<TFinding> newer = FindingsOf(newBlock, &newRecord);
  std::vector<TFindingChange> changes;
  for (const auto& [from, other, came] : {std::tuple{&older, &newer, false}, std::tuple{&newer, &older, true}}) {
    for (const TFinding& f : *from) {
      if (HasFindingCode(*other, f.Code)) continue;
      changes.push_back({std::string(f.Code), f.Message, came});
    }
  }
  return changes;
}

// "line 14", "line 14, unreadable", "missing": a partner record as a row shows it.
template <class T>
std::string PartnerCell(const std::optional<T>& facts) {
  if (!facts) return "missing";
  std::string text = "line " + std::to_string(facts->Line);
  if (facts->Unread != 0) text += ", unreadable";
  if (facts->DuplicateLine != 0) text += ", duplicate";
  return text;
}

// The rows "PARTNER PG|line 14 |missing |Diff" of the partner records whose
// facts differ between the two files, whatever their lines and cycles.
std::vector<std::string> PartnerRows(const std::optional<TPathPointPartners>& older,
                                     const std::optional<TPathPointPartners>& newer) {
  std::vector<std::string> rows;
  if (!older || !newer) return rows;
  const TPathPointPartners a = WithoutLines(*older);
  const TPathPointPartners b = WithoutLines(*newer);
  const auto row = [&rows](std::string_view name, const auto& x, const auto& y, const auto& shownX,
                           const auto& shownY) {
    if (x == y) return;
    std::string shown = PartnerCell(shownY);
    // A record in both: what changed in it.
    if (x && y) {
      const std::string fields = PartnerFieldsText(DifferingFields(*x, *y));
      if (!fields.empty()) shown += ", other " + fields;
    }
    rows.push_back(" PARTNER " + std::string(name) + "|" + PartnerCell(shownX) + " |" + shown + " |Diff");
  };
  row("PA", a.Airport, b.Airport, older->Airport, newer->Airport);
  row("PG", a.Runway, b.Runway, older->Runway, newer->Runway);
  row("PF", a.FinalLeg, b.FinalLeg, older->FinalLeg, newer->FinalLeg);
  row("PF-W", a.Service, b.Service, older->Service, newer->Service);
  return rows;
}

}  // namespace

// ---- TArincDiff ----------------------------------------------------------------------

TArincDiff::TArincDiff() = default;
TArincDiff::~TArincDiff() = default;
// Readers exist only while a file is read: a diff is moved between files.
TArincDiff::TArincDiff(TArincDiff&&) noexcept = default;
TArincDiff& TArincDiff::operator=(TArincDiff&&) noexcept = default;

TArincFileReader& TArincDiff::Reader(TDiffFile file) {
  std::unique_ptr<TArincFileReader>& reader = file == TDiffFile::Old ? FOldReader : FNewReader;
  if (!reader) {
    reader = std::make_unique<TArincFileReader>(
        true, [this, file](TArincEntry&& entry) { Keep(file, std::move(entry)); },
        [this, file](TApproachWithoutPathPoint&& approach) { Keep(file, approach); },
        [this, file](std::int64_t lineNumber, int) {
          if (OnNote) OnNote(file, lineNumber);
        });
    // A record's columns are kept only when it cannot be rebuilt, as soon as that is known.
    reader->OnRead = [this, file](const TArincEntry& entry) {
      std::deque<TRecordColumns>& pending = file == TDiffFile::Old ? FOldColumns : FNewColumns;
      while (!pending.empty() && pending.front().Line < entry.Line) pending.pop_front();
      if (pending.empty() || pending.front().Line != entry.Line) return;
      if (!entry.Ok()) FFaultColumns[{file, entry.Line}] = std::move(pending.front().Columns);
      pending.pop_front();
    };
  }
  return *reader;
}

void TArincDiff::Keep(TDiffFile file, TArincEntry&& entry) {
  std::string columns;
  if (!entry.Ok()) {
    const auto found = FFaultColumns.find({file, entry.Line});
    if (found != FFaultColumns.end()) {
      columns = std::move(found->second);
      FFaultColumns.erase(found);
    }
  }
  TKept kept;
  kept.Key = KeyOf({&entry.Airport, &entry.ApproachId, &entry.Runway, &entry.PathIdent});
  kept.Line = entry.Line;
  if (entry.Ok()) {
    kept.Block = BytesOfHex(entry.BlockHex);
  } else {
    kept.Fault = static_cast<std::uint32_t>(FFaults.size());
    FFaults.push_back({std::move(entry.Fault), std::move(columns)});
  }
  kept.Continuation = std::move(entry.Continuation);
  kept.Partners = std::move(entry.Partners);
  Kept(file).push_back(std::move(kept));
  ++(file == TDiffFile::Old ? FOldRecords : FNewRecords);
}

void TArincDiff::Keep(TDiffFile file, const TApproachWithoutPathPoint& approach) {
  const std::string mark(KeyWidths[3], NoPathPointMark);
  TKept kept;
  kept.Key = KeyOf({&approach.Airport, &approach.ApproachId, &approach.Runway, &mark});
  kept.Line = approach.Service.Line;
  kept.NoPathPoint = true;
  kept.Fault = static_cast<std::uint32_t>(FFaults.size());
  FFaults.push_back({NoPathPointText(approach) + " (" + std::string(ApproachFindingOf(approach).Code) + ")", {}});
  Kept(file).push_back(std::move(kept));
}

void TArincDiff::AddLine(TDiffFile file, std::string_view line, std::int64_t lineNumber) {
  line = WithoutByteOrderMark(line, lineNumber);
  if (ClassifyArincLine(line) == TArincLineKind::PathPoint) {
    (file == TDiffFile::Old ? FOldColumns : FNewColumns)
        .push_back({lineNumber, std::string(TrimTrailingBlanks(line.substr(0, ComparedColumns)))});
  }
  Reader(file).Line(line, lineNumber);
}

void TArincDiff::EndFile(TDiffFile file) {
  std::unique_ptr<TArincFileReader>& reader = file == TDiffFile::Old ? FOldReader : FNewReader;
  if (!reader) return;
  reader->Finish();
  reader.reset();
  (file == TDiffFile::Old ? FOldColumns : FNewColumns).clear();
}

std::int64_t TArincDiff::Read(TDiffFile file, std::istream& in) {
  const std::int64_t lines = ScanArincLines(
      in, [this, file](std::string_view line, std::int64_t lineNumber) { AddLine(file, line, lineNumber); });
  EndFile(file);
  return lines;
}

std::size_t TArincDiff::RecordCount(TDiffFile file) const { return file == TDiffFile::Old ? FOldRecords : FNewRecords; }

std::vector<std::size_t> TArincDiff::Sorted(const std::vector<TKept>& kept) {
  std::vector<std::size_t> order(kept.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable: the records of one key stay in file order.
  std::stable_sort(order.begin(), order.end(), [&kept](std::size_t a, std::size_t b) {
    return std::memcmp(kept[a].Key.data(), kept[b].Key.data(), KeyLength) < 0;
  });
  return order;
}

TDiffRecord TArincDiff::Side(const TKept& kept) const {
  TDiffRecord r;
  r.Line = kept.Line;
  r.NoPathPoint = kept.NoPathPoint;
  if (kept.Fault != NoFault) {
    r.Fault = FFaults[kept.Fault].Message;
    r.Verdict = r.Fault;
  } else {
    r.BlockHex = HexOfBytes(kept.Block);
  }
  r.Continuation = kept.Continuation;
  r.Partners = kept.Partners;
  return r;
}

TApproachDiff TArincDiff::Pair(const TKept* older, const TKept* newer) const {
  TApproachDiff d;
  // The key of the path point record, when one side is only an approach without one.
  const TKept& first = older != nullptr && (newer == nullptr || !older->NoPathPoint) ? *older : *newer;
  const std::array<std::string*, 4> fields = {&d.Airport, &d.ApproachId, &d.Runway, &d.PathIdent};
  std::size_t at = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    *fields[i] = TrimTrailingBlanks(std::string_view(first.Key.data() + at, KeyWidths[i]));
    at += KeyWidths[i];
  }
  if (first.NoPathPoint) d.PathIdent.clear();

  TDecoded decodedOld;
  TDecoded decodedNew;
  if (older != nullptr) {
    d.Old = Side(*older);
    if (d.Old->Ok()) {
      decodedOld = Decode(d.Old->BlockHex);
      d.Old->Verdict = decodedOld.Verdict;
    }
  }

  if (older == nullptr || newer == nullptr) {
    d.Status = older == nullptr ? TDiffStatus::Added : TDiffStatus::Removed;
  } else if (older->NoPathPoint != newer->NoPathPoint) {
    // A path point record that one file has and the other lacks under its level of service.
    d.Status = older->NoPathPoint ? TDiffStatus::Added : TDiffStatus::Removed;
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

  // The same digits decode the same: no second decoding.
  const bool sameBlock = older != nullptr && newer != nullptr && older->Fault == NoFault && newer->Fault == NoFault &&
                         older->Block == newer->Block;
  if (newer != nullptr) {
    d.New = Side(*newer);
    if (sameBlock) {
      d.New->Verdict = d.Old->Verdict;
    } else if (d.New->Ok()) {
      decodedNew = Decode(d.New->BlockHex);
      d.New->Verdict = decodedNew.Verdict;
    }
  }

  // The findings of both blocks, each against its own record and partners: a
  // finding that appears or disappears is a change of the approach.
  std::string codesOld;
  std::string codesNew;
  bool findingsDiffer = false;
  const std::optional<TFASDBInfo>& newBlock = sameBlock ? decodedOld.Block : decodedNew.Block;
  // The same block against the same facts has the same findings.
  if (d.Old && d.New && d.Old->Ok() && d.New->Ok() && decodedOld.Block && newBlock &&
      !(sameBlock && SameToFindings(*d.Old, *d.New))) {
    codesOld = CodesOf(*decodedOld.Block, EntryOf(d, *d.Old));
    codesNew = CodesOf(*newBlock, EntryOf(d, *d.New));
    findingsDiffer = codesOld != codesNew;
    if (findingsDiffer) d.Status = TDiffStatus::Changed;
  }

  // A partner record that is gone, new or changed: the block is checked
  // against other facts, whether or not its findings change.
  std::vector<std::string> partnerRows;
  if (d.Old && d.New && d.Old->Ok() && d.New->Ok()) partnerRows = PartnerRows(d.Old->Partners, d.New->Partners);
  if (!partnerRows.empty()) d.Status = TDiffStatus::Changed;

  if (d.Status == TDiffStatus::Changed && d.Old->Ok() && d.New->Ok()) {
    if (!sameBlock) d.Rows = ChangedRows(d.Old->BlockHex, decodedOld, d.New->BlockHex, decodedNew);
    if (findingsDiffer) {
      const auto shown = [](const std::string& codes) { return codes.empty() ? std::string("none") : codes; };
      d.Rows.push_back(" " + std::string(DiffFindingsRowName) + "|" + shown(codesOld) + " |" + shown(codesNew) +
                       " |Diff");
      d.FindingChanges = FindingChangesOf(*decodedOld.Block, EntryOf(d, *d.Old), *newBlock, EntryOf(d, *d.New));
    }
    std::move(partnerRows.begin(), partnerRows.end(), std::back_inserter(d.Rows));
  }
  return d;
}

TDiffSummary TArincDiff::Walk(const std::function<void(const TApproachDiff& approach)>& onApproach) const {
  const std::vector<std::size_t> olds = Sorted(FOld);
  const std::vector<std::size_t> news = Sorted(FNew);
  const auto keyOf = [](const std::vector<TKept>& kept, const std::vector<std::size_t>& order, std::size_t i) {
    return kept[order[i]].Key.data();
  };
  // A path point record of one file whose approach the other file has only
  // as an approach without one (its record deleted under its level of
  // service) is paired with it: one approach, REMOVED or ADDED. The first
  // record of the approach (airport and approach identifier) is paired.
  std::unordered_map<const TKept*, const TKept*> partner;
  const auto pairNoPathPoints = [&partner](const std::vector<TKept>& records, const std::vector<std::size_t>& order,
                                           const std::vector<TKept>& others) {
    std::unordered_map<std::string_view, const TKept*> lacking;
    for (const TKept& k : others) {
      if (k.NoPathPoint) lacking.emplace(std::string_view(k.Key.data(), ApproachKeyLength), &k);
    }
    if (lacking.empty()) return;
    for (const std::size_t index : order) {
      const TKept& k = records[index];
      if (k.NoPathPoint) continue;
      const auto found = lacking.find(std::string_view(k.Key.data(), ApproachKeyLength));
      if (found == lacking.end()) continue;
      partner[&k] = found->second;
      partner[found->second] = &k;
      lacking.erase(found);
    }
  };
  pairNoPathPoints(FOld, olds, FNew);
  pairNoPathPoints(FNew, news, FOld);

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
    // An approach without its path point record in both files is no change:
    // only one whose error appears or goes is told.
    const bool noPathPoint = (oldCount > 0 ? FOld[olds[i]] : FNew[news[j]]).NoPathPoint;
    if (noPathPoint && oldCount > 0 && newCount > 0) {
      i = oldEnd;
      j = newEnd;
      continue;
    }
    // The records paired with one of the other file, or the first of a key
    // that only one file has: each an approach. The others are extra.
    const std::size_t approaches = std::max<std::size_t>(std::min(oldCount, newCount), 1);
    for (std::size_t k = 0; k < std::max(oldCount, newCount); ++k) {
      const TKept* older = k < oldCount ? &FOld[olds[i + k]] : nullptr;
      const TKept* newer = k < newCount ? &FNew[news[j + k]] : nullptr;
      if (older == nullptr || newer == nullptr) {
        const TKept* alone = older != nullptr ? older : newer;
        const auto paired = partner.find(alone);
        if (paired != partner.end()) {
          // An approach without its path point record is told with the record it lost.
          if (alone->NoPathPoint) continue;
          (older != nullptr ? newer : older) = paired->second;
        }
      }
      TApproachDiff d = Pair(older, newer);
      // An approach without its path point record may be told twice when its
      // airport's records are apart in a file; it is no duplicate key.
      d.OldCount =
          noPathPoint || (older != nullptr && older->NoPathPoint) ? (d.Old ? 1 : 0) : static_cast<int>(oldCount);
      d.NewCount =
          noPathPoint || (newer != nullptr && newer->NoPathPoint) ? (d.New ? 1 : 0) : static_cast<int>(newCount);
      d.Extra = !noPathPoint && k >= approaches;
      summary.Add(d);
      onApproach(d);
    }
    i = oldEnd;
    j = newEnd;
  }
  return summary;
}
