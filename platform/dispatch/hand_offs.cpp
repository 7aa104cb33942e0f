/*
 * A single atomic counter of cross-thread hand-offs: writers increment it with release order, and
 * readers load it with acquire order.
 */
#include "platform/dispatch/hand_offs.h"

#include <atomic>

namespace platform::dispatch {
namespace {

std::atomic<std::uint64_t> g_handOffs{0};

}  // namespace

std::uint64_t threadHandOffs() { return g_handOffs.load(std::memory_order_acquire); }

void countThreadHandOff() { g_handOffs.fetch_add(1, std::memory_order_release); }

}  // namespace platform::dispatch
