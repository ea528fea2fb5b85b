#include "cli/FindingsOutput.h"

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
