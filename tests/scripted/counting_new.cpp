// Global operator new and delete in every form, on malloc and free, counting
// each allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "scripted_libc.h"

namespace {

// Grows by one for each allocation attempt from whichever thread makes it, so it is atomic. It is
// not reset, so a caller measures a stretch of code by subtracting two readings of
// AllocationCount.
std::atomic<long> allocations{0};

// Counts before calling malloc, so a failed attempt counts too. A size of 0 asks for one byte,
// because malloc(0) may return null and the throwing forms would take that for exhausted memory.
void* Allocate(std::size_t size)
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc): this is the allocator
}

void Release(void* memory)
{
    std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc): this is the allocator
}

// Returns null on failure and leaves it to the caller to throw or pass the null on. Memory from
// posix_memalign may be given to free, so Release serves aligned and plain blocks alike.
void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++allocations;
    std::size_t alignmentBytes = static_cast<std::size_t>(alignment);
    // posix_memalign rejects an alignment smaller than a pointer. With 8-byte pointers, a request
    // for 4 is raised to 8, which still satisfies it.
    if (alignmentBytes < sizeof(void*)) {
        alignmentBytes = sizeof(void*);
    }
    void* memory = nullptr;
    if (posix_memalign(&memory, alignmentBytes, size == 0 ? 1 : size) != 0) {
        return nullptr;
    }
    return memory;
}

void* AllocateOrThrow(std::size_t size)
{
    void* memory = Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    void* memory = AllocateAligned(size, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

long scripted::AllocationCount()
{
    return allocations.load();
}

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

// The nothrow forms skip the OrThrow helpers: they are noexcept, so a bad_alloc thrown inside
// would end the program, and their callers expect null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept
{
    Release(memory);
}

void operator delete[](void* memory) noexcept
{
    Release(memory);
}

// The size goes unused because free finds the extent of the block from the pointer alone.
void operator delete(void* memory, std::size_t) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Release(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(memory);
}
