#pragma once

#include <string>

namespace vantry {

struct MathError {
    enum Type { Domain = 1, Singularity, Overflow, Underflow };

    Type type;
    std::string function;
    double first;
    double second;
    double result;
};

/// Reports the error on the text screen and may put a usable result in. True when it is handled.
bool navMatherr(MathError& error);

// The geodesy's logarithm and arc tangent, which take their domain errors to navMatherr.
double checkedLog(double x);
double checkedAtan2(double y, double x);

} // namespace vantry
