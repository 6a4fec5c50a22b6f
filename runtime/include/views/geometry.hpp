// The size record of one dimension of a view (its minimum, desired and
// maximum size), and the record that adds the dimension's current size.
// Views keep one of each per direction and lay themselves out from them.
#pragma once

struct KelGeometry {
    KelGeometry() = default;
    // Minimum, maximum, desired: not the order of the fields.
    KelGeometry(long minimum, long maximum, long desired) : fMinimum(minimum), fDesired(desired), fMaximum(maximum)
    {
    }

    long fMinimum { 0 };
    long fDesired { 0 };
    long fMaximum { 0 };
};
static_assert(sizeof(KelGeometry) == 12, "three signed 32-bit sizes");

struct KelCurrentGeometry : KelGeometry {
    long fCurrent { 0 };
};
static_assert(sizeof(KelCurrentGeometry) == 16, "the sizes and the current one");
