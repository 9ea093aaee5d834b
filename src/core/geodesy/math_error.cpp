/*
 * Tests the arguments of a logarithm and an arc tangent before the library call, and passes those
 * outside the domain to navMatherr, whose substitute becomes the return value.
 */
#include "core/geodesy/math_error.h"

#include "platform/host/process.h"

#include <cmath>

namespace vantry {
namespace {

double afterDomainError(const char* function, double first, double second) {
    MathError error{MathError::Domain, function, first, second, NAN};
    navMatherr(error);
    return error.result;
}

} // namespace

bool navMatherr(MathError& error) {
    if (error.type != MathError::Domain) {
        print("Normal:" + error.function + "\n");
        return false;
    }
    if (error.function == "log" || error.function == "atan2") {
        error.result = error.function == "log" ? std::log(-error.first) : 0.0;
        print("Special: using absolute value: " + error.function + ": DOMAIN error\n");
    }
    return true;
}

double checkedLog(double x) {
    // Zero is not below zero, so it reaches std::log and gives minus infinity, while -1 is
    // answered with log(1) = 0.
    return x < 0 ? afterDomainError("log", x, 0) : std::log(x);
}

double checkedAtan2(double y, double x) {
    return y == 0 && x == 0 ? afterDomainError("atan2", y, x) : std::atan2(y, x);
}

} // namespace vantry
