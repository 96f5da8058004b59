/*
 * Supplies what the product's documents and requests add to the framework: the card's text, the
 * actions a status allows, and the data of the one host a document names. The host columns, model
 * texts and navigation bar of TTavHostVoucher go through GetHost, which asks the account book and
 * holds the answer. For lists, ReadForRows first has the book read the hosts of many rows
 * together, so that later look-ups need not go one by one. The column functions share one
 * numbering, 0 to 14.
 */
#include "product/TavVoucher.h"

#include "core/CellBits.h"
#include "core/InterfaceList.h"
#include "product/ProductLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"

// The card is the view data read as text; data that has no text form gives an empty string.
QString TTavVoucher::GetDocHtml()
{
    QVariant data;
    GetViewData(data);
    return data.toString();
}

int TTavVoucher::GetActionsOfStatus(int status)
{
    return KindActionsOfStatus(GetTypeIID(), status, StatusActions::Plain);
}

int TTavVoucher::KindActionsOfStatus(const QUuid& kind, int status, const TStatusActions& otherwise)
{
    const TTavKindRow* row = TavKindRegistry::Find(kind);
    // Both a kind without a row and a row without an Actions pointer fall back to `otherwise`.
    return (row && row->Actions ? *row->Actions : otherwise).Of(status);
}

int TTavRequest::GetActionsOfStatus(int status)
{
    // TTavRequest does not derive from TTavVoucher, so it borrows the static function to follow
    // the same rule.
    return TTavVoucher::KindActionsOfStatus(GetTypeIID(), status, StatusActions::Plain);
}

Ref<IHostElement> TTavHostVoucher::GetHost()
{
    return Guarded<Ref<IHostElement>>(lcProduct(), nullptr, [&]() -> Ref<IHostElement> {
        const QUuid id = GetHostIID();
        // Comparing IIDs makes the held host follow the document: once Host_IID changes, the old
        // host no longer matches. A held null is no match either, so the book is asked again at
        // the next call.
        if (host_ && host_->GetIID() == id)
            return host_;
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        // A null IID or a missing book also overwrites host_, so no host of an earlier IID stays
        // behind.
        host_ = book && !id.isNull() ? book->GetHost(id) : nullptr;
        return host_;
    });
}

namespace {

// The book keeps the hosts the rows of class T name, read together.
template <class T>
void ReadHostsOfRows(const Ref<IInterface>& accountBook, const QList<Ref<IInterface>>& rows)
{
    auto book = query<ITavAccountBookElement>(accountBook);
    if (!book)
        return;
    QList<QUuid> ids;
    ids.reserve(rows.size());
    // Rows of another class are skipped. The IIDs go to the book as they are, null and repeated
    // ones included.
    for (const auto& row : rows)
        if (auto document = std::dynamic_pointer_cast<T>(row))
            ids << document->GetHostIID();
    book->ReadHosts(ids);
}

}  // namespace

void TTavHostVoucher::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavVoucher::ReadForRows(rows);
    ReadHostsOfRows<TTavHostVoucher>(GetAccountBook(), rows);
}

void TTavHostRequest::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavRequest::ReadForRows(rows);
    ReadHostsOfRows<TTavHostRequest>(GetAccountBook(), rows);
}

void TTavHostVoucher::Init_NavBars(const Ref<IInterfaceList>& list)
{
    THostNavBars::Build(list, SelfRef(), GetHost(), GetNavLinks());
}

void TTavHostRequest::Init_NavBars(const Ref<IInterfaceList>& list)
{
    GuardedRun(lcProduct(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        const QUuid id = GetHostIID();
        // A request holds no host of its own, so each call looks it up in the book. Build gets
        // null when there is no book or no IID.
        THostNavBars::Build(list, SelfRef(), book && !id.isNull() ? book->GetHost(id) : nullptr, GetNavLinks());
    });
}

Ref<IModelElement> TTavHostVoucher::GetHostModel()
{
    auto host = GetHost();
    return host ? host->GetModel() : nullptr;
}

QString TTavHostVoucher::GetModelName()
{
    auto model = GetHostModel();
    // Model and host are each tested on the way, so a document without either shows empty text, as
    // do the getters below.
    return model ? model->GetModelName() : QString();
}

QString TTavHostVoucher::GetHostNo()
{
    auto host = GetHost();
    return host ? host->GetSerialNumber() : QString();
}

QString TTavHostVoucher::GetEngineModel()
{
    auto host = GetHost();
    return host ? host->GetEngineModel() : QString();
}

QString TTavHostVoucher::GetEngineNo()
{
    auto host = GetHost();
    return host ? host->GetEngineSerialNumber() : QString();
}

QString TTavHostVoucher::GetConfiguration()
{
    auto host = GetHost();
    return host ? host->GetDisposition() : QString();
}

QString TTavHostVoucher::GetHostColumnCaption(int column)
{
    // The position is the column number and must agree with GetHostColumnValue, GetHostColumnKind
    // and GetHostColumnAttr: entry 8, "单据日期", is answered by GetVrDate and marked DateTime. A new
    // column also changes the bound below and GetHostColumnCount.
    static const char* const captions[] = {"单据号", "机型", "机号", "发动机型号", "发动机号", "配置", "公司名称", "金额",
                                           "单据日期", "单据类型", "备注", "修改日期", "制单日期", "制单人", "单据状态"};
    return column >= 0 && column < 15 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TTavHostVoucher::GetHostColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return GetEngineModel();
    case 4: return GetEngineNo();
    case 5: return GetConfiguration();
    case 6: return QStringLiteral("公司名称");
    case 7: return QStringLiteral("金额");
    case 8: return GetVrDate();
    case 9: return GetTypeName();
    case 10: return GetComments();
    case 11: return Prem().ModifiedTime;
    case 12: return Prem().EstablishTime;
    case 13: return GetMakerName();
    case 14: return StatusText(GetStatus());
    default: return QVariant();
    }
}

int TTavHostVoucher::GetHostColumnKind(int column)
{
    if (column < 0 || column > 14)
        return -1;
    // Column 2 gives 0, column 4 gives -1, and column 15 has already left with -1 above.
    return column >= 3 && column <= 5 ? -1 : 0;
}

unsigned TTavHostVoucher::GetHostColumnAttr(int column)
{
    // Column 7 is marked as money although GetHostColumnValue answers a caption there, because the
    // search rows put their own value in its place.
    if (column == 7)
        return CellBit::Money;
    if (column == 8 || column == 11 || column == 12)
        return CellBit::DateTime;
    // Indexes outside 0 to 14 end here too, as text.
    return CellBit::Text;
}

HResult TTavHostVoucher::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The caller's list is replaced, not added to. GetFriendElements forwards here, so a kind that
    // overrides this function changes both answers.
    list = std::make_shared<TInterfaceList>();
    return S_OK;
}

HResult TTavHostVoucher::GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    return S_OK;
}
