#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "findings/FasFindings.h"

// The findings of a block as the command line writes them: JSON objects
// {"severity", "code", "rows", "message"} and lines of text.

// The findings as a JSON array of objects, texts in UTF-8.
nlohmann::ordered_json FindingsJson(const std::vector<TFinding>& findings);
// The same array appended to Out as FindingsJson(findings).dump() writes it,
// without building it: for the lines of a batch.
void AppendFindingsJson(std::string& out, const std::vector<TFinding>& findings);

// The findings section of decode and compare, single-byte text: a heading line
// "<Title>: 1 warning" (or ": none") and one indented FindingLine per finding.
// When Other (the other block's findings) is given, a finding whose code it
// lacks ends in " [<OnlyMark>]", so that what one block has and the other has
// not stands out.
std::string FindingsSection(std::string_view title, const std::vector<TFinding>& findings,
                            const std::vector<TFinding>* other = nullptr, std::string_view onlyMark = {});
