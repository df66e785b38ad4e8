// Counts the heap allocations of the whole program, for benchmarks that show a path allocates
// nothing. Include it in exactly one source file of a benchmark program: it replaces the global
// operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> g_allocations{0};

}  // namespace bench

void* operator new(std::size_t size)
{
    ++bench::g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
