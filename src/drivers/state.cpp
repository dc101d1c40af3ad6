// Definitions of the driver register builders' runtime state, zero at load.
#include "drivers/state.h"

#include "core/reset_value.h"

namespace lp {

OeEngineBlock9953 OePara9953{};
OeEngineBlock9950 OePara9950{};
OeEngineBlock6853 OePara6853{};
OeEngineBlock9958 OePara9958{};
uint32_t m_nOldLayoutRegs9958[kOldLayoutRegs9958] = {};
OeWorkId22 OeParaId22{};
OeOutputId22 OeTablesId22{};
int32_t SliceLenTableId22[kSlicesPerFrameId22] = {};

int32_t m_nBrightUtilization = 0;

test_zq9937_oe_para OePara9937{};
HioePara9937 HioeParaSel9937{};
HioeRPara9937 HioeRParaSel9937{};
LowGrayRow9937 LowGraySel9937{};
GrayTable9937 GrayTables9937{};
int32_t m_nGrayScaleFrac9937 = 0;

// Back to zero: the engines of one image start from nothing another image left. The engine
// blocks and the 9937 gray tables, 1 MB, are left: every build fills them before it reads them.
void ResetDriverState() {
  ResetValue(m_nOldLayoutRegs9958);
  ResetValue(OeTablesId22);
  ResetValue(SliceLenTableId22);
  m_nBrightUtilization = 0;
  ResetValue(OePara9937);
  ResetValue(HioeParaSel9937);
  ResetValue(HioeRParaSel9937);
  ResetValue(LowGraySel9937);
  m_nGrayScaleFrac9937 = 0;
}

}  // namespace lp
