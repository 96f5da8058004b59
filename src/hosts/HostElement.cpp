/*
 * Presents one stored host to the program: its grid cells, its text and HTML pages, the documents
 * made for it and its money totals. Facts of the host itself come from row_, which SetFieldValue
 * fills and Reload refreshes, while documents and totals are queried from the database when they
 * are asked for. Those queries take their connection from the account book, which is held weakly,
 * so they yield nothing once the book is gone. Document lookups share NewestDocument and amounts
 * share Sum; their SQL is written for SQL Server, and ForConnection rewrites it for the other
 * dialect.
 */
#include "hosts/HostElement.h"

#include <QRegularExpression>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "data/ChangeProbe.h"
#include "data/KeyedRead.h"
#include "data/NowPowserViewElement.h"
#include "data/RvDatabaseModel.h"
#include "data/StatusWhere.h"
#include "data/VoucherInterfaces.h"
#include "hosts/HostElementHostReceiveMoneyListView.h"
#include "hosts/HostElementHostReceiveMoneyView.h"
#include "hosts/HostLeasingCACollection.h"
#include "hosts/HostsLog.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/HostNavBars.h"
#include "product/ProviderInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

THostElement::THostElement() = default;
THostElement::~THostElement() = default;

// The select list and the column numbers of SetFieldValue come from the same column table, so the
// two stay in step. The IID has to remain the first column, because SetFieldValue takes column 0
// as the element's identity.
QString THostElement::ColumnList()
{
    return TTavDataView::Host::Columns().FieldList();
}

Ref<IInterface> THostElement::QueryInterface(const InterfaceId& id)
{
    // The read operation is made on the first request and kept, so the state that MarkLoaded sets
    // is still there when the next caller asks for ISynchronizationAble. It works on this element
    // through a plain pointer and must not outlive it.
    if (id.Is<ISynchronizationAble>()) {
        if (!readOp_)
            readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<IHostElement*>(this));
        return Aggregate(readOp_.get());
    }
    return TAggregateParentUniqueElement::QueryInterface(id);
}

QString THostElement::GetCaption()
{
    auto model = GetModel();
    // Without a model the caption is empty, even when the serial number is known.
    return model ? QStringLiteral("%1(%2)").arg(model->GetModelName(), row_.Host_serial_number) : QString();
}

Ref<IAccountBookSyntax> THostElement::GetAccountBookSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

// Null once the book has been released, so a caller tests the result each time instead of keeping
// it.
Ref<ITavAccountBookElement> THostElement::Book()
{
    return query<ITavAccountBookElement>(book_.lock());
}

Ref<ISqlDataConn> THostElement::Conn()
{
    auto book = Book();
    return book ? book->GetDataConn() : nullptr;
}

// Turns SQL Server text into what a connection of kind 3 takes; text for other kinds passes
// unchanged. For example "select top 1 IID From T order by VrDate desc;" becomes "select IID From
// T order by VrDate desc LIMIT 1;". One LIMIT is put at the very end, so the text may hold "select
// top 1" once, in the outermost select.
QString THostElement::ForConnection(ISqlDataConn& conn, const QString& sqlServerText)
{
    if (conn.GetDbKind() != 3)
        return sqlServerText;
    QString text = sqlServerText;
    // The word boundary keeps "moneysum(" from matching, so text that was already rewritten is not
    // changed a second time.
    static const QRegularExpression sum(QStringLiteral("\\bsum\\("), QRegularExpression::CaseInsensitiveOption);
    text.replace(sum, QStringLiteral("moneysum("));
    static const QRegularExpression top(QStringLiteral("\\bselect\\s+top\\s+1\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (text.contains(top)) {
        text.replace(top, QStringLiteral("select "));
        // A closing semicolon has to go first, or LIMIT would stand after the end of the
        // statement. The trim lets a semicolon followed by blanks be found as well.
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(';')))
            text.chop(1);
        text += QStringLiteral(" LIMIT 1;");
    }
    return text;
}

// Gives the last moment of the day, so that a "VrDate<" comparison takes in the whole day: 10:15
// becomes 23:59:59.998 of the same day. With .999 a SQL Server datetime would round up to midnight
// of the next day.
QDateTime THostElement::DayBound(const QDateTime& date)
{
    return QDateTime(date.date(), QTime(23, 59, 59, 998));
}

QString THostElement::GetSelectSql()
{
    auto conn = Conn();
    if (!conn)
        return QString();
    return ForConnection(*conn, QStringLiteral("select top 1 ") + ColumnList()
                                    + QStringLiteral(" From CHostObject  where IID= %1;").arg(conn->GuidToSql(GetIID())));
}

