/*
 * Reads stock rows from database views and shows each one as a host with 15 columns. A list's
 * GetSelectSql joins the shared ColumnList to its own view and condition, and CreateElementFromRow
 * then fills a line from the row by position. Cell values are worked out from the host's getters
 * when GetValue is called. The receipt into storage is looked up on first need and kept by the
 * line, while the holder captions are shared by the lines of one read.
 */
#include "reports/StorageHostCollection.h"

#include "core/FormatRoutines.h"
#include "core/ShortCutBuilder.h"
#include "data/LinkManInterfaces.h"
#include "data/VoucherInterfaces.h"
#include "platform/ProgramClock.h"
#include "product/RegisterElementInterfaces.h"
#include "reports/OrganStorageChart.h"
#include "reports/ReportAgeing.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// The position in this table is the column index, so its order must match the cases in GetValue
// and its length the 15 of GetColumnCount. The last member tells whether the column is shown: 6,
// 7, 11 and 13 are not.
const TReportColumn kStockColumns[] = {
    {"停放地点", Text, true},       {"主机型号", Text, true},       {"主机号", Text, true},
    {"发动机型号", Text, true},     {"发动机号", Text, true},       {"配置", Text, true},
    {"参考价", Money, false},       {"主机类型", Text, false},      {"供货商", Text, true},
    {"完工日", Text, true},         {"入库日", Text, true},         {"存放时间(日)", Number, false},
    {"存放时间(月)", Number, true}, {"存放时间(年)", Number, false}, {"备注", Text, true}};

// Ends the statement with its semicolon, so it must be the last part appended. The leading space
// separates it from the view name or condition before it.
const QString kStockOrder = QStringLiteral(" order by Location Asc,Provider_IID Desc,Host_model_IID Asc,CompleteDate Asc;");

// A year before 1900 is treated as no date: 1899-12-30 gives an empty text, 1900-01-01 is shown.
QString DayText(const QDateTime& value)
{
    return value.isValid() && value.date().year() >= 1900 ? ShortDateText(value.date()) : QString();
}

} // namespace

// ---- Stock line ---------------------------------------------------------------------

Ref<IInterface> TStorageHostElement::QueryInterface(const InterfaceId& id)
{
    // The line's read operation is made only when asked for, already read.
    if (id.Is<ISynchronizationAble>() && !loadedMarked_) {
        // Set before MarkLoaded runs, so a query for the same interface from within that call does
        // not start it again.
        loadedMarked_ = true;
        MarkLoaded();
    }
    return THostElement::QueryInterface(id);
}

QString TStorageHostElement::GetColumnCaption(int index)
{
    return index >= 0 && index < 15 ? QString::fromUtf8(kStockColumns[index].Caption) : QString();
}

int TStorageHostElement::GetColumnKind(int index)
{
    // An index outside the table gets the same -1 as a hidden column.
    return index >= 0 && index < 15 && kStockColumns[index].Shown ? 0 : -1;
}

unsigned TStorageHostElement::GetColumnFlags(int index)
{
    return index >= 0 && index < 15 ? kStockColumns[index].Kind : Text;
}

Ref<IInterface> TStorageHostElement::Receipt()
{
    // The flag is set before the look-up, so a missing receipt or a failed read is remembered too
    // and the line does not ask again. On an exception the guard logs it and the receipt stays
    // null.
    if (!receiptRead_) {
        receiptRead_ = true;
        receipt_ = ReportsGuarded(Ref<IInterface>(), [this] { return GetInStorage(); });
    }
    return receipt_;
}

QDateTime TStorageHostElement::ReceiptDate()
{
    auto receipt = query<IVoucherElement>(Receipt());
    return receipt ? receipt->GetVrDate() : QDateTime();
}

Ref<IInterface> TStorageHostElement::GetTarget()
{
    // Uses the same cached receipt as the storage date, so the shortcut opens the document whose
    // date the line shows.
    return Receipt();
}

QVariant TStorageHostElement::GetValue(int index)
{
    // A getter that throws costs only its own cell, which becomes an empty text; the other columns
    // still show.
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        switch (index) {
        case 0: return GetPlaceText();
        case 1: {
            auto model = GetModel();
            return model ? model->GetModelName() : QString();
        }
        case 2: return GetSerialNumber();
        case 3: return GetEngineModel();
        case 4: return GetEngineSerialNumber();
        case 5: return GetDisposition();
        case 6: return QString();
        case 7: return GetFlag() ? QStringLiteral("二手机") : QStringLiteral("新机");
        case 8: {
            auto provider = GetProvider();
            return provider ? provider->GetProviderName() : QString();
        }
        case 9: return DayText(GetCompleteDate());
        case 10: return DayText(ReceiptDate());
        // The three columns express one duration in different units, so they share the calculation
        // and differ only in the member picked at the end.
        case 11:
        case 12:
        case 13: {
            // Without a receipt date there is no start to count from, and the cell stays empty
            // instead of showing 0.
            const QDateTime received = ReceiptDate();
            if (!received.isValid())
                return QString();
            // Measured against the program clock on each call and not stored, so the figure grows
            // while the list stays open.
            const TReportDuration stored = TReportDuration::Between(TProgramClock::Now(), received);
            return index == 11 ? stored.Days : index == 12 ? stored.Months : stored.Years;
        }
        case 14: return GetComments();
        default: return QString();
        }
    });
}

