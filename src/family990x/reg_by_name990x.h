// Register fields of the 990X image set and read by their names.
#pragma once

#include <cstdint>

namespace lp {

// Writes value into the 990X register field called name.
uint32_t SetRegByName990X(const char* name, uint32_t value);
// Reads the 990X register field called name into value.
uint32_t GetRegByName990X(const char* name, uint32_t* value);

}  // namespace lp