QString THostElement::GetUnchangedSql()
{
    auto conn = Conn();
    if (!conn)
        return QString();
    // A host's probe is its own row of CHostObject by IID.
    TCopyProbe probe;
    probe.Declared.Table = QStringLiteral("CHostObject");
    probe.Key = GetIID();
    // This is the time held in memory, so the probe speaks about the copy this element shows, not
    // about a fresh read.
    probe.Time = row_.ModifiedTime;
    return probe.Sql(*conn);
}

// A null value leaves the field as it was. Column 0 goes through SetIID, since the identity is
// kept by the base element and not written to row_ here.
void THostElement::SetFieldValue(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    if (column == 0)
        SetIID(FieldValue::ToGuid(value));
    else
        TTavDataView::Host::Columns().Set(row_, column, value);
}

// Declares the row filled without reading it.
void THostElement::MarkLoaded()
{
    if (auto sync = query<ISynchronizationAble>(SelfRef()))
        sync->SetSyncState(SyncStateDone);
}

QUuid THostElement::GetTypeIID()
{
    return TavKinds::Host;
}

QString THostElement::GetColumnCaption(int index)
{
    // The index is shared with GetValue, GetColumnKind and GetColumnFlags, so adding or moving a
    // column means changing all four, and the bound 8 below as well.
    static const char* const captions[] = {"主机型号", "主机号", "保修单号", "发动机型号", "发动机号", "配置", "完工日期", "交车日期"};
    return index >= 0 && index < 8 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant THostElement::GetValue(int index)
{
    switch (index) {
    case 0: {
        auto model = GetModel();
        return model ? model->GetModelName() : QString();
    }
    case 1: return row_.Host_serial_number;
    case 2: return row_.HostGuaranteSn;
    case 3: return row_.Engine_model_Name;
    case 4: return row_.Engine_serial_number;
    case 5: return row_.Disposition;
    case 6:
    case 7: return row_.CompleteDate;
    default: return QVariant();
    }
}

int THostElement::GetColumnKind(int index)
{
    return index == 2 || index == 7 ? -1 : 0;
}

unsigned THostElement::GetColumnFlags(int index)
{
    return index == 6 || index == 7 ? CellBit::DateTime : CellBit::Text;
}

HResult THostElement::GetText(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto model = GetModel();
        // The model's own caption is preferred and its plain name is the fallback. All values go
        // in with a single arg call, so a "%1" typed into the configuration is not taken for a
        // placeholder.
        text = QStringLiteral("主机型号:%1\r\n主机号:%2\r\n发动机型号:%3\r\n配置:%4\r\n完工日:%5\r\n")
                   .arg(model ? query<IElement>(model) ? query<IElement>(model)->GetCaption() : model->GetModelName()
                              : QString(),
                        row_.Host_serial_number, row_.Engine_model_Name, row_.Disposition, ShortDateText(row_.CompleteDate.date()));
        return S_OK;
    });
}

HResult THostElement::GetHtml(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto model = GetModel();
        const QString name = model ? model->GetModelName() : QString();
        // The stored texts are escaped because the result is markup. DeliveryHtml is appended as
        // it is: it returns finished markup, and it queries the database, so building this text is
        // more than formatting the row.
        text = QStringLiteral("<strong>%1 (%2)</strong><br/><strong>发动机型号</strong>:%3<br/><strong>发动机号</strong>:%4"
                              "<br/><strong>配置</strong>:%5<br/><strong>完工日</strong>:%6<br/>")
                   .arg(name.toHtmlEscaped(), row_.Host_serial_number.toHtmlEscaped(), row_.Engine_model_Name.toHtmlEscaped(),
                        row_.Engine_serial_number.toHtmlEscaped(), row_.Disposition.toHtmlEscaped(),
                        ShortDateText(row_.CompleteDate.date()).toHtmlEscaped())
            + QStringLiteral("<strong>区域</strong>:%1<br/>").arg(row_.Location.toHtmlEscaped()) + DeliveryHtml();
        return S_OK;
    });
}

void THostElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&]() -> QString {
        // The reload comes first, because GetHtml, the provider, the status and the holder below
        // are all taken from row_.
        Reload();
        QString facts;
        GetHtml(nullptr, facts);
        auto provider = GetProvider();
        // A delivered host stands with its customer, whatever the host row
        // says of the place it left.
        auto note = query<IHostToCustElement>(GetHostToCust());
        // The delivery note wins over the row's status: a host marked MovedOut that has a posted
        // note reads 已交车, and without a note it reads 已调离本库. Any other status without a note
        // counts as 在库.
        const QString state = note                            ? QStringLiteral("已交车")
                              : row_.Status == HostStatus::MovedOut ? QStringLiteral("已调离本库")
                                                                : QStringLiteral("在库");
        const QString holder = note ? note->GetCustName() : HolderCaption();
        facts += QStringLiteral("<strong>供货商</strong>:%1<br/><strong>停放单位</strong>:%2<br/><strong>状态</strong>:%3<br/>")
                     .arg((provider ? provider->GetProviderName() : QString()).toHtmlEscaped(), holder.toHtmlEscaped(), state)
                 + SaleHtml();
        // The facts are already markup and go in unescaped; escaping them here would show the tags
        // as text.
        return QStringLiteral("<h3>主机 %1</h3><p>%2</p>").arg(GetCaption().toHtmlEscaped(), facts);
    });
}

QString THostElement::SaleHtml()
{
    // GetDocumentView is used so that the user's right and range are checked before amounts are
    // shown. An answer that is not a customer agreement leaves the whole block out.
    auto agreement = query<IHostCustAgreementElement>(GetDocumentView(TavKinds::HostCustAgreement));
    if (!agreement)
        return QString();
    auto href = query<IHrefElement>(agreement);
    const QString number = agreement->GetSN().toHtmlEscaped();
    const QString link = href ? QStringLiteral("<a href=\"zuride:%1\">%2</a>").arg(href->GetHref().toHtmlEscaped(), number)
                              : number;
    // Total and open amount are the agreement's own figures, while the received amount is summed
    // over the host's receipts. The open amount is therefore not computed here as total less
    // received.
    const Currency total = agreement->GetTotalPrice();
    const Currency received = GetReceivedAmount();
    return QStringLiteral("<strong>客户合同</strong>:%1 %2 %3 %4<br/>"
                          "<strong>合同金额</strong>:%5 <strong>已收</strong>:%6 <strong>未收</strong>:%7<br/>")
        .arg(link, ShortDateText(agreement->GetVrDate().date()).toHtmlEscaped(), agreement->GetCustName().toHtmlEscaped(),
             agreement->GetPayStyleText().toHtmlEscaped(), FormatMoneyShort(total).toHtmlEscaped(),
             FormatMoneyShort(received).toHtmlEscaped(), FormatMoneyShort(agreement->GetReceivable()).toHtmlEscaped());
}

// Joins holder and location without naming the holder twice. With holder 上海分店, the location 二号库位
// gives "上海分店 二号库位", 上海分店 alone stays 上海分店, and a location that has the holder's name further in
// is returned as typed. When one of the two is empty the other is the answer.
QString THostElement::PlaceText(const QString& holder, const QString& location)
{
    const QString where = location.trimmed();
    if (holder.isEmpty() || where.isEmpty())
        return where.isEmpty() ? holder : where;
    // A location typed on after the holder's caption the form put there
    // ("上海分店二号库位") reads with the two apart.
    if (where.startsWith(holder)) {
        const QString rest = where.mid(holder.size()).trimmed();
        return rest.isEmpty() ? holder : holder + QLatin1Char(' ') + rest;
    }
    if (where.contains(holder))
        return where;
    return holder + QLatin1Char(' ') + where;
}

QString THostElement::GetPlaceText()
{
    return PlaceText(HolderCaption(), row_.Location);
}

QString THostElement::HolderCaption()
{
    if (row_.Organ_IID.isNull())
        return QString();
    // The kind of holder belongs to the key because GetOrgan looks a holder up by id and type
    // together.
    const auto key = qMakePair(row_.Organ_IID, row_.OrganType);
    if (holderCaptions_)
        if (auto it = holderCaptions_->constFind(key); it != holderCaptions_->constEnd())
            return it.value();
    auto book = Book();
    auto holder = book ? query<IElement>(book->GetOrgan(row_.Organ_IID, row_.OrganType)) : nullptr;
    const QString caption = holder ? holder->GetCaption() : QString();
    // An empty caption is stored too, so a holder that could not be found is not looked up again
    // for the next host using this cache. Without a cache the book is asked on each call.
    if (holderCaptions_)
        holderCaptions_->insert(key, caption);
    return caption;
}

void THostElement::GetNavBars(const Ref<IInterfaceList>& list)
{
    auto self = std::dynamic_pointer_cast<IHostElement>(SelfRef());
    THostNavBars::Build(list, nullptr, self, THostNavBars::DefaultLinks());
}

