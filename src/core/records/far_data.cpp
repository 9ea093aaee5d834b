/*
 * Finds ports and their records in farData by sensor kind or port number, and numbers the records
 * as they are filled.
 */
#include "core/records/far_data.h"

#include <algorithm>

namespace vantry {

int find_com_index(int kind) {
    for (int i = 0; i < portCount; ++i)
        if (farData.com[i].enabled && farData.com[i].kind == kind) return i;
    return -1;
}

COM* find_com(int kind) {
    const int index = find_com_index(kind);
    return index < 0 ? nullptr : &farData.com[index];
}

NAV* find_nav(int kind) {
    const COM* com = find_com(kind);
    return com ? get_nav(com->port) : nullptr;
}

NAV* get_nav(int port) {
    return port >= 0 && port < portCount ? &farData.navSlots[port] : nullptr;
}

void noteFilled(int port) {
    // If the largest order so far is 5, this port gets 6, whatever it had before.
    if (port >= 0 && port < portCount)
        farData.fillOrder[port] = std::ranges::max(farData.fillOrder) + 1;
}

} // namespace vantry
