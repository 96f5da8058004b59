// The tables of the basic-data registers, each declared once: the register
// records take their insert, update and row reader from here, and the
// account book's register table list its field lists.
#pragma once

#include "data/RegisterTable.h"
#include "product/TavDataView.h"

namespace RegisterKindTables {

const TRegisterTable<TTavDataView::Provider>& Provider();
const TRegisterTable<TTavDataView::Cust>& Cust();
const TRegisterTable<TTavDataView::SalePlace>& SalePlace();
const TRegisterTable<TTavDataView::Bank>& Bank();
const TRegisterTable<TTavDataView::linkMan>& LinkMan();
const TRegisterTable<TTavDataView::Model>& Model();
const TRegisterTable<TTavDataView::WorkProcess>& WorkProcess();
const TRegisterTable<TTavDataView::HostCharge>& HostCharge();
const TRegisterTable<TTavDataView::CapitalAccount>& CapitalAccount();
const TRegisterTable<TTavDataView::RefOrgan>& RefOrgan();
const TRegisterTable<TTavDataView::Heading>& AccountHeading();
const TRegisterTable<TTavDataView::Heading>& PriceHeading();

} // namespace RegisterKindTables
