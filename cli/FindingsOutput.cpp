#include "cli/FindingsOutput.h"

#include "cli/CliText.h"
#include "support/TextHelpers.h"

nlohmann::ordered_json FindingsJson(const std::vector<TFinding>& findings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TFinding& f : findings) {
    list.push_back({{"severity", std::string(SeverityText(f.Severity))},
                    {"code", std::string(f.Code)},
                    {"rows", f.RowList()},
                    {"message", Win1252ToUtf8(f.Message)}});
  }
  return list;
}

void AppendFindingsJson(std::string& out, const std::vector<TFinding>& findings) {
  out += '[';
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const TFinding& f = findings[i];
    out += i == 0 ? "{\"severity\":\"" : ",{\"severity\":\"";
    out += SeverityText(f.Severity);
    out += "\",\"code\":\"";
    out += f.Code;  // letters, digits and hyphens
    out += "\",\"rows\":[";
    bool first = true;
    for (int r = 0; r < ParamCount; ++r) {
      if (!f.HasRow(r)) continue;
      if (!first) out += ',';
      AppendDecimal(out, static_cast<std::uint64_t>(r));
      first = false;
    }
    out += "],\"message\":";
    AppendJsonWin1252(out, f.Message);
    out += '}';
  }
  out += ']';
}

std::string FindingsSection(std::string_view title, const std::vector<TFinding>& findings,
                            const std::vector<TFinding>* other, std::string_view onlyMark) {
  std::string text(title);
  text += ": ";
  text += findings.empty() ? std::string("none") : FindingCountsText(findings);
  text += '\n';
  for (const TFinding& f : findings) {
    text += "  ";
    text += FindingLine(f);
    if (other != nullptr && !HasFindingCode(*other, f.Code)) {
      text += " [";
      text += onlyMark;
      text += ']';
    }
    text += '\n';
  }
  return text;
}
