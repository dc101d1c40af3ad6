// The register images (usMain, usMainBak, ulMainWords), the register-map section bases,
// the scan-program block lengths and the checked word accessors every other part uses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lp {

constexpr uint32_t kMainWords = 32768;       // usMain, usMainBak
constexpr uint32_t kLongImageWords = 16384;  // ulMainWords

extern uint16_t usMain[kMainWords];
extern uint16_t usMainBak[kMainWords];
extern uint32_t ulMainWords[kLongImageWords];

// Override pairs of the field-map chips and chip 24: value word 937 + 2k, address word 938 + 2k.
constexpr uint32_t kOverridePairs = 8;
constexpr uint32_t kOverrideValueWord = 937;
constexpr uint32_t kOverrideAddrWord = 938;

// Control-card type; one remapping rule depends on it.
extern uint32_t m_nControlCardID;
// IP version of the selected chip, decoded from the image.
extern uint32_t m_nVersionID;

// Register-map section bases (word indices into usMain).
extern uint32_t IPREGADDR;
extern uint32_t SCANPRGADDR;
extern uint32_t STREAMADDR;
extern uint32_t ICREGADDR;
extern uint32_t BLACKADDR;
extern uint32_t ZQ9737ADDR;
extern uint32_t FLEXOEADDR;
extern uint32_t SCANADDR;
extern uint32_t CURTABADDR;

// Block lengths of the scan program.
extern uint32_t m_nBlockLen1;
extern uint32_t m_nBlockLen2;
extern uint32_t m_nBlockLen3;
extern uint32_t m_nBlockLen4;
extern uint32_t m_nBlockLen5;
extern uint32_t m_nBlockLen6;
extern uint32_t m_nBlockLen7;
extern uint32_t m_nBlockLen8;
extern uint32_t m_nBlockLen9;

// Checked access to usMain: a read outside the image gives 0, a write outside is dropped.
inline bool InMainImage(int64_t word) { return word >= 0 && word < int64_t{kMainWords}; }
inline uint16_t MainWord(int64_t word) {
  return InMainImage(word) ? usMain[static_cast<size_t>(word)] : 0;
}
inline void SetMainWord(int64_t word, uint16_t value) {
  if (InMainImage(word)) usMain[static_cast<size_t>(word)] = value;
}
inline uint16_t BakWord(int64_t word) {
  return InMainImage(word) ? usMainBak[static_cast<size_t>(word)] : 0;
}
inline void SetBakWord(int64_t word, uint16_t value) {
  if (InMainImage(word)) usMainBak[static_cast<size_t>(word)] = value;
}

// Checked access to ulMainWords.
inline bool InLongImage(int64_t word) { return word >= 0 && word < int64_t{kLongImageWords}; }
inline uint32_t LongWord(int64_t word) {
  return InLongImage(word) ? ulMainWords[static_cast<size_t>(word)] : 0;
}
inline void SetLongWord(int64_t word, uint32_t value) {
  if (InLongImage(word)) ulMainWords[static_cast<size_t>(word)] = value;
}

// Whole-range steps of a load and a hand-back. The image words are little-endian in the
// host's buffer; on a little-endian target a range is one copy, elsewhere word by word.
// Clears words [from, kMainWords) of usMain and usMainBak.
void ClearMainImagesFrom(size_t from);
// usMain[i] = usMainBak[i] = the little-endian word i of bytes, for i < words (<= kMainWords).
void LoadMainImages(const uint8_t* bytes, size_t words);
// out[i] = usMain[i] for i < words (<= kMainWords), little-endian.
void CopyMainImage(uint16_t* out, size_t words);

// Reset of the card type, the IP version and the section bases and block lengths to their
// load-time values (run by every load before the decode).
void ResetSectionBases();

}  // namespace lp
