// The help viewer under the name its class table gives as the declaring
// header, by which generated code includes it.
#pragma once

#include <helpview.hpp>
