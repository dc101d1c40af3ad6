// The host's paths: the scan-table text file, the OE test data file and the folder of every
// optional input, override and dump file.
#include <cstdint>
#include <string>
#include <utility>

#include "core/chip_groups.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "platform/wide_path.h"

namespace lp {
namespace {

// Replaces *target by the converted path; a path that is null or does not fit the conversion
// buffer leaves it as it was.
uint32_t StorePath(const wchar_t* path, std::string* target) {
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  std::string converted;
  if (!platform::WideToAnsi(path, &converted)) return LP_CANNOT_COMPUTE;
  *target = std::move(converted);
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetScanTxtPath(const wchar_t* path) {
  return StorePath(path, &m_strScanTxtPath);
}

extern "C" uint32_t SetTestData(const wchar_t* path) { return StorePath(path, &m_strTestFile); }

extern "C" uint32_t SetTempFilePath(const wchar_t* path) {
  if (Is990XChip(nchipID)) return SetTempFilePath990X(path);
  if (path == nullptr) return LP_CANNOT_COMPUTE;
  return StorePath(path, &m_strAppFolder);
}
