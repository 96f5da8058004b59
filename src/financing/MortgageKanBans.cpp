/*
 * Supplies the lines of the mortgage kanbans from database rows. A collection hands out its select
 * statement, and CreateElementFromRow turns a row into a line by column position, so the field
 * list of the select and the setter of the line have to agree on one order. The deduction kanbans
 * share a base class and differ in caption and where clause. A line of the advance kanban holds
 * IDs and amounts; names come from the account book when a cell is asked for, and the objects
 * found are kept in the line for later cells.
 */
#include "financing/MortgageKanBans.h"

#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/VoucherScope.h"
#include "financing/AdvHostMortgageBackElement.h"
#include "financing/FinancingLog.h"
#include "product/HostMortgageBackElement.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

namespace {

QString ResourceIcon(const QString& name)
{
    auto program = GetProgram();
    // Both values go into one arg call, so a percent sign in the library name can't be taken for
    // the second placeholder. Without a program the library part stays empty.
    return QStringLiteral("res://%1/%2").arg(program ? program->GetResourceDllName() : QString(), name);
}

} // namespace

// ---- Mortgage-back kanbans -------------------------------------------------------------------

TMortgageKanBanCollection::TMortgageKanBanCollection()
{
    // A new ID per instance goes into GetHref, so two kanbans of this family have different
    // addresses; the advance kanban uses a fixed ID instead.
    SetIID(::NewGUID());
}

QString TMortgageKanBanCollection::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(TavKinds::HostMortgageAgreement), GUIDToString(GetIID()));
}

QString TMortgageKanBanCollection::GetIconUrl()
{
    return ResourceIcon(QStringLiteral("FOLDER_Notice.BMP"));
}

HResult TMortgageKanBanCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        auto line = std::make_shared<TAdvHostMortgageBackElement>();
        line->SetAccountBook(GetAccountBook());
        for (int i = 0; i < row.size(); ++i)
            line->SetFieldFromRow(i, row[i]);
        // Handed out after the last field is set: an exception before this leaves the caller's
        // reference as it was.
        element = std::static_pointer_cast<IPriorityListItem>(line);
        return S_OK;
    });
}

QString TNotCompleteMortageKanBanCollection::GetSelectSql()
{
    const QString places = TVoucherScope::Condition(GetAccountBook(), TavKinds::HostMortgageAgreement);
    // NULL is tested apart because a comparison with NULL is not true in SQL and such rows would
    // drop out. With LoanMonth 12, a row at BackPeriodIndex 11 is listed and one at 12 is not. The
    // brackets around %1 keep an OR in the place condition from reaching past the AND.
    return QStringLiteral("select ") + THostMortgageBackElement::ColumnList()
        + QStringLiteral(" From CHostObject_MortgageBack where (%1)  and (BackPeriodIndex is NULL or BackPeriodIndex<LoanMonth) "
                         "order by  SalePlace_IID desc ;")
              .arg(places);
}

QString TCustMortageKanBanCollection::GetCaption()
{
    auto cust = query<ICustElement>(cust_);
    return QStringLiteral("%1 融资月度扣款看板").arg(cust ? cust->GetCustomerName() : QString());
}

QString TCustMortageKanBanCollection::GetSelectSql()
{
    auto unique = query<IUniqueObject>(cust_);
    // The customer is the one filter here: neither the sale places nor the progress of the
    // deductions narrows the list.
    return QStringLiteral("select ") + THostMortgageBackElement::ColumnList()
        + QStringLiteral(" From CHostObject_MortgageBack where Cust_IID=%1  order by  SalePlace_IID desc ;")
              .arg(GuidToSql(unique ? unique->GetIID() : QUuid()));
}

// ---- The advance kanban ----------------------------------------------------------------------

const QUuid THostMortgageReceiveAble::KanBanIID{QStringLiteral("{E1492FD5-E0D7-4D5A-8B99-275F58036AB6}")};

// Keeps the customer while its ID equals Cust_IID and looks it up again otherwise. When a lookup
// is due, a null ID or a book that is gone gives null, since book_ is weak and does not keep the
// book alive.
Ref<IInterface> MortgageKanBan::THostMortgageReceiveAbleElement::Cust()
{
    auto unique = query<IUniqueObject>(cust_);
    if (!unique || unique->GetIID() != Cust_IID) {
        auto book = query<ITavAccountBookElement>(book_.lock());
        cust_ = book && !Cust_IID.isNull() ? book->GetCust(Cust_IID) : nullptr;
    }
    return cust_;
}

