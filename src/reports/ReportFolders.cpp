/*
 * Fills the report folders with the lists and charts the logged-in user may open, and runs the
 * parameter entries that ask for something before they have a list. A folder drops its children in
 * BeginLoad and makes them anew in DoLoad through AddChildren, which tests the rights. A parameter
 * entry works in two steps: Execute shows a dialog and keeps the choice, then GetResult builds a
 * report from it and binds it to the entry's book. Until a choice has been made, GetResult gives
 * nothing.
 */
#include "reports/ReportFolders.h"

#include "basic/FmSelectSalePlace.h"
#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "grid/ElementEdit.h"
#include "platform/ProgramClock.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountElement.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/OrganStorageChart.h"
#include "reports/PayAbleCollection.h"
#include "reports/ReceiveAbleCharts.h"
#include "reports/ReportsLog.h"
#include "reports/StorageHostCollection.h"
#include "shell/SelectYear.h"

namespace {

// The register of the sale places, where the dialog picks one.
const QUuid kSalePlaceRegister{QStringLiteral("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}")};

template <class T>
Ref<IInterface> NewChild()
{
    // The cast names the base through which the new object is handed on as an IInterface.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>());
}

} // namespace

// ---- Folders -------------------------------------------------------------------------

TReportFolder::TReportFolder(const QUuid& iid, const QString& caption, const QString& hint) : caption_(caption), hint_(hint)
{
    SetIID(iid);
}

// Drops the children of the previous load, so loading again does not list them twice and picks up
// changed rights.
HResult TReportFolder::BeginLoad()
{
    ReleaseChildren(GetItems());
    return S_OK;
}

HResult TReportFolder::DoLoad()
{
    const HResult hr = Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        AddChildren();
        return S_OK;
    });
    // The block itself only returns S_OK, so E_FAIL is the fallback of Guarded, given when adding
    // the children broke off partway.
    if (hr == E_FAIL)
        ReleaseChildren(GetItems());  // no half-made folder
    return hr;
}

void TReportFolder::Add(const Ref<IInterface>& child)
{
    // A null child is skipped, so AddChildren need not test what it made.
    if (child)
        GetItems()->Add(child);
}

Ref<IAccountElement> TReportFolder::Account()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return book ? book->GetAccount() : nullptr;
}

bool TReportFolder::CheckRight(const QUuid& right, int operation)
{
    // Without a book or an account the answer is no, so a folder not yet bound to a book shows
    // none of the entries that need a right.
    auto account = Account();
    return account && account->CheckRight(right, operation);
}

THostStorageManager::THostStorageManager()
    : TReportFolder(ReportFolders::HostStorage, QStringLiteral("主机库存管理"), QStringLiteral("包括：\r\n"))
{
}

void THostStorageManager::AddChildren()
{
    auto account = query<ITavAccountElement>(Account());
    if (!account)
        return;
    // A user of every sale place gets the company entries even without the right. The branches
    // exclude each other: someone holding both rights sees the company entries and not the local
    // list as well.
    if (account->IsAllSalePlace() || account->CheckRight(ReportRights::HostStorage, ReportRights::Company)) {
        Add(NewChild<TCompanyStoreageHostCollection>());
        Add(NewChild<TMoveOutStoreageHostCollection>());
        Add(NewChild<TWhatSalePlaceParamHostStorage>());
        Add(NewChild<TOrganStorageChart>());
    } else if (account->CheckRight(ReportRights::HostStorage, ReportRights::Local)) {
        Add(NewChild<TLocalStoreageHostCollection>());
    }
}

TReceivePayAbleManager::TReceivePayAbleManager()
    : TReportFolder(ReportFolders::ReceivePayAble, QStringLiteral("主机应收应付"), QStringLiteral("主机应收应付"))
{
}

void TReceivePayAbleManager::AddChildren()
{
    // Company wins over local here too, but there is no shortcut for a user of every sale place:
    // the right itself decides.
    if (CheckRight(ReportRights::ReceiveAble, ReportRights::Company)) {
        Add(NewChild<TCompanyHostReceiveAbleList>());
        Add(NewChild<TCompanyCreditReceiveAbleList>());
        Add(NewChild<TCompanyMortgageReceiveAble>());
        Add(NewChild<TMoneySourceReceiveAbleChart>());
        Add(NewChild<TSalePlaceReceiveAbleChart>());
        Add(NewChild<TCatalogReceiveAbleChart>());
    } else if (CheckRight(ReportRights::ReceiveAble, ReportRights::Local)) {
        Add(NewChild<TLocalHostReceiveAbleList>());
        Add(NewChild<TLocalCreditReceiveAbleList>());
        Add(NewChild<TLocalHostMortgageReceiveAbleList>());
    }
    // Tested apart from the receivables, so the two groups add up: a user with the local
    // receivables right and this one gets three lists and then two, five entries in all.
    if (CheckRight(ReportRights::PayAble, 0)) {
        Add(NewChild<TCompanyHostPayAbleList>());
        Add(NewChild<TCompanyCreditPayAbleList>());
    }
}

THostChargeAgreementWithChildManager::THostChargeAgreementWithChildManager()
    : TReportFolder(ReportFolders::HostChargeWithChild, QStringLiteral("主机费用清单"), QStringLiteral("主机费用清单"))
{
}

void THostChargeAgreementWithChildManager::AddChildren()
{
    Add(NewChild<TThisWeekHostChargeWithChildAgreement>());
    Add(NewChild<TThisMonthHostChargeWithChildAgreement>());
    Add(NewChild<TPriorMonthHostChargeWithChildAgreement>());
    Add(NewChild<TThisYearHostChargeWithChildAgreement>());
    // Unlike its neighbours this entry is a parameter object: it asks for a year first and makes
    // its list from the answer.
    Add(NewChild<TQueryDateRangeParamHostChargeWithChildAgreement>());
    Add(NewChild<TAllHostChargeWithChildAgreement>());
}