QString THostElement::DeliveryHtml()
{
    // Two interfaces of the same document are needed: the note gives customer and sale style, the
    // voucher gives number and date. If either is lacking the line is left out.
    auto note = query<IHostToCustElement>(GetHostToCust());
    auto voucher = query<IVoucherElement>(note);
    if (!note || !voucher)
        return QString();
    auto href = query<IHrefElement>(note);
    const QString number = voucher->GetSN().toHtmlEscaped();
    const QString link = href ? QStringLiteral("<a href=\"zuride:%1\">%2</a>").arg(href->GetHref().toHtmlEscaped(), number)
                              : number;
    return QStringLiteral("<strong>交车</strong>:%1 %2 %3 %4<br/>")
        .arg(link, ShortDateText(voucher->GetVrDate().date()).toHtmlEscaped(), note->GetCustName().toHtmlEscaped(),
             note->GetSaleStyle().toHtmlEscaped());
}

HResult THostElement::Reload()
{
    auto sync = query<ISynchronizationAble>(SelfRef());
    return sync ? sync->Synchronize(0, nullptr) : E_FAIL;
}

// Model and serial number must both agree, since the same serial may occur under another model.
// The serial is compared exactly, including case and blanks.
bool THostElement::IsSameHost(const QUuid& model, const QString& serial)
{
    return row_.Host_model_IID == model && row_.Host_serial_number == serial;
}

Ref<IProviderElement> THostElement::GetProvider()
{
    // The kept element is used only while its id still matches the row, so a reload that brings
    // another provider makes the next call fetch anew. A null result is not remembered and is
    // asked for again.
    if (providerElement_ && providerElement_->GetIID() == row_.Provider_IID)
        return providerElement_;
    auto book = Book();
    providerElement_ = book && !row_.Provider_IID.isNull() ? book->GetProvider(row_.Provider_IID) : nullptr;
    return providerElement_;
}

Ref<IModelElement> THostElement::GetModel()
{
    // Kept by the same rule as the provider: a changed Host_model_IID in the row makes the kept
    // model stale.
    if (modelElement_ && modelElement_->GetIID() == row_.Host_model_IID)
        return modelElement_;
    auto book = Book();
    modelElement_ = book && !row_.Host_model_IID.isNull() ? book->GetModel(row_.Host_model_IID) : nullptr;
    return modelElement_;
}

// Empty when there is no book or no database model. Callers must stop on an empty name, because it
// is put straight into the From clause.
QString THostElement::ViewOf(const QUuid& kind)
{
    auto book = Book();
    auto model = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    return model ? model->GetViewName(kind) : QString();
}

// False means no posted or rechecked document, no connection or a failed read; `date` must then
// not be used.
bool THostElement::GetLastDocDate(const QUuid& kind, QDateTime& date)
{
    return Guarded(lcHosts(), false, [&]() -> bool {
        const QString view = ViewOf(kind);
        auto conn = Conn();
        if (view.isEmpty() || !conn)
            return false;
        // arg fills the lowest number left at each call, so the chain supplies host, the two
        // statuses and then the view, although %4 stands first in the text.
        const QVariant value = conn->QueryValue(ForConnection(
            *conn, QStringLiteral("select top 1 VrDate From %4 where Host_IID=%1 and Status in (%2,%3) order by VrDate desc")
                       .arg(conn->GuidToSql(GetIID()))
                       .arg(VoucherStatus::Posted)
                       .arg(VoucherStatus::Rechecked)
                       .arg(view)));
        if (value.isNull())
            return false;
        date = FieldValue::ToDateTime(value);
        return date.isValid();
    });
}

// Counts only posted and rechecked documents, so one in any other status does not make the host
// have it. A failed read also answers false, so false is no proof that the document is absent.
bool THostElement::HasDocument(const QUuid& kind)
{
    return Guarded(lcHosts(), false, [&]() -> bool {
        const QString view = ViewOf(kind);
        auto conn = Conn();
        if (view.isEmpty() || !conn)
            return false;
        return conn->QueryValue(QStringLiteral("select Count(1) From %1 where Host_IID=%2 and Status in (%3,%4)")
                                    .arg(view, conn->GuidToSql(GetIID()))
                                    .arg(VoucherStatus::Posted)
                                    .arg(VoucherStatus::Rechecked))
                   .toInt()
            > 0;
    });
}

