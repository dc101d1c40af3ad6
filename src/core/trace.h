// The trace call of the library: every trace message passes through it and is dropped,
// so the shipped library writes no trace text.
#pragma once

namespace lp {

template <typename... Args>
inline void DebugTrace(const char* /*format*/, Args&&... /*args*/) {}

}  // namespace lp
