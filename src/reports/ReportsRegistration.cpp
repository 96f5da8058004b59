/*
 * Hands the report classes to four registries as factories, so the registries receive callables
 * and never a finished report. Each factory makes a new object when it is called. Apart from the
 * date-range list, each one binds its object to the book before returning it. The static cast at
 * the end of a factory picks the interface through which the caller first sees the object, while
 * ownership stays shared with the whole object.
 */
#include "reports/ReportsRegistration.h"

#include "basic/CustLinkClasses.h"
#include "product/OrganInterfaces.h"
#include "product/TavModuleTree.h"
#include "product/RptBuilder.h"
#include "product/SalesDateRangeLists.h"
#include "sales/HostCustAgreementCollection.h"
#include "reports/BizChartManager.h"
#include "reports/BizRpt.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/ReportFolders.h"
#include "reports/ToCheckManager.h"
#include "reports/ToDoManager.h"

namespace {

// A folder of the module tree, bound to the book.
template <class TFolder>
TModuleEntry ReportFolderEntry(int order, const char* name)
{
    // The account parameter is unnamed because this entry checks no rights: it yields a folder for
    // any user, even when there is no account.
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto folder = std::make_shared<TFolder>();
                folder->SetAccountBook(book);
                return std::static_pointer_cast<IAccountBookSyntax>(folder);
            }};
}

// A home-page folder for a user who holds any operation of one of its rights.
template <class TFolder>
TModuleEntry HomeListEntry(int order, const char* name, QList<QUuid> rights)
{
    // The rights are captured by copy, since the factory outlives this call and the list passed to
    // it.
    return {order, true, QString::fromLatin1(name),
            [rights](const Ref<IInterface>& book, const Ref<IAccountElement>& account) -> Ref<IInterface> {
                if (!account || std::none_of(rights.begin(), rights.end(), [&](const QUuid& r) { return account->HasAnyRight(r); }))
                    return nullptr;
                auto folder = std::make_shared<TFolder>();
                folder->SetAccountBook(book);
                return std::static_pointer_cast<IAccountBookSyntax>(folder);
            }};
}

} // namespace

void RegisterReports()
{
    TTavModuleTree::Register(ReportFolderEntry<THostChargeAgreementWithChildManager>(37, "THostChargeAgreementWithChildManager"));
    TTavModuleTree::Register(ReportFolderEntry<TReceivePayAbleManager>(52, "TReceivePayAbleManager"));
    TTavModuleTree::Register(ReportFolderEntry<THostStorageManager>(53, "THostStorageManager"));
    TTavModuleTree::Register(ReportFolderEntry<TBizChartManager>(54, "TBizChartManager"));
    TTavModuleTree::Register(HomeListEntry<TToDoManager>(59, "TToDoManager", {HomeLists::ToDo1Right, HomeLists::ToDo2Right}));
    TTavModuleTree::Register(HomeListEntry<TToCheckManager>(60, "TToCheckManager", {HomeLists::ToCheckRight}));
    // Year and month arrive with the call, so this single registration serves every month.
    TRptBuilder::RegisterMonthReport([](const Ref<IInterface>& book, int year, int month) -> Ref<IInterface> {
        auto report = std::make_shared<TMonthRpt>(year, month);
        report->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(report);
    });
    TRptBuilder::RegisterYearReport([](const Ref<IInterface>& book, int year) -> Ref<IInterface> {
        auto report = std::make_shared<TYearRpt>(year);
        report->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(report);
    });
    // Turns a maker without arguments into a factory that takes the book. The maker is copied into
    // the returned lambda, which is called after this expression has ended, and each call makes a
    // fresh parameter object.
    const auto param = [](auto made) {
        return [made](const Ref<IInterface>& book) -> Ref<IInterface> {
            auto object = made();
            object->SetAccountBook(book);
            return std::static_pointer_cast<IUIParamElement>(object);
        };
    };
    // The caller supplies both range and caption, so one class covers every date range offered for
    // this kind.
    TSalesDateRangeLists::Register(TSalesDateRangeLists::TKind::HostCustAgreement,
                                   [](const TDateRange& range, const QString& caption, const Ref<IInterface>&) -> Ref<IInterface> {
                                       return std::static_pointer_cast<IAccountBookSyntax>(
                                           std::make_shared<TDateRangeHostCustAgreement>(range, caption));
                                   });
    // The order of the two arguments matters: the month parameter comes first, then the year
    // parameter.
    TRptBuilder::RegisterParams(param([] { return std::make_shared<TWhatMonthRpt>(); }),
                                param([] { return std::make_shared<TWhatYearRpt>(); }));
    // The customer is fixed in the constructor and the book is set afterwards, so the list is
    // complete before the caller sees it.
    TCustLinkClasses::RegisterHostReceiveAbleList([](const Ref<ICustElement>& cust, const Ref<IInterface>& book) -> Ref<IInterface> {
        auto list = std::make_shared<TCustHostReceiveAbleList>(cust);
        list->SetAccountBook(book);
        return std::static_pointer_cast<IViewElement2>(list);
    });
}
