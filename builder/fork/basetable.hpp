// The base table of the builder library's fork beyond its types: the
// project descriptor of the builder's own project, the enumerations' texts,
// the named resources (icons, bitmaps, fonts, image lists, string
// sequences), an empty view list and an empty database section.
#pragma once

#include <string>
#include <vector>

class KelTable;

namespace kel::builderfork {

void describeBase(KelTable& base);

// The top-level sections in their stored order.
const std::vector<std::string>& baseOrder();

} // namespace kel::builderfork
