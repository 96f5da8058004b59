// The tables of the host documents (receipt into storage, move note, provider
// agreement), each declared once: the registry takes their
// view names and field lists from here, the documents their statements and
// row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewDocuments.h"

namespace HostKindTables {

const TKindTable<TTavDataView::HostInStorage>& HostInStorage();
const TKindTable<TTavDataView::HostMoveStorage>& HostMoveStorage();
const TKindTable<TTavDataView::HostProviderAgreement>& HostProviderAgreement();

} // namespace HostKindTables
