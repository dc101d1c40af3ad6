// The decode shared by the 9935-type column drivers (chip ids 8, 12 and 17): one sequence of
// steps, and the points at which the five decoders of these chips differ.
#pragma once

#include <cstdint>

namespace lp {

// How the 16-to-16 version is derived when the image stores none (word 984 bit 15 clear).
enum class Version16to16 : uint8_t {
  kTwo,           // 2
  kPaluTwoElse1,  // 2 with the New16to16 bit (word 998 bit 15), else 1
  kNotRead,       // the version and the New16to16 bit keep their values
};

// Defaults of the stored candidate's shape for a word 1005 byte of 0, and whether the stored
// line count is applied again, by row-decoder type.
struct RowTypeRules {
  uint32_t shiftBitsDefault;
  uint32_t subFramesDefault;
  bool appliesTotalLine;
};

struct Decoder9935Variant {
  bool readsIpCamera;         // IP-camera flag and values, before everything else
  int32_t tailShift;          // m_nTailShift
  bool version16to16First;    // the version is derived right after the tail shift
  bool readsKb;               // m_nKbWhole, m_nKbRest from word 967
  bool readsScanXferCounts;   // m_nScanXferCountA/B/C from the scan program
  bool reads3D;               // m_n3Dpara from word 968
  uint32_t totalLineDefault;  // m_nTotalLine for a word 982 of 0
  bool readsFixValue;         // GetFixValue
  Version16to16 version16to16;
  bool rowModeFromImage;   // m_nRowMode from word 986; else m_nRowMode 0 and m_n481Mode from it
  bool adjustsModeTable;   // AdjustModeTableBits after the scan count
  bool quomFromTwoFields;  // m_n16to16Mode from word 12 bits 0..1 or word 14 bits 4..5
  RowTypeRules (*rowTypeRules)(uint32_t rowType);
  bool reloadsResistance;  // GetResistance at the end
  bool rowModeAlso481;     // with rowModeFromImage: m_n481Mode from word 986 as well
};

// Decodes the loaded image into the parameter state; returns 0, or 7 when the plan keeps no
// candidate (or a section base would leave the image).
uint32_t Explain9935Family(const Decoder9935Variant& variant);

// The rules of every 9935-type decoder but the one of chip 8 at the older IP versions: 13
// shift bits, 64 sub-frames, the line count applied.
RowTypeRules CommonRowTypeRules(uint32_t rowType);

}  // namespace lp
