/*
 * Finds the datum in its file and computes radii of curvature from its ellipsoid. getDatum loads
 * the configured one on first use, and loadDatum can replace it at any time. The pointers handed
 * out lead into the one shared record, so whoever keeps one sees the new values after a
 * replacement.
 */
#include "core/geodesy/datum.h"

#include "core/records/configuration.h"
#include "core/records/record_file.h"
#include "platform/host/process.h"
#include "platform/host/text.h"

namespace vantry {
namespace {

constexpr const char* datumFile = "datums.dat";

std::optional<Datum> current;
bool tried = false;

bool isSound(const Ellipsoid& e) {
    // A NaN in any of the fields fails too, as its comparisons are false.
    return std::isfinite(e.a) && e.b > 0 && e.b <= e.a && e.e2 >= 0 && e.e2 < 1;
}

double curvatureTerm(const Ellipsoid& ellipsoid, double lat) {
    return std::sqrt(1 - ellipsoid.e2 * std::sin(lat) * std::sin(lat));
}

} // namespace

Status loadDatum(int number) {
    RecordReader file(datumFile);
    if (!file.isOpen()) {
        reportCannotOpen(datumFile, file.failure());
        return status::CannotOpen;
    }
    for (Datum datum{}; file.readRecord(datum) == status::Ok;) {
        // The number is cut to a signed byte, so 200 looks for index -56.
        if (datum.index != static_cast<int8_t>(number)) continue;
        // An unsound record ends the search, and the datum loaded before stays current.
        if (!isSound(datum.ellipsoid)) break;
        current = datum;
        return status::Ok;
    }
    return status::DatumNotFound;
}

const Datum* getDatum() {
    // tried is set before the load, so a failure is not repeated at each call. A later loadDatum
    // that succeeds still provides a datum.
    if (!current && !std::exchange(tried, true) && loadDatum(getConfig().datumIndex) != status::Ok)
        print(format("Failed to load datum file %s\n", datumFile));
    return current ? &*current : nullptr;
}

const Ellipsoid* getEllipsoid() {
    const Datum* datum = getDatum();
    return datum ? &datum->ellipsoid : nullptr;
}

double meridianRadius(const Ellipsoid& ellipsoid, double lat) {
    return ellipsoid.a * (1 - ellipsoid.e2) / std::pow(curvatureTerm(ellipsoid, lat), 3);
}

double parallelRadius(const Ellipsoid& ellipsoid, double lat) {
    return ellipsoid.a * std::cos(lat) / curvatureTerm(ellipsoid, lat);
}

} // namespace vantry