// Nothing is cached in these: each call runs its own count, which matters when several are asked
// for every row of a list.
bool THostElement::HasCRMHostCheck() { return HasDocument(TavKinds::CRMHostCheck); }
bool THostElement::HasHostToCust() { return HasDocument(TavKinds::HostToCust); }
bool THostElement::HasCustAgreement() { return HasDocument(TavKinds::HostCustAgreement); }
bool THostElement::HasProviderAgreement() { return HasDocument(TavKinds::HostProviderAgreement); }
bool THostElement::HasChargeAgreement() { return HasDocument(TavKinds::HostChargeAgreement); }
bool THostElement::HasMortgageAgreement() { return HasDocument(TavKinds::HostMortgageAgreement); }
bool THostElement::HasInVocieReceived() { return HasDocument(TavKinds::HostInVocieReceived); }
bool THostElement::HasFreightInVocieReceived() { return HasDocument(TavKinds::FreightInVocieReceived); }
bool THostElement::HasInVocieOut() { return HasDocument(TavKinds::HostInVocieOut); }

// Newest goes by VrDate, not by time of entry; on equal dates the database picks one. There is no
// guard here, so an exception passes to the calling method, and those in this class catch it.
QUuid THostElement::NewestDocument(const QUuid& kind)
{
    const QString view = ViewOf(kind);
    auto conn = Conn();
    if (view.isEmpty() || !conn)
        return QUuid();
    const QVariant value = conn->QueryValue(ForConnection(
        *conn, QStringLiteral("select top 1 IID From %4 where Host_IID=%1 and Status in (%2,%3) order by VrDate desc")
                   .arg(conn->GuidToSql(GetIID()))
                   .arg(VoucherStatus::Posted)
                   .arg(VoucherStatus::Rechecked)
                   .arg(view)));
    return value.isNull() ? QUuid() : QUuid(value.toString());
}

// Null stands for no document, no book or a failed read alike. The user's right is not tested
// here; GetDocumentView does that for pages.
Ref<IInterface> THostElement::GetDocument(const QUuid& kind)
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        const QUuid id = NewestDocument(kind);
        auto book = Book();
        return id.isNull() || !book ? nullptr : book->GetVoucher(kind, id);
    });
}

Ref<IInterface> THostElement::GetDocumentView(const QUuid& kind)
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&]() -> Ref<IInterface> {
        auto book = Book();
        if (!book)
            return nullptr;
        auto registry = query<IDataBaseModel>(book->GetDataBaseModel());
        const QString caption = registry ? registry->GetCaption(kind) : QString();
        auto account = book->GetAccount();
        // The right is tested before the lookup, so a user without it gets the notice whether or
        // not the host has such a document. Null is left to mean that there is none, or that the
        // read failed.
        if (!account || !account->HasAnyRight(kind))
            return std::make_shared<TNowPowserViewElement>(caption, QStringLiteral("无权查看 %1 ").arg(caption));
        const QUuid id = NewestDocument(kind);
        if (id.isNull())
            return nullptr;
        // The host has the document; when the book does not give it to this
        // user (it was entered for a sale place outside his range), the page
        // says so instead of leading nowhere.
        auto document = book->GetVoucher(kind, id);
        // A document that does not offer IAuthoryVoucherElement has no range to test and is shown.
        auto guarded = query<IAuthoryVoucherElement>(document);
        if (!document || (guarded && !guarded->IsAuthorized()))
            return std::make_shared<TNowPowserViewElement>(caption,
                                                           QStringLiteral("区域管辖,无权查看 该 %1 ").arg(caption));
        return document;
    });
}

Ref<IInterface> THostElement::GetInStorage()
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        const QUuid id = NewestDocument(TavKinds::HostInStorage);
        auto book = Book();
        // In-storage documents are fetched with their own book method instead of GetVoucher.
        return id.isNull() || !book ? nullptr : book->GetHostInStorage(id);
    });
}

Ref<IInterface> THostElement::GetHostToCust() { return GetDocument(TavKinds::HostToCust); }
Ref<IInterface> THostElement::GetProviderAgreement() { return GetDocument(TavKinds::HostProviderAgreement); }
Ref<IInterface> THostElement::GetCustAgreement() { return GetDocument(TavKinds::HostCustAgreement); }
Ref<IInterface> THostElement::GetMortgageAgreement() { return GetDocument(TavKinds::HostMortgageAgreement); }
Ref<IInterface> THostElement::GetChargeAgreement() { return GetDocument(TavKinds::HostChargeAgreement); }
Ref<IInterface> THostElement::GetInVocieOut() { return GetDocument(TavKinds::HostInVocieOut); }
Ref<IInterface> THostElement::GetLastPayMoney() { return GetDocument(TavKinds::HostPayMoney); }
Ref<IInterface> THostElement::GetLastReceiveMoney() { return GetDocument(TavKinds::HostReceiveMoney); }
Ref<IInterface> THostElement::GetFreightInVocieReceived() { return GetDocument(TavKinds::FreightInVocieReceived); }
Ref<IInterface> THostElement::GetInVocieReceived() { return GetDocument(TavKinds::HostInVocieReceived); }

