// Records image words and stored values before a setter writes them, so that the setter can
// clear bUnchangedSinceLoad when any of them ends up different.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/image.h"
#include "core/state.h"

namespace lp {

class ChangeWatch {
 public:
  // Watches usMain word (a word outside the image reads 0 before and after).
  ChangeWatch& Word(int64_t word) { return Add(nullptr, word, MainWord(word), Kind::kMain); }
  // Watches ulMainWords word.
  ChangeWatch& LongWord(int64_t word) {
    return Add(nullptr, word, lp::LongWord(word), Kind::kLong);
  }
  // Watches a stored value.
  ChangeWatch& Value(const uint32_t* value) { return Add(value, 0, *value, Kind::kValue); }

  bool Changed() const {
    for (size_t i = 0; i < count_; ++i) {
      if (Now(entries_[i]) != entries_[i].before) return true;
    }
    return false;
  }
  // Clears bUnchangedSinceLoad when a watched word or value changed.
  void ClearFlagIfChanged() const {
    if (Changed()) bUnchangedSinceLoad = 0;
  }

 private:
  enum class Kind : uint8_t { kMain, kLong, kValue };
  struct Entry {
    const void* value;
    int64_t word;
    uint32_t before;
    Kind kind;
  };
  static constexpr size_t kMaxEntries = 16;

  ChangeWatch& Add(const void* value, int64_t word, uint32_t before, Kind kind) {
    if (count_ < kMaxEntries) entries_[count_++] = {value, word, before, kind};
    return *this;
  }
  static uint32_t Now(const Entry& e) {
    switch (e.kind) {
      case Kind::kMain: return MainWord(e.word);
      case Kind::kLong: return lp::LongWord(e.word);
      case Kind::kValue: return *static_cast<const uint32_t*>(e.value);
    }
    return e.before;
  }

  Entry entries_[kMaxEntries] = {};
  size_t count_ = 0;
};

}  // namespace lp
