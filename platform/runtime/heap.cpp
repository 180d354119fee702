// Every allocation comes from the process heap; one that fails is the fatal runtime error with the
// number of bytes asked for, not an exception.
#include <windows.h>

#include <charconv>
#include <new>

#include "platform/runtime/fatal.h"

namespace {

void* Allocate(std::size_t bytes) {
    if (void* p = HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1)) return p;
    // Memory has run out: the number is written in place, not into a new string.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, bytes).ptr;
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    fatal::Raise(fatal::Format(fatal::kAllocationFailed, number));
}

void Release(void* p) noexcept {
    if (p) HeapFree(GetProcessHeap(), 0, p);
}

}  // namespace

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
