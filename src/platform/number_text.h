// Reading floating-point numbers from text the same way on every build: std::from_chars,
// which is locale-free and correctly rounded on both runtimes (scanf's "%lf" is not on Windows).
#pragma once

namespace lp::platform {

// Reads a number from the start of text as "%lf" does: leading white space skipped, an
// optional sign, then a decimal or hexadecimal ("0x") number, "inf", "infinity" or "nan" in any
// case. A value beyond the double range reads as +-inf, one below it as +-0. Returns whether a
// number was read; then *out holds it and *end (when given) points past it. Otherwise *out and
// *end are left unchanged.
bool ParseDouble(const char* text, double* out, const char** end = nullptr);

}  // namespace lp::platform
