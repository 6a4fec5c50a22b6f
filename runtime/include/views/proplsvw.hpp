// The property list view under the name its class table gives as the
// declaring header, by which generated code includes it.
#pragma once

#include <proplist.hpp>
