// The one instance of each shared chip-15/16 engine record, zero at load.
#include "family990x/oe_records990x.h"

namespace lp {

OePara990X m_OePara990X{};
OeTables990X m_OeTables990X{};

}  // namespace lp