// The loan step, like the mortgage return below, is found by the host's own IID, so no document id
// is looked up first.
Ref<IInterface> THostElement::GetLoanStep()
{
    auto book = Book();
    return book ? book->GetHostLoanStep(GetIID()) : nullptr;
}

Ref<IInterface> THostElement::GetMortgageBack()
{
    auto book = Book();
    return book ? book->GetHostMortgageBack(GetIID()) : nullptr;
}

namespace {

// Reads a list of the host under a new progress dialog of the program.
Ref<IInterface> LoadedHostList(const Ref<IInterface>& list)
{
    // Without a program the list is still read, just with no progress shown. The list is returned
    // whatever Synchronize answers.
    auto program = GetProgram();
    auto progress = program ? program->NewProgressCallback() : nullptr;
    if (auto sync = query<ISynchronizationAble>(list))
        sync->Synchronize(0, progress);
    return list;
}

} // namespace

Ref<IInterface> THostElement::GetReceiveMoneyView()
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        auto self = std::dynamic_pointer_cast<IHostElement>(SelfRef());
        return LoadedHostList(std::make_shared<THostElementHostReceiveMoneyView>(self));
    });
}

Ref<IInterface> THostElement::GetReceiveMoneyView2()
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        auto self = std::dynamic_pointer_cast<IHostElement>(SelfRef());
        return LoadedHostList(std::make_shared<THostElementHostReceiveMoneyListView>(self));
    });
}

Ref<IInterface> THostElement::GetLeasingCA()
{
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        auto self = std::dynamic_pointer_cast<IHostElement>(SelfRef());
        // Unlike the two receipt lists above, the collection is handed out without being read
        // here.
        return query<IInterface>(std::make_shared<THostLeasingCACollection>(self));
    });
}

// Tries the row, then the newest provider agreement, then the model's usual provider. The
// agreement costs a query and is reached only when the row leads to no provider.
Ref<IProviderElement> THostElement::GetProviderResolved()
{
    if (auto provider = GetProvider())
        return provider;
    if (auto agreement = query<IHostProviderAgreementElement>(GetProviderAgreement()))
        if (auto provider = agreement->GetProvider())
            return provider;
    auto model = GetModel();
    return model ? model->GetProvider() : nullptr;
}

// Runs a one-value money query for this host. No connection, a failed read and a sum over no rows
// all give an empty amount, so a caller cannot tell a failure from nothing booked. `fourth` goes
// in as raw SQL and must come ready from the connection's formatting methods; `purpose` is plain
// text and is quoted here.
Currency THostElement::Sum(const QString& text, const QString& fourth, const QString& purpose)
{
    return Guarded(lcHosts(), Currency(), [&]() -> Currency {
        auto conn = Conn();
        if (!conn)
            return Currency();
        QString sql = text.arg(conn->GuidToSql(GetIID()));
        // Queries without a status condition have no %2. Filling the statuses regardless would put
        // them into the later placeholders.
        if (sql.contains(QLatin1String("%2")))
            sql = sql.arg(VoucherStatus::Posted).arg(VoucherStatus::Rechecked);
        // The test is for null, not for empty. A skipped step leaves its placeholder to the next
        // one: with a null `fourth`, the purpose lands in %5 because that is the lowest number
        // left.
        if (!fourth.isNull())
            sql = sql.arg(fourth);
        if (!purpose.isNull())
            sql = sql.arg(conn->QuotedStr(purpose));
        // The rewrite comes last, on the finished text, so the callers can add conditions in one
        // dialect.
        const QVariant value = conn->QueryValue(ForConnection(*conn, sql));
        return value.isNull() ? Currency() : FieldValue::ToCurrency(value);
    });
}

Currency THostElement::GetAdvanceReceivable()
{
    return Sum(QStringLiteral("select LeasingReceiveAbleAmount From R_Host_MortgageReceiveAble where Host_IID=%1;"));
}

Currency THostElement::GetAdvanceReceived()
{
    return Sum(QStringLiteral("select ReceivedAmount From R_Host_MortgageReceiveAble where Host_IID=%1;"));
}

namespace {
// Direction gives the sign: 1 becomes 1*2-1 = 1 and adds, 0 becomes -1 and subtracts, so 500 with
// 1 and 200 with 0 sum to 300. The text has no closing semicolon because callers append further
// conditions.
const QString kHostExtPrice = QStringLiteral(
    "select Sum(Amount *(CAST(Direction AS Int) * 2 - 1)) From V_HostFactorExtPrice where Host_IID=%1 and Status in (%2,%3)");
}