// ---- Parameter objects ----------------------------------------------------------------

TReportParam::TReportParam(const QUuid& iid, const QUuid& folder, const QString& typeName, const QString& icon)
    : iid_(iid), folder_(folder), typeName_(typeName), icon_(icon)
{
}

QString TReportParam::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(folder_), GUIDToString(iid_));
}

QString TReportParam::GetIconUrl()
{
    return ReportIconUrl(icon_);
}

const QUuid TWhatSalePlaceParamHostStorage::ParamIID{QStringLiteral("{8F51C330-AE54-4C84-88E0-24F0EA01EC41}")};

TWhatSalePlaceParamHostStorage::TWhatSalePlaceParamHostStorage()
    : TSalePlaceParam(ParamIID, ReportFolders::HostStorage, QStringLiteral("报表"), QStringLiteral("FOLDER.BMP"))
{
}

Ref<IInterface> AskSalePlace(const Ref<IInterface>& owner)
{
    auto book = query<IOrvikAccountBookElement>(owner);
    TFmSelectSalePlace dialog;
    // The dialog hands in the text typed, and the choice is made from the sale-place register of
    // the book, opened anew at each call. Null means nothing was picked.
    dialog.ESalePlace->SetSelectFunction([book](const QString& text) -> Ref<IInterface> {
        Ref<IInterface> folder, picked;
        auto program = GetProgram();
        if (!book || !program || book->GetSyntax(GUIDToString(kSalePlaceRegister), folder) != S_OK)
            return nullptr;
        program->SelectElement(folder, text, picked);
        // Only an element that is a sale place is accepted; anything else picked counts as no
        // choice.
        return query<ISalePlaceElement>(picked) ? picked : nullptr;
    });
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.SelectedSalePlace();
}

std::optional<int> AskLastYear()
{
    // Twelve months back always falls in the previous year, so last year is proposed: on
    // 2024-02-29 the date becomes 2023-02-28 and the dialog starts at 2023.
    return TFmSelectYear::Ask(nullptr, TProgramClock::Now().addMonths(-12).date().year());
}

Ref<IInterface> TWhatSalePlaceParamHostStorage::MakeFor(const Ref<IInterface>& salePlace)
{
    // The list has no book yet; TSalePlaceParam::GetResult binds it.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TOrganStoreageHostCollection>(salePlace));
}

HResult TYearParam::Execute()
{
    return Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        const std::optional<int> year = AskLastYear();
        // Cancelling answers S_FALSE and leaves year_ alone, so a year chosen earlier still serves
        // GetResult.
        if (!year)
            return S_FALSE;
        year_ = *year;
        return S_OK;
    });
}

Ref<IInterface> TYearParam::GetResult()
{
    // Zero stands for no year chosen yet.
    if (year_ == 0)
        return nullptr;
    auto result = MakeFor(year_);
    if (auto syntax = query<IAccountBookSyntax>(result))
        syntax->SetAccountBook(GetAccountBook());
    // Called once the book is set, so an override receives a report already bound. Each call of
    // GetResult makes a new report.
    Built(result);
    return result;
}

HResult TSalePlaceParam::Execute()
{
    return Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        auto place = AskSalePlace(GetAccountBook());
        // As with the year, cancelling keeps the sale place chosen before.
        if (!place)
            return S_FALSE;
        salePlace_ = place;
        return S_OK;
    });
}

Ref<IInterface> TSalePlaceParam::GetResult()
{
    if (!salePlace_)
        return nullptr;
    auto result = MakeFor(salePlace_);
    if (auto syntax = query<IAccountBookSyntax>(result))
        syntax->SetAccountBook(GetAccountBook());
    // Kept so that GetChild can answer with the very list handed out here; a later call replaces
    // it.
    last_ = result;
    return result;
}

Ref<IInterface> TSalePlaceParam::GetChild(const QString& segment)
{
    // Any segment containing "manager", in upper or lower case, leads to the last list made; it is
    // null until GetResult has built one.
    return segment.contains(QStringLiteral("MANAGER"), Qt::CaseInsensitive) ? last_ : nullptr;
}

const QUuid TQueryDateRangeParamHostChargeWithChildAgreement::ParamIID{QStringLiteral("{99BC2BFE-72F3-4264-9604-A7559AB57DAA}")};

TQueryDateRangeParamHostChargeWithChildAgreement::TQueryDateRangeParamHostChargeWithChildAgreement()
    : TReportParam(ParamIID, ReportFolders::HostChargeWithChild, QStringLiteral("台帐"), QStringLiteral("FOLDER_REPORT.BMP"))
{
}

HResult TQueryDateRangeParamHostChargeWithChildAgreement::Execute()
{
    return Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        const std::optional<int> year = AskLastYear();
        if (!year)
            return S_FALSE;
        // Caption and range are set together after the dialog, so they name the same year: 2023
        // gives "2023 年" and the range of 2023. Cancelling changes neither.
        captionText_ = QStringLiteral("%1 年").arg(*year);
        range_ = YearRange(*year);
        return S_OK;
    });
}

Ref<IInterface> TQueryDateRangeParamHostChargeWithChildAgreement::GetResult()
{
    // No list is made from a range that is not valid, so Execute has to succeed first.
    if (!range_.IsValid())
        return nullptr;
    auto list = std::make_shared<TDateRangeHostChargeAgreement>(range_, captionText_);
    list->SetAccountBook(GetAccountBook());
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}
