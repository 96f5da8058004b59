/*
 * Sets up the boxes in which a form picks a register row: which register, which rows are listed
 * and what a typed word or the button may choose. FillRegisterBox() ties a box to its register and
 * a reader; sale places branch off to OfferEnterableSalePlaces(), where one test,
 * EnterableSalePlace(), governs both the listed rows and the picker. The reader, test and picker
 * made for register boxes hold the book by weak pointer and look it up at each call, so a box that
 * outlives its book gets a failed read or a null pick.
 */
#include "hosts/HostFormBoxes.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "data/ViewRight.h"
#include "grid/ElementEdit.h"
#include "product/OrganInterfaces.h"
#include "hosts/HostInStorageElement.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

void OfferOnlyCustomers(TElementEdit* box, const Ref<IInterface>& book)
{
    // Stays null when the book lacks IOrvikAccountBookElement or yields no folder; `pick` is then
    // an empty function, and both setters below receive it.
    Ref<IInterface> customers;
    if (auto books = query<IOrvikAccountBookElement>(book))
        books->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    TElementTextFunc pick;
    if (customers) {
        const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
        // The folder's picker may return an element of another type, so its answer is tested here
        // and anything that is no ICustElement becomes null.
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
    // These numbers also index the statements in THostInStorageElement::ReadChoiceRows(); a new
    // case needs its statement at the same position and a higher upper bound there.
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
    box->SetRegister(book, HostChoiceRegister(which));
    std::weak_ptr<IInterface> weak = book;
    // `which` and `held` are copied because the reader runs after this function has returned. With
    // the book gone it passes a null connection, which ReadChoiceRows() answers with E_FAIL and no
    // rows.
    auto read = [weak, which, held](QList<QPair<QUuid, QString>>& rows) {
        auto sqlBook = query<ISqlAccountBookElement>(weak.lock());
        return THostInStorageElement::ReadChoiceRows(sqlBook ? sqlBook->GetDataConn() : nullptr, which, rows, held);
    };
    if (which == 2)
        OfferEnterableSalePlaces(box, book, read, held);
    else
        box->SetChoiceReader(read);
}

void OfferEnterableSalePlaces(TRegisterChoiceBox* box, const Ref<IInterface>& book, TRegisterChoiceBox::TRowReader read,
                              const QUuid& held)
{
    box->SetChoiceReader(std::move(read), EnterableSalePlace(book, held), true);
    box->SetSelectFunction(EnterableSalePlacePicker(book, held));
}

TElementTextFunc EnterableSalePlacePicker(const Ref<IInterface>& book, const QUuid& held)
{
    std::weak_ptr<IInterface> weak = book;
    return [weak, held](const QString& word) -> Ref<IInterface> {
        return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&]() -> Ref<IInterface> {
            const auto book = weak.lock();
            auto sqlBook = query<ISqlAccountBookElement>(book);
            auto tav = query<ITavAccountBookElement>(book);
            const Ref<IProgram> program = GetProgram();
            if (!sqlBook || !tav || !program)
                return nullptr;
            QList<QPair<QUuid, QString>> rows;
            // Rows are read afresh for each pick, so a place added or disabled since the form
            // opened is taken into account.
            if (THostInStorageElement::ReadChoiceRows(sqlBook->GetDataConn(), 2, rows, held) != S_OK)
                return nullptr;
            const auto enterable = EnterableSalePlace(book, held);
            auto places = std::make_shared<TInterfaceList>();
            // Falls to false at the first row the user may not enter for. With rows A, B and C and
            // C refused, `places` gets A and B and the choice goes through the select window. A
            // row whose element cannot be fetched is left out without clearing the flag.
            bool everyPlace = true;
            for (const auto& row : std::as_const(rows)) {
                if (!enterable(row.first))
                    everyPlace = false;
                else if (auto place = tav->GetSalePlace(row.first))
                    places->Add(place);
            }
            Ref<IInterface> picked;
            // Both conditions are needed: the folder offers the whole register, so it would show
            // refused places to a limited user.
            if (everyPlace && TViewRight::Holds(book, TavRegisters::SalePlaces)) {
                Ref<IInterface> folder;
                sqlBook->GetSyntax(GUIDToString(TavRegisters::SalePlaces), folder);
                if (folder)
                    picked = TElementEdit::ProgramPicker(folder)(word);
            } else {
                auto list = TFilterCollection::CreateFromList(places.get(), QStringLiteral("销售网点"));
                if (program->SelectElement(list, word, picked) != S_OK)
                    picked.reset();
                list->ReleaseItems();
            }
            // Whichever way the pick was made, only a sale place leaves this function.
            return query<ISalePlaceElement>(picked) ? picked : nullptr;
        });
    };
}

std::function<bool(const QUuid&)> EnterableSalePlace(const Ref<IInterface>& book, const QUuid& held)
{
    std::weak_ptr<IRvAccountBookElement> weak = query<IRvAccountBookElement>(book);
    return [weak, held](const QUuid& place) {
        auto rvBook = weak.lock();
        QString caption;
        // `held` is compared first, so the place a document already has passes even when the book
        // is gone or refuses it. The caption that MayEnterFor() fills is not used.
        return place == held || (rvBook && rvBook->MayEnterFor(place, caption));
    };
}
