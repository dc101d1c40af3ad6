// The call table joined from its parts, in row order.
#include "call_table.h"

namespace api_fuzz {

const std::vector<ExportCall>& Calls() {
  static const std::vector<ExportCall> calls = [] {
    std::vector<ExportCall> rows;
    for (const std::span<const ExportCall> part :
         {SessionRows(), ToolRows(), Rows990X(), Rows6619()}) {
      rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
  }();
  return calls;
}

}  // namespace api_fuzz
