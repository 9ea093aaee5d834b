#pragma once

#include "core/records/fixed_text.h"
#include "core/status.h"

#include <cstddef>
#include <cstdint>

namespace vantry {

struct [[gnu::packed]] Ellipsoid {
    FixedText<20> name;
    double a; ///< the semi-major axis, metres
    double b; ///< the semi-minor axis
    char unused1[8];
    double e2; ///< the first eccentricity, squared
    char unused2[14];
};
static_assert(sizeof(Ellipsoid) == 66 && offsetof(Ellipsoid, e2) == 44);

/// A record of "datums.dat".
struct [[gnu::packed]] Datum {
    int8_t index;
    FixedText<31> name;
    Ellipsoid ellipsoid;
};
static_assert(sizeof(Datum) == 98);

/// Makes the first record with that index the current datum; only the number's low byte counts.
Status loadDatum(int number);

/// The datum that the settings name, loaded on first use. Null, with one message in the whole run,
/// when it cannot be; computations are then skipped.
const Datum* getDatum();
const Ellipsoid* getEllipsoid();

/// Metres.
double meridianRadius(const Ellipsoid& ellipsoid, double lat);
double parallelRadius(const Ellipsoid& ellipsoid, double lat);

} // namespace vantry
