#include "formats/UnsetBuffer.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ORVEX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace orvex::unset_storage {

namespace {

// A kept block may be read or written only once it is taken again, and then only as far as
// it was asked for: under the address sanitizer a kept block is marked out of bounds whole,
// and a block taken again in bounds as far as asked, so that the reuse hides neither a use
// after release nor a read past the end.
void MarkKept([[maybe_unused]] void* block, [[maybe_unused]] std::size_t capacity) {
#ifdef ORVEX_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(block, capacity);
#endif
}

void MarkTaken([[maybe_unused]] void* block, [[maybe_unused]] std::size_t usable) {
#ifdef ORVEX_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(block, usable);
#endif
}

// The blocks a thread keeps: a few, each no larger than a sheet's pixels at a few hundred
// pixels a side, so that the memory held stays small.
constexpr std::size_t kLargestKept = std::size_t(1) << 20;

struct Kept {
    void* block = nullptr;
    std::size_t capacity = 0;
};

// Set when the thread's keeper is gone, at the thread's end: a buffer released after it frees
// its block.
thread_local bool keeperGone = false;

struct Keeper {
    std::array<Kept, 4> blocks;
    ~Keeper() {
        keeperGone = true;
        for (Kept& kept : blocks) ::operator delete(kept.block);
    }
};

Keeper* ThisThreads() {
    thread_local Keeper keeper;
    return keeperGone ? nullptr : &keeper;
}

}  // namespace

void* Take(std::size_t bytes, std::size_t& capacity) {
    // The smallest kept block that holds the bytes.
    Kept* best = nullptr;
    if (Keeper* keeper = ThisThreads())
        for (Kept& kept : keeper->blocks)
            if (kept.block && kept.capacity >= bytes && (!best || kept.capacity < best->capacity))
                best = &kept;
    if (!best) {
        capacity = bytes;
        return ::operator new(bytes);
    }
    void* block = std::exchange(best->block, nullptr);
    capacity = best->capacity;
    MarkTaken(block, bytes);
    return block;
}

void Give(void* block, std::size_t capacity) noexcept {
    Keeper* keeper = ThisThreads();
    if (keeper && capacity <= kLargestKept) {
        // Into a free place, or in place of the smallest kept block when this one is larger.
        Kept* place = &keeper->blocks[0];
        for (Kept& kept : keeper->blocks) {
            if (!kept.block) {
                place = &kept;
                break;
            }
            if (kept.capacity < place->capacity) place = &kept;
        }
        if (!place->block || place->capacity < capacity) {
            std::swap(place->block, block);
            std::swap(place->capacity, capacity);
            MarkKept(place->block, place->capacity);
        }
    }
    ::operator delete(block);
}

}  // namespace orvex::unset_storage
