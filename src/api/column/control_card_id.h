// The control-card type: SetControlCardID is an export, declared with the card settings.
#pragma once

#include "ledparam/column.h"
