#pragma once

#include "core/records/fixed_text.h"

#include <cstddef>
#include <cstdint>

namespace vantry {

/// A serial port's settings, and the line it is receiving. Ten of them are the file "nav.cmm".
struct [[gnu::packed]] COM {
    FixedText<6> portName;
    uint8_t port; ///< from 0; also the index of the port's NAV record
    char parity;  ///< 'N', 'O' or 'E'
    uint8_t dataBits;
    uint8_t stopBits;
    int16_t lineControl;
    FixedText<30> sensorType;
    int16_t kind;
    uint16_t baud;
    uint8_t enabled;
    char padding;
    uint16_t rxCount;
    int16_t interval; ///< seconds between two logged records, or two outputs
    int16_t lineLen;
    int16_t handshake;
    FixedText<256> line;
};
static_assert(sizeof(COM) == 312 && offsetof(COM, kind) == 42 && offsetof(COM, line) == 56);

} // namespace vantry
