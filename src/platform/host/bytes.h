#pragma once

#include <algorithm>
#include <bit>
#include <string_view>
#include <type_traits>

namespace vantry {

static_assert(std::endian::native == std::endian::little, "records are their own file images");

template <class T>
concept Record = std::is_trivially_copyable_v<T>;

/// The record as it goes into a file or onto a wire.
template <Record T>
std::string_view bytesOf(const T& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

/// Lays the bytes over the record as far as both go.
template <Record T>
void fillFrom(T& record, std::string_view bytes) {
    std::copy_n(bytes.data(), std::min(bytes.size(), sizeof record),
                reinterpret_cast<char*>(&record));
}

} // namespace vantry
