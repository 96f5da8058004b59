#include "financing/FinancingRegistration.h"

#include "data/DerivedKinds.h"
#include "financing/HostMortgageAgreementCollection.h"
#include "financing/HostLoanStepLogElement.h"
#include "financing/LoanStepKanBans.h"
#include "financing/MortgageKanBans.h"
#include "financing/HostMortgagePlan.h"
#include "financing/HostMortgageReceiveMoneyCollection.h"
#include "hosts/HostLeasingCACollection.h"
#include "product/TavModuleTree.h"
#include "sales/HostLeasingReceivedManager.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"

namespace {

template <class TList>
TTavVoucherClasses::TListMaker OwnedListMaker()
{
    return [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TList>(owner));
    };
}

// A list made for an owner (a customer), bound to the owner's account book.
template <class TList>
TTavVoucherClasses::TListMaker BoundListMaker()
{
    return [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        auto list = std::make_shared<TList>(owner);
        auto syntax = query<IAccountBookSyntax>(owner);
        list->SetAccountBook(syntax ? syntax->GetAccountBook() : nullptr);
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    };
}

} // namespace

void RegisterFinancing()
{
    // A customer agreement's mortgage agreement, and the mortgage's loan paid
    // out by the bank as money received.
    TDerivedKinds::Register(
        {TavKinds::HostCustAgreement, TavKinds::HostMortgageAgreement, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
    TDerivedKinds::Register(
        {TavKinds::HostMortgageAgreement, TavKinds::HostReceiveMoney, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::Financing);
    TTavVoucherClasses::RegisterList(QStringLiteral("TCustHostMortgageAgreementList"),
                                     OwnedListMaker<TCustHostMortgageAgreementList>());
    TTavVoucherClasses::RegisterList(QStringLiteral("THost_HostMortgageReceiveMoney"),
                                     OwnedListMaker<THost_HostMortgageReceiveMoney>());
    TTavVoucherClasses::RegisterList(QStringLiteral("TCust_HostMortgageReceiveMoney"),
                                     OwnedListMaker<TCust_HostMortgageReceiveMoney>());
    // The plan of a mortgage-back record, over its month count.
    TTavVoucherClasses::RegisterList(QStringLiteral("THostMortgagePlan"), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        auto back = query<IHostMortgageBackElement>(owner);
        if (!back)
            return nullptr;
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<THostMortgagePlan>(back->GetLoanMonth(), back));
    });
    // The company's advances of a host's advance account (the repayments are the sales folder's).
    THostLeasingCACollection::SetAdvances([](const Ref<IHostElement>& host) -> Ref<IInterface> {
        auto list = std::make_shared<THost_CA_HostMortgageReceiveMoney_ByCompany>(host);
        auto syntax = query<IAccountBookSyntax>(host);
        list->SetAccountBook(syntax ? syntax->GetAccountBook() : nullptr);
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    });
    // Loan steps: the logs, the host's list of them, the customer's kanban
    // and the next-step action of a host's loan-step row.
    TTavVoucherClasses::RegisterList(QStringLiteral("THostHostLoanStepList"), OwnedListMaker<THostHostLoanStepList>());
    TTavVoucherClasses::RegisterList(QStringLiteral("TCustLoanStepKanBanCollection"), BoundListMaker<TCustLoanStepKanBanCollection>());
    TTavVoucherClasses::RegisterList(QStringLiteral("TNotLoanedStepKanBanCollection"), [](const Ref<IInterface>& book) -> Ref<IInterface> {
        auto kanban = std::make_shared<TNotLoanedStepKanBanCollection>();
        kanban->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(kanban);
    });
    THostLoanStepElement::SetActionMaker([](const Ref<THostLoanStepElement>& row, const QUuid& step) -> Ref<IInterface> {
        return row ? std::static_pointer_cast<IWorkProcessAction>(
                         std::make_shared<TLoanStepWorkProcessAction>(row->GetAccountBook(), row, step))
                   : nullptr;
    });
    // The mortgage kanbans: a customer's deductions, and the advances owed
    // as the first child of the advance repayments' folder.
    TTavVoucherClasses::RegisterList(QStringLiteral("TCustMortageKanBanCollection"), BoundListMaker<TCustMortageKanBanCollection>());
    THostLeasingReceivedManager::SetReceivableList([](const Ref<IInterface>& book) -> Ref<IInterface> {
        auto kanban = std::make_shared<THostMortgageReceiveAble>();
        kanban->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(kanban);
    });
}