QString MortgageKanBan::THostMortgageReceiveAbleElement::GetColumnCaption(int index)
{
    // The captions follow the order of the cases in GetValue, and their number has to match
    // GetColumnCount.
    static const char* const captions[] = {"网点",     "客户",     "银行",     "主机型号", "主机",     "应收垫款", "还款总额",
                                           "垫款总额", "垫款期数", "扣款总额", "本金总额", "利息总额", "罚息总额"};
    return index >= 0 && index < 13 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant MortgageKanBan::THostMortgageReceiveAbleElement::GetValue(int index)
{
    return Guarded(lcFinancing(), QVariant(), [&]() -> QVariant {
        auto book = query<ITavAccountBookElement>(book_.lock());
        // Returns the cached object while it carries the wanted ID and looks it up otherwise. A
        // null ID clears the cache without a lookup; with the book gone, the cache stays as it is.
        auto keep = [&](Ref<IInterface>& cache, const QUuid& id, auto lookup) -> Ref<IInterface> {
            auto unique = query<IUniqueObject>(cache);
            if ((!unique || unique->GetIID() != id) && book)
                cache = id.isNull() ? nullptr : lookup(*book, id);
            return cache;
        };
        // Model and serial number share host_, so one successful lookup serves both columns.
        auto hostOf = [&]() {
            return query<IHostElement>(keep(host_, Host_IID, [](ITavAccountBookElement& b, const QUuid& id) -> Ref<IInterface> {
                return b.GetHost(id);
            }));
        };
        switch (index) {
        case 0: {
            auto place = query<IElement>(keep(salePlace_, SalePlace_IID, [](ITavAccountBookElement& b, const QUuid& id) -> Ref<IInterface> {
                return b.GetSalePlace(id);
            }));
            return place ? place->GetCaption() : QString();
        }
        case 1: {
            auto cust = query<ICustElement>(Cust());
            return cust ? cust->GetCustomerName() : QString();
        }
        case 2: {
            auto bank = query<IBankElement>(keep(bank_, Bank_IID, [](ITavAccountBookElement& b, const QUuid& id) -> Ref<IInterface> {
                return b.GetBank(id);
            }));
            return bank ? bank->GetFullName() : QString();
        }
        case 3: {
            auto host = hostOf();
            auto model = host ? host->GetModel() : nullptr;
            return model ? model->GetModelName() : QString();
        }
        case 4: {
            auto host = hostOf();
            return host ? host->GetSerialNumber() : QString();
        }
        // The advances not yet paid back: LeasingTotal 500 and ReceivedAmount 200 show 300.
        case 5: return QVariant::fromValue(LeasingTotal - ReceivedAmount);
        case 6: return QVariant::fromValue(ReceivedAmount);
        case 7: return QVariant::fromValue(LeasingTotal);
        case 8: return LeasingCnt;
        // Added up from the three columns that follow, so it agrees with them: 1000, 50 and 5 show
        // 1055.
        case 9: return QVariant::fromValue(BackPrincipayTotal + BackInterestTotal + BackForfeitTotal);
        case 10: return QVariant::fromValue(BackPrincipayTotal);
        case 11: return QVariant::fromValue(BackInterestTotal);
        case 12: return QVariant::fromValue(BackForfeitTotal);
        default: return QVariant();
        }
    });
}

// Tied to the column order of GetValue: text up to 4, the count at 8, money elsewhere. A column
// put in between shifts these limits and the one in GetColumnKind.
unsigned MortgageKanBan::THostMortgageReceiveAbleElement::GetColumnFlags(int index)
{
    if (index <= 4)
        return CellBit::Text;
    return index == 8 ? CellBit::Number : CellBit::Money;
}

THostMortgageReceiveAble::THostMortgageReceiveAble()
{
    // The fixed ID makes GetHref give the same address for every instance.
    SetIID(KanBanIID);
}

QString THostMortgageReceiveAble::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostLeasingReceived), GUIDToString(KanBanIID));
}

QString THostMortgageReceiveAble::GetIconUrl()
{
    return ResourceIcon(QStringLiteral("FOLDER_ALARM.BMP"));
}

// The field list comes from the same Columns() table that SetValue uses, which keeps select and
// setter in step. The test <>0 lets negative balances through as well.
QString THostMortgageReceiveAble::GetSelectSql()
{
    // Every sale place: the advances are collected wherever the host was sold.
    return QStringLiteral("select  ") + TTavDataView::HostMortgageReceiveAble::Columns().FieldList()
        + QStringLiteral(" From R_Host_MortgageReceiveAble where LeasingReceiveAbleAmount<>0 order by SalePlace_IID desc,"
                         "Bank_IID desc");
}

HResult THostMortgageReceiveAble::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        auto item = std::make_shared<MortgageKanBan::THostMortgageReceiveAbleElement>(GetAccountBook());
        for (int i = 0; i < row.size(); ++i)
            item->SetValue(i, row[i]);
        element = std::static_pointer_cast<IPriorityListItem>(item);
        return S_OK;
    });
}
