// The product's manager of a document kind without a host: the common
// ancestor of the business modules' managers.
#pragma once

#include "data/VoucherManager.h"

class TTavVoucherManager : public TVoucherManager {};
