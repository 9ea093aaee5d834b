#pragma once

#include "core/records/survey_records.h"
#include "platform/gui/forms/form.h"

namespace vantry {

enum class Side { Left, Right, Both };

/// The reference itself, then its copies at every multiple of the spacing (which must be above 0)
/// until the width is covered: at most 100 records. Their numbers go on from `linesBefore`.
std::vector<LineRec> generateLines(const LineRec& reference, double spacing, double width,
                                   Side side, int linesBefore);

int lineGenerator(const FormItem& menuItem);

} // namespace vantry
