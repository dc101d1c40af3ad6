// Chip selection: alias folding, the application folder and the end of a chip's use.
#pragma once

#include <cstdint>

namespace lp {

// Sets m_strAppFolder to the host executable's folder.
void GetAppFolder();

}  // namespace lp
