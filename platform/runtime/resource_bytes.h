// The program's own data, carried in its executable as RCDATA resources: the payload and the artwork.
#pragma once

#include <cstddef>
#include <span>

namespace runtime {

// The bytes of an RCDATA resource of the executable, mapped with it and valid for the process's life; empty
// when there is no such resource.
std::span<const std::byte> ResourceBytes(int id);

}  // namespace runtime
