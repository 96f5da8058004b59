// The host invoice received as a row of its lists.
#pragma once

#include "hosts/AdvInvoiceReceivedRow.h"
#include "hosts/HostInVocieReceivedElement.h"

class TAdvHostInVocieReceivedElement : public TAdvInvoiceReceivedRow<THostInVocieReceivedElement> {};
