#pragma once

#include "core/records/survey_records.h"
#include "platform/host/geometry.h"

#include <optional>

// Each form opens with a record's values and answers the record as entered; nothing after Cancel.
namespace vantry {

std::optional<LineRec> lineEntryForm(const LineRec& line, std::string_view title, Point position);
std::optional<SiteRec> siteEntryForm(const SiteRec& site, std::string_view title, Point position);

} // namespace vantry
