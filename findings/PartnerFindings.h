#pragma once

#include <span>
#include <vector>

#include "findings/FasFindings.h"

class TFASDBInfo;
struct TArincEntry;
struct TApproachWithoutPathPoint;

// What a FAS data block says against the rest of its navigation data: the
// airport (PA), runway (PG) and final approach leg (PF) records of the same
// file (navdata/ArincPartners). A block can be right in itself and still
// belong to another threshold, carry another glide path angle than its
// procedure, or a TCH in the other unit than its runway's; these are the
// checks a database reviewer makes by hand. docs/findings.md gives each
// check's threshold with its reason. A partner the file lacks leaves the
// checks that need it out.

// Every check AddPartnerFindings and ApproachFindingOf make, in their order.
std::span<const TFindingCheck> PartnerFindingChecks();

// Adds the findings of Block against the partners of Record (its path point
// record, which the block was rebuilt from) to Findings, the block's other
// findings, and keeps them most severe first. Nothing when Record has no
// Partners. Where the runway's true bearing is known, the course is checked
// against it, within a degree, and the loose W-COURSE-RUNWAY against the
// runway number is taken out.
void AddPartnerFindings(const TFASDBInfo& block, const TArincEntry& record, TFindingDetail detail,
                        std::vector<TFinding>& findings);

// E-PF-NO-BLOCK: the level of service of an approach says a FAS data block is
// provided, and the file has no path point record for it.
TFinding ApproachFindingOf(const TApproachWithoutPathPoint& approach);
