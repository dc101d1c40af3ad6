// The working state of the 9935-type engines (chip ids 8, 12 and 17): the parameter area a
// calculator fills before it runs its engines, and the engines' intermediate tables.
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kOeSubFrames = 64;                     // rows of the OE table
constexpr uint32_t kOeEntries = 64;                       // entries per row
constexpr uint32_t kOeCells = kOeSubFrames * kOeEntries;  // 4096
constexpr uint32_t kGammaEntries = 256;

struct OeCalcState {
  double gammaTarget[kGammaEntries];  // target curve, copied before gammaCurve is replaced
  double gammaCurve[kGammaEntries];   // target curve (file or computed), then the achieved level
  double gammaDelta[kGammaEntries];   // gammaCurve[k] - gammaCurve[k - 1]
  int32_t stepSum[kGammaEntries];     // running sum of stepWidth
  int32_t stepWidth[kGammaEntries];   // integer width of each grey step
  int32_t shiftBits;                  // 16 minus the bit length of nsub x oelen, at least 0
  int32_t r0[kOeSubFrames];           // width of entry 0 per sub-frame
  double r0Weight[kOeSubFrames];      // weight of entry 0 per sub-frame
  int32_t r1[kOeSubFrames];           // second fixed entry (chip ids 12 and 17)
  int32_t r2[kOeSubFrames];           // third fixed entry (chip id 17)
  int32_t r3[kOeSubFrames];           // fourth fixed entry (chip id 17)
  double segWeightAdj[kOeCells];      // adjusted weight per sub-frame and entry
  double levelUnit;                   // level units per unit of r0
  double colWeight[kOeEntries];       // sum over the sub-frames of segWeight, per entry
  double colWeightTotal;
  double colShare[kOeEntries];         // 512 x colWeight / colWeightTotal
  int32_t colUnits[kOeEntries];        // colShare rounded to a sum of 512
  int32_t segwidth[kOeCells];          // split output: nsub rows of nt widths
  int32_t latchtbl[kOeSubFrames];      // latch table values
  uint32_t latchnum;                   // number of latch entries
  uint32_t latchtail1;                 // word 51 bits 8..11
  uint32_t latchtail2;                 // word 51 bits 12..14
  double segLatch[kOeCells];           // latch factor per sub-frame and entry (chip id 12)
  double latchtblF[kOeSubFrames];      // the latch table's second column
  int32_t firstline[3][kOeSubFrames];  // first-line value per colour and sub-frame
  int32_t fieldflag[3][kOeSubFrames];  // 1 where entry 0 is a long grey step; copies equal
  int32_t r0Threshold;                 // width above which a grey step is an R0 entry of its own
  double segWeight[kOeCells];          // weight of every entry on the code scale
  double unitWeight;                   // code units of one minimum step
  uint32_t ntmax;                      // the split keeps nt at most ntmax - 3
  uint32_t nsub;                       // sub-frames
  uint32_t oelen;                      // OE units available per sub-frame
  uint32_t segunit;                    // minimum width of an entry
  uint32_t minwidth;                   // floor of the widths
  uint32_t lolevel;                    // copy of m_nOELoLevel
  uint32_t hilevel;                    // copy of m_nOEHiLevel
  uint32_t startWidth;                 // width of grey step 1
  double stepFloor;                    // minimum grey-step width
  double brightbf;                     // m_nBrightBF / 100
  double gammapara;                    // gamma exponent
  int32_t fixvalue;                    // fix value of the run
  uint32_t nt;                         // entries per sub-frame found by the split
  uint32_t realnt;                     // entry count of chip id 17
  uint32_t gammacode[kGammaEntries];   // as gammacode of m_OeGammaTables
  uint32_t sunlevel;                   // sun level 0..3 of chip id 17
  uint32_t align65535;                 // copy of the 65535-align flag
  uint32_t mpadflag;                   // copy of the mode-parameter flag
};

}  // namespace lp