Currency THostElement::GetExtPriceType0() { return Sum(kHostExtPrice + QStringLiteral(" and PriceType=0;")); }
Currency THostElement::GetExtPriceType1() { return Sum(kHostExtPrice + QStringLiteral(" and PriceType=1;")); }
Currency THostElement::GetExtPriceType2() { return Sum(kHostExtPrice + QStringLiteral(" and PriceType=2;")); }
Currency THostElement::GetExtPriceTotal() { return Sum(kHostExtPrice + QLatin1Char(';')); }

Currency THostElement::GetExtPriceBefore(const QDateTime& date)
{
    // The connection is needed here already, to write the date in its dialect; Sum fetches it
    // again for the query. DayBound makes the sum include the whole day of `date`.
    auto conn = Conn();
    return conn ? Sum(kHostExtPrice + QStringLiteral(" and Vrdate<%4;"), conn->DateTimeToSql(DayBound(date))) : Currency();
}

Currency THostElement::GetExtPriceIn(const QDateTime& from, const QDateTime& to)
{
    auto conn = Conn();
    return conn ? Sum(kHostExtPrice + QStringLiteral(" and  %4;"), conn->DateRangeToSql(QStringLiteral("VrDate"), from, to))
                : Currency();
}

Currency THostElement::GetPriceAdjustAfter(const QDateTime& date)
{
    auto conn = Conn();
    return conn ? Sum(kHostExtPrice + QStringLiteral(" and Vrdate>%4;"), conn->DateTimeToSql(date)) : Currency();
}

namespace {
const QString kHostPaid =
    QStringLiteral("select sum(Amount) From V_HostPayMoney where Host_IID=%1 and Status in (%2,%3)");
const QString kHostReceived =
    QStringLiteral("select sum(Amount) From V_HostReceiveMoney where Host_IID=%1 and Status in (%2,%3)");
const QString kHostReceivedSpaced =
    QStringLiteral("select sum(Amount) From V_HostReceiveMoney where Host_IID=%1  and Status in (%2,%3)");
// The purpose is %5 although it stands before the date condition %4 that callers append, because
// Sum fills the date first and the purpose after it.
const QString kHostReceivedPrice =
    QStringLiteral("select sum(Amount) From V_HostReceiveMoney where Host_IID=%1 and UseFor=%5 and Status in (%2,%3)");
// This text has no %4, so `fourth` must be null; a date passed there would land in UseFor.
const QString kHostPaidFor =
    QStringLiteral("select sum(Amount) From V_HostPayMoney where (UseFor=%5) and Host_IID=%1 and Status in (%2,%3)");
const QString kPurposeHostPrice = QStringLiteral("主机款");
}

Currency THostElement::GetPaidAmount() { return Sum(kHostPaid); }

Currency THostElement::GetPaidAmountIn(const QDateTime& from, const QDateTime& to)
{
    auto conn = Conn();
    return conn ? Sum(kHostPaid + QStringLiteral(" and %4"), conn->DateRangeToSql(QStringLiteral("VrDate"), from, to))
                : Currency();
}

Currency THostElement::GetPaidAmountBefore(const QDateTime& date)
{
    auto conn = Conn();
    // The whole day of `date` counts as paid before it, through DayBound.
    return conn ? Sum(kHostPaid + QStringLiteral(" and VrDate<%4"), conn->DateTimeToSql(DayBound(date))) : Currency();
}

Currency THostElement::GetPaidAmountAfter(const QDateTime& date)
{
    auto conn = Conn();
    return conn ? Sum(kHostPaid + QStringLiteral(" and VrDate>%4"), conn->DateTimeToSql(date)) : Currency();
}

Currency THostElement::GetPaidHostPrice()
{
    // The null second argument skips the date step, which lets the purpose fill %5.
    return Sum(kHostPaidFor, QString(), kPurposeHostPrice);
}

Currency THostElement::GetPaidDeposit()
{
    return Sum(kHostPaidFor, QString(), QStringLiteral("保证金"));
}

Currency THostElement::GetPaidFreight()
{
    return Sum(kHostPaidFor, QString(), QStringLiteral("运费"));
}

Currency THostElement::GetReceivedAmount() { return Sum(kHostReceived); }

Currency THostElement::GetReceivedAmountIn(const QDateTime& from, const QDateTime& to)
{
    auto conn = Conn();
    return conn ? Sum(kHostReceivedSpaced + QStringLiteral(" and (%4)"), conn->DateRangeToSql(QStringLiteral("VrDate"), from, to))
                : Currency();
}

