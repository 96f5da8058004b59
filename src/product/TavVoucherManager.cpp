#include "product/TavVoucherManager.h"
