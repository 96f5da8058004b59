#include "hosts/HostFormBoxes.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "grid/ElementEdit.h"
#include "product/OrganInterfaces.h"
#include "hosts/HostInStorageElement.h"
#include "product/TavRegisterFolders.h"

void OfferOnlyCustomers(TElementEdit* box, const Ref<IInterface>& book)
{
    Ref<IInterface> customers;
    if (auto books = query<IOrvikAccountBookElement>(book))
        books->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    TElementTextFunc pick;
    if (customers) {
        const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
        pick = [select](const QString& text) -> Ref<IInterface> {
            auto picked = select(text);
            return query<ICustElement>(picked) ? picked : nullptr;
        };
    }
    box->SetSelectFunction(pick);
    box->SetFindFunction(pick);
}

QUuid HostChoiceRegister(int which)
{
    switch (which) {
    case 0: return TavRegisters::Providers;
    case 1: return TavRegisters::Models;
    case 2: return TavRegisters::SalePlaces;
    case 3: return TavRegisters::PriceHeadings;
    case 4: return TavRegisters::CapitalAccounts;
    default: return QUuid();
    }
}

void FillRegisterBox(TRegisterChoiceBox* box, const Ref<IInterface>& book, int which, const QUuid& held)
{
    if (!box)
        return;
    auto sqlBook = query<ISqlAccountBookElement>(book);
    QList<QPair<QUuid, QString>> rows;
    THostInStorageElement::ReadChoiceRows(sqlBook ? sqlBook->GetDataConn() : nullptr, which, rows, held);
    box->SetRegister(book, HostChoiceRegister(which));
    box->SetChoices(rows, which == 2 ? EnterableSalePlace(book, held) : std::function<bool(const QUuid&)>());
}

std::function<bool(const QUuid&)> EnterableSalePlace(const Ref<IInterface>& book, const QUuid& held)
{
    std::weak_ptr<IRvAccountBookElement> weak = query<IRvAccountBookElement>(book);
    return [weak, held](const QUuid& place) {
        auto rvBook = weak.lock();
        QString caption;
        return place == held || (rvBook && rvBook->MayEnterFor(place, caption));
    };
}
