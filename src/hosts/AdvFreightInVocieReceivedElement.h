// The freight invoice received as a row of its lists.
#pragma once

#include "hosts/AdvInvoiceReceivedRow.h"
#include "hosts/FreightInVocieReceivedElement.h"

class TAdvFreightInVocieReceivedElement : public TAdvInvoiceReceivedRow<TFreightInVocieReceivedElement> {};