// ---- Lists -------------------------------------------------------------------------

TStorageHostCollection::TStorageHostCollection(const QUuid& iid)
    : TReportCollection(iid, QStringLiteral("报表"), ReportFolders::HostStorage, TLinkWord::Upper)
{
}

// The order is a contract with CreateElementFromRow, which passes each value on under its
// position: IID is field 0, Organ_IID 13 and Location 15. Moving or inserting a name here would
// put values into the wrong host fields.
QString TStorageHostCollection::ColumnList()
{
    return QStringLiteral("IID,EstablishTime,ModifiedTime,Comments,Status,Provider_IID,Host_model_IID,Host_serial_number,"
                          "HostGuaranteSn,Engine_model_Name,Engine_serial_number,Disposition,CompleteDate,Organ_IID,OrganType,"
                          "Location");
}

HResult TStorageHostCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto host = std::make_shared<TStorageHostElement>();
    host->SetAccountBook(GetAccountBook());
    // The lines of one read look each holder up once.
    if (auto lookUps = LookUps(); !holderCaptions_ || captionsRead_.lock() != lookUps) {
        // Starts an empty caption store for the first line, or when the report's look-ups object
        // is no longer the one seen before, so captions from an earlier read are not reused.
        holderCaptions_ = std::make_shared<THostElement::THolderCaptions>();
        // Held weakly, so this list does not keep old look-ups alive; once they are gone, lock
        // gives null, which differs from any live object.
        captionsRead_ = lookUps;
    }
    // Every line made from the same look-ups holds this one store.
    host->ShareHolderCaptions(holderCaptions_);
    for (int i = 0; i < row.size(); ++i)
        host->SetFieldValue(i, row[i]);
    element = std::static_pointer_cast<IHostElement>(host);
    return S_OK;
}

TCompanyStoreageHostCollection::TCompanyStoreageHostCollection()
    : TKeyedStorageHostCollection(QUuid(QStringLiteral("{75CEAB94-366C-434C-9291-616E49B127A3}")))
{
}

// Has no condition, so the view alone decides which hosts are listed.
QString TCompanyStoreageHostCollection::GetSelectSql()
{
    return QStringLiteral("select ") + ColumnList() + QStringLiteral(" From R_LocalHostStorage") + kStockOrder;
}

void TCompanyStoreageHostCollection::GetNavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    // The first entry is built as text with no factory, while the second carries one that opens
    // the chart.
    list->Add(TShortCutBuilder{QStringLiteral("库存明细"), {}, {}}.BuildText());
    // The entry keeps only a weak link, so a bar left open does not keep the book alive. The book
    // is locked when the chart is made, and the chart gets null if it has gone by then.
    std::weak_ptr<IInterface> book = GetAccountBook();
    list->Add(TShortCutBuilder{QStringLiteral("网点分布"), [book]() -> Ref<IInterface> {
                  auto chart = std::make_shared<TOrganStorageChart>();
                  chart->SetAccountBook(book.lock());
                  return std::static_pointer_cast<IViewElement2>(chart);
              }, {}}.Build());
}

TLocalStoreageHostCollection::TLocalStoreageHostCollection()
    : TKeyedStorageHostCollection(QUuid(QStringLiteral("{54BEA0EB-D26D-49A7-BBBB-C7BCC022712A}")))
{
}

QString TLocalStoreageHostCollection::GetSelectSql()
{
    // The parentheses keep the sale-place condition together whatever operators it contains. The
    // arg call applies only to the literal before it, not to the column list.
    return QStringLiteral("select ") + ColumnList()
        + QStringLiteral(" From R_LocalHostStorage where (%1)").arg(SalePlaceCondition(QStringLiteral("Organ_IID"))) + kStockOrder;
}

// The fresh IID keeps lists apart: two lists for the same holder are still two different objects,
// unlike the lists here with a fixed IID.
TOrganStoreageHostCollection::TOrganStoreageHostCollection(const Ref<IInterface>& organ)
    : TKeyedStorageHostCollection(QUuid::createUuid()), organ_(organ)
{
}

QString TOrganStoreageHostCollection::GetCaption()
{
    // Read from the holder on each call, so the caption follows its current name; without a holder
    // only the fixed words remain.
    auto organ = query<IOrganElement>(organ_);
    return QStringLiteral("%1 主机库存清单").arg(organ ? organ->GetOrganName() : QString());
}

QString TOrganStoreageHostCollection::GetSelectSql()
{
    auto id = query<IUniqueObject>(organ_);
    return QStringLiteral("select ") + ColumnList()
        + QStringLiteral(" From R_LocalHostStorage where (Organ_IID=%1)").arg(GuidLiteral(id ? id->GetIID() : QUuid()))
        + kStockOrder;
}

TMoveOutStoreageHostCollection::TMoveOutStoreageHostCollection()
    : TStorageHostCollection(QUuid(QStringLiteral("{55FBDCA2-E0BD-4807-AB71-645B31F86723}")))
{
}

QString TMoveOutStoreageHostCollection::GetSelectSql()
{
    // Leaves out kStockOrder and brings its own semicolon, so the order of the rows is up to the
    // database.
    return QStringLiteral("select ") + ColumnList() + QStringLiteral(" From R_MoveOutHostStorage;");
}
