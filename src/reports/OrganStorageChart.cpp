/*
 * Charts the stock per holder from R_Chart_HostStorage_ByOrgan, largest count first. A row stores
 * only the holder's GUID and type; its label, hint, name cell and detail list all go through
 * Organ(), which finds the holder in the account book and remembers it.
 */
#include "reports/OrganStorageChart.h"

#include "core/ShortCutBuilder.h"
#include "data/LinkManInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "reports/ReportsLog.h"
#include "reports/StorageHostCollection.h"

const QList<TReportColumn>& TOrganValueElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{{"销售网点", Text, true}, {"库存数量", Number, true}, {"描述", Text, true}};
    return columns;
}

// A separate flag marks the lookup as done, so a holder that was not found is not searched again
// on each repaint. A changed GUID starts a new lookup. The row needs its account book before the
// first call, since an empty answer is remembered too.
Ref<IInterface> TOrganValueElement::Organ()
{
    if (!asked_ || cachedId_ != Record.Organ_IID) {
        asked_ = true;
        cachedId_ = Record.Organ_IID;
        organ_ = ReportsGuarded(Ref<IInterface>(), [this]() -> Ref<IInterface> {
            auto book = Book();
            return book && !cachedId_.isNull() ? book->GetOrgan(cachedId_, Record.OrganType) : nullptr;
        });
    }
    return organ_;
}

QString TOrganValueElement::OrganName()
{
    auto organ = query<IOrganElement>(Organ());
    return organ ? organ->GetOrganName() : QString();
}

QString TOrganValueElement::GetLabel()
{
    return Organ() ? QStringLiteral("%1 %2 台").arg(OrganName()).arg(Record.StorageCnt) : QString();
}

QString TOrganValueElement::GetHint()
{
    return Organ() ? QStringLiteral("%1\r%2").arg(OrganName(), Record.StorageDesc) : Record.StorageDesc;
}

QVariant TOrganValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return OrganName();
    case 1: return Record.StorageCnt;
    case 2: return Record.StorageDesc;
    default: return QString();
    }
}

// The new list is bound through Bound() before it is handed out; a row without a holder opens
// nothing.
Ref<IInterface> TOrganValueElement::DetailList()
{
    auto organ = Organ();
    return organ ? Bound(Ref<IInterface>(std::make_shared<TOrganStoreageHostCollection>(organ))) : nullptr;
}

TOrganStorageChart::TOrganStorageChart()
    : TReportChart(QUuid(QStringLiteral("{C57DC64C-6A5C-4BC8-BA61-794C101F31C7}")), ReportFolders::HostStorage)
{
}

QString TOrganStorageChart::GetSelectSql()
{
    return QStringLiteral("select  Organ_IID,OrganType,StorageCnt,StorageDesc From R_Chart_HostStorage_ByOrgan order by StorageCnt desc;");
}

HResult TOrganStorageChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TOrganValueElement>(row, element);
}

void TOrganStorageChart::GetNavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    // The link keeps only a weak reference, so a bar left open does not keep the account book
    // alive. The stock list is made when the link's function runs, not while the bar is built.
    std::weak_ptr<IInterface> book = GetAccountBook();
    list->Add(TShortCutBuilder{QStringLiteral("库存明细"), [book]() -> Ref<IInterface> {
                  auto stock = std::make_shared<TCompanyStoreageHostCollection>();
                  stock->SetAccountBook(book.lock());
                  return std::static_pointer_cast<IViewElement2>(stock);
              }, {}}.Build());
    list->Add(TShortCutBuilder{QStringLiteral("网点分布"), {}, {}}.BuildText());
}