Currency THostElement::GetReceivedAmountBefore(const QDateTime& date)
{
    auto conn = Conn();
    // The moment is compared as passed, so midnight leaves out that day's receipts.
    return conn ? Sum(kHostReceivedSpaced + QStringLiteral(" and Vrdate<%4"), conn->DateTimeToSql(date)) : Currency();
}

Currency THostElement::GetReceivedAmountAfter(const QDateTime& date)
{
    auto conn = Conn();
    return conn ? Sum(kHostReceivedSpaced + QStringLiteral(" and Vrdate>%4"), conn->DateTimeToSql(date)) : Currency();
}

// Receipts are split by MoneySource, 1 here and 0 in GetReceivedFromCust. A row with another value
// is in neither, though GetReceivedAmount counts it.
Currency THostElement::GetReceivedFromLoan()
{
    return Sum(QStringLiteral("select sum(Amount) From V_HostReceiveMoney where Host_IID=%1 and (MoneySource=1) and Status in (%2,%3)"));
}

Currency THostElement::GetReceivedFromCust()
{
    return Sum(QStringLiteral("select sum(Amount) From V_HostReceiveMoney where Host_IID=%1 and (MoneySource=0) and Status in (%2,%3)"));
}

Currency THostElement::GetReceivedHostPart()
{
    return Sum(QStringLiteral("select sum(Amount) From VHostReceiveMoney_Host where Host_IID=%1 and Status in (%2,%3)"));
}

Currency THostElement::GetReceivedHostPriceIn(const QDateTime& from, const QDateTime& to)
{
    auto conn = Conn();
    // Traced through Sum: the host fills %1, the statuses %2 and %3, the date range %4, and the
    // quoted 主机款 goes last into %5.
    return conn ? Sum(kHostReceivedPrice + QStringLiteral(" and (%4)"), conn->DateRangeToSql(QStringLiteral("VrDate"), from, to),
                      kPurposeHostPrice)
                : Currency();
}

Currency THostElement::GetReceivedHostPriceBefore(const QDateTime& date)
{
    auto conn = Conn();
    return conn ? Sum(kHostReceivedPrice + QStringLiteral(" and Vrdate<%4"), conn->DateTimeToSql(date), kPurposeHostPrice)
                : Currency();
}

Currency THostElement::GetReceivedHostPriceAfter(const QDateTime& date)
{
    auto conn = Conn();
    return conn ? Sum(kHostReceivedPrice + QStringLiteral(" and Vrdate>%4"), conn->DateTimeToSql(date), kPurposeHostPrice)
                : Currency();
}

Currency THostElement::GetReceivedHostPartFromCust()
{
    return Sum(QStringLiteral("select sum(Amount) From VHostReceiveMoney_Host where Host_IID=%1 and (MoneySource=0) and Status in (%2,%3)"));
}

Currency THostElement::GetReceivedChargePart()
{
    return Sum(QStringLiteral("select sum(Amount) From VHostReceiveMoney_Charge where Host_IID=%1 and Status in (%2,%3)"));
}

// The status condition comes from StatusWhere::Live() instead of the two status numbers, so it may
// admit other rows than the sums above. The brackets keep an "or" inside it from loosening the
// host and heading conditions.
Currency THostElement::JournalSum(const QUuid& heading)
{
    auto conn = Conn();
    if (!conn)
        return Currency();
    return Sum(QStringLiteral("Select Sum(Amount) From V_HostJournalAccount where Host_IID=%1 and (") + StatusWhere::Live()
                   + QStringLiteral(") and AccountHeadIID=%4;"),
               conn->GuidToSql(heading));
}

Currency THostElement::GetJournalSumA() { return JournalSum(QUuid(QStringLiteral("{E475639D-79D1-4FB9-846D-4B03151CC120}"))); }
Currency THostElement::GetJournalSumB() { return JournalSum(QUuid(QStringLiteral("{F9824186-492E-4BCB-8035-21FFA7DE9FA9}"))); }
// Runs two separate queries. If one fails it counts as an empty amount, so the result may then
// hold just the other part.
Currency THostElement::GetJournalSumAB() { return GetJournalSumA() + GetJournalSumB(); }
Currency THostElement::GetJournalSumC() { return JournalSum(QUuid(QStringLiteral("{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}"))); }
Currency THostElement::GetJournalSumD() { return JournalSum(QUuid(QStringLiteral("{4AE3FA2C-CA4B-4CEA-84EB-36D6554AB350}"))); }
Currency THostElement::GetJournalNet() { return GetJournalSumC() + GetJournalSumD(); }
