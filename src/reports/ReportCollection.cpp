/*
 * Gives report rows their column answers and the names behind their GUIDs, and gives reports their
 * links and sale-place conditions. A row takes captions, kinds and flags from its Columns() table
 * and reaches the book through a weak pointer. Sale places, customers, banks, models and charge
 * kinds go through a TReportLookUps set that the rows of one read share, while a whole host is
 * cached in the row itself. Host names take a lighter path: each row notes its host while it is
 * made, and the first row asked for a name reads a run of noted hosts in one statement. NewReadOp
 * ties a fresh set to each read.
 */
#include "reports/ReportCollection.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "data/LinkManInterfaces.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "data/VoucherScope.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "reports/ReportsLog.h"

QString ReportPayStyleText(int payStyleEx)
{
    static const char* const texts[] = {"全款销售", "按揭.全首付", "按揭.低首付", "分期付款", "融资租赁.全首付", "融资租赁.低首付"};
    return payStyleEx >= 0 && payStyleEx < 6 ? QString::fromUtf8(texts[payStyleEx]) : QStringLiteral("未知");
}

QString ReportIconUrl(const QString& name)
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/%2").arg(program ? program->GetResourceDllName() : QString(), name);
}

// ---- Rows ----------------------------------------------------------------------

QString TReportRow::GetColumnCaption(int index)
{
    return InRange(index) ? QString::fromUtf8(Columns()[index].Caption) : QString();
}

int TReportRow::GetColumnKind(int index)
{
    // A column of the table that is not Shown also answers -1, the same as the default
    // OutsidePriority(); only a family that overrides OutsidePriority() tells the two apart.
    if (!InRange(index))
        return OutsidePriority();
    return Columns()[index].Shown ? 0 : -1;
}

unsigned TReportRow::GetColumnFlags(int index)
{
    return InRange(index) ? Columns()[index].Kind : CellBit::Text;
}

Ref<ITavAccountBookElement> TReportRow::Book()
{
    // The row holds the book weakly, so this is null once the book is gone; the look-ups below
    // test for that before using it.
    return query<ITavAccountBookElement>(book_.lock());
}

QVariant TReportRow::DateCell(const QDateTime& value)
{
    // A valid date before 1900 counts as unset too: 1899-12-30 gives an empty string, 1900-01-01
    // gives the date.
    return value.isValid() && value.date().year() >= 1900 ? QVariant(value) : QVariant(QString());
}

// A cache of one slot: asking for another GUID replaces the element held. A null answer is
// remembered as well, so an element that was not found is not looked for again while the GUID
// stays the same.
Ref<IInterface> TReportRow::LookUp(TCached& cache, const QUuid& id,
                                   const std::function<Ref<IInterface>(const QUuid&)>& find)
{
    if (cache.Asked && cache.Id == id)
        return cache.Element;
    cache.Id = id;
    cache.Asked = true;
    cache.Element = id.isNull() ? nullptr : ReportsGuarded(Ref<IInterface>(), [&] { return find(id); });
    return cache.Element;
}

Ref<IInterface> TReportLookUps::Find(TKind kind, const QUuid& id,
                                     const std::function<Ref<IInterface>(const QUuid&)>& find)
{
    // This refers to the whole table of the kind, not to an entry, so it stays valid if `find`
    // itself adds entries. Null answers are stored too, so an unknown GUID costs one question per
    // set.
    auto& found = found_[kind];
    if (auto it = found.constFind(id); it != found.constEnd())
        return it.value();
    auto element = id.isNull() ? nullptr : ReportsGuarded(Ref<IInterface>(), [&] { return find(id); });
    found.insert(id, element);
    return element;
}

// The place is the index in the order of noting: the third host noted gets 2. A host shown by
// several rows is noted once for each of them, since every row needs a place of its own.
int TReportLookUps::NoteHost(const QUuid& host)
{
    hosts_.push_back(host);
    return int(hosts_.size()) - 1;
}

namespace {
// The hosts whose records one statement reads: a screen's rows and more.
constexpr int kHostRecordRun = 32;
}  // namespace

// Reads forward from the asking row and never back. With 100 different unread hosts noted, asking
// at place 40 reads places 40 to 71; asking later at place 45 is answered from hostRecords_, and
// at place 72 starts the next statement.
std::optional<TReportLookUps::THostRecord> TReportLookUps::HostRecord(int at, const QUuid& host, ISqlDataConn& conn)
{
    if (auto it = hostRecords_.constFind(host); it != hostRecords_.constEnd())
        return it.value();
    // A note that does not belong to this host is refused; HostNames then reads the host by
    // itself.
    if (at < 0 || at >= int(hosts_.size()) || hosts_[at] != host)
        return std::nullopt;
    QList<QUuid> asked;
    QStringList literals;
    // The limit counts the hosts collected, not the places passed. Notes A, B, A, C give three
    // literals, because the second A is skipped. The asking host itself is unread here and
    // HostNames stops earlier on a null GUID, so the list for IN is not empty.
    for (int i = at; i < int(hosts_.size()) && asked.size() < kHostRecordRun; ++i) {
        const QUuid& id = hosts_[i];
        if (id.isNull() || asked.contains(id) || hostRecords_.contains(id))
            continue;
        asked << id;
        literals << conn.GuidToSql(id);
    }
    QHash<QUuid, THostRecord> read;
    TSqlAdoTaskRec task;
    task.Sql = QStringLiteral("select IID,Host_serial_number,Host_model_IID From CHostObject where IID in (%1)")
                   .arg(literals.join(QLatin1Char(',')));
    // The rows are gathered in `read`; no list element is made of them, hence the null answer.
    task.Reader = [&read](const ISqlFields& f) -> Ref<IInterface> {
        if (!f.IsNull(0))
            read.insert(f.AsGuid(0), THostRecord{f.IsNull(1) ? QString() : f.AsString(1),
                                                 f.IsNull(2) ? QUuid() : f.AsGuid(2)});
        return nullptr;
    };
    // Nothing is stored after a failure, so the hosts of this run may be asked for again.
    if (conn.Read(task, nullptr) != S_OK)
        return std::nullopt;
    // A host not found has no names.
    for (const QUuid& id : asked)
        hostRecords_.insert(id, read.value(id));
    return hostRecords_.value(host);
}

std::shared_ptr<TReportLookUps> TReportRow::GetLookUps()
{
    if (!lookUps_)
        lookUps_ = std::make_shared<TReportLookUps>();
    return lookUps_;
}

// Call it after the row's values and its shared look-ups are set, as MakeRow does. Earlier,
// ShownHost() could not know the host yet, or the note would land in a private set made by
// GetLookUps() and the place would mean nothing in the shared one.
void TReportRow::NoteShownHost()
{
    const QUuid host = ShownHost();
    hostNote_ = host.isNull() ? -1 : GetLookUps()->NoteHost(host);
}

Ref<IInterface> TReportRow::Shared(TReportLookUps::TKind kind, const QUuid& id,
                                   const std::function<Ref<IInterface>(const QUuid&)>& find)
{
    // `find` may capture the row, because Find runs it at once and does not keep it.
    return GetLookUps()->Find(kind, id, find);
}

Ref<IInterface> TReportRow::SalePlace(const QUuid& id)
{
    return Shared(TReportLookUps::SalePlaces, id, [this](const QUuid& i) {
        auto book = Book();
        return book ? book->GetSalePlace(i) : nullptr;
    });
}

Ref<IInterface> TReportRow::Cust(const QUuid& id)
{
    return Shared(TReportLookUps::Custs, id, [this](const QUuid& i) {
        auto book = Book();
        return book ? book->GetCust(i) : nullptr;
    });
}

Ref<IHostElement> TReportRow::Host(const QUuid& id)
{
    // Kept per row and not in the shared set, so a long list does not hold every host loaded by
    // its rows.
    return query<IHostElement>(LookUp(host_, id, [this](const QUuid& i) -> Ref<IInterface> {
        auto book = Book();
        return book ? book->GetHost(i) : nullptr;
    }));
}

Ref<IInterface> TReportRow::Bank(const QUuid& id)
{
    return Shared(TReportLookUps::Banks, id, [this](const QUuid& i) -> Ref<IInterface> {
        auto book = Book();
        return book ? book->GetBank(i) : nullptr;
    });
}

Ref<IInterface> TReportRow::HostCharge(const QUuid& id)
{
    return Shared(TReportLookUps::HostCharges, id, [this](const QUuid& i) -> Ref<IInterface> {
        auto book = Book();
        return book ? book->GetHostCharge(i) : nullptr;
    });
}

const TReportRow::THostNames& TReportRow::HostNames(const QUuid& host)
{
    // The reference returned is to the row's single slot: asking for another host overwrites what
    // it shows.
    if (hostNames_.Asked && hostNames_.Id == host)
        return hostNames_;
    // Marked as asked before anything is read, so a host whose read fails keeps its empty names
    // for this row.
    hostNames_ = THostNames{host, true, QString(), QString()};
    if (host.isNull())
        return hostNames_;
    // A host already loaded for this row answers for itself.
    if (host_.Asked && host_.Id == host) {
        auto element = query<IHostElement>(host_.Element);
        auto model = element ? element->GetModel() : nullptr;
        hostNames_.Model = model ? model->GetModelName() : QString();
        hostNames_.Serial = element ? element->GetSerialNumber() : QString();
        return hostNames_;
    }
    // The answer of the guarded block is not used; the names are filled in place and stay empty
    // where it stops early.
    ReportsGuarded(false, [&] {
        auto book = Book();
        auto sql = query<ISqlAccountBookElement>(book);
        auto conn = sql ? sql->GetDataConn() : nullptr;
        if (!conn)
            return false;
        QUuid model;
        // A row noted in its read's look-ups reads its host with the rows
        // after it; another row reads its own.
        auto record = hostNote_ >= 0 && lookUps_ ? lookUps_->HostRecord(hostNote_, host, *conn) : std::nullopt;
        if (record) {
            hostNames_.Serial = record->Serial;
            model = record->Model;
        } else {
            conn->ReadOneRow(QStringLiteral("select Host_serial_number,Host_model_IID From CHostObject where IID=%1")
                                 .arg(conn->GuidToSql(host)),
                             [&](const ISqlFields& f) {
                                 hostNames_.Serial = f.IsNull(0) ? QString() : f.AsString(0);
                                 model = f.IsNull(1) ? QUuid() : f.AsGuid(1);
                                 return true;
                             });
        }
        // Models are shared by the read: forty hosts of one model ask the book for it once. A null
        // model GUID finds nothing and leaves the name empty.
        auto element = query<IModelElement>(Shared(TReportLookUps::Models, model, [&book](const QUuid& i) -> Ref<IInterface> {
            return book->GetModel(i);
        }));
        hostNames_.Model = element ? element->GetModelName() : QString();
        return true;
    });
    return hostNames_;
}

QString TReportRow::SalePlaceCaption(const QUuid& id)
{
    auto element = query<IElement>(SalePlace(id));
    return element ? element->GetCaption() : QString();
}

QString TReportRow::CustName(const QUuid& id)
{
    auto cust = query<ICustElement>(Cust(id));
    return cust ? cust->GetCustomerName() : QString();
}

QString TReportRow::BankName(const QUuid& id)
{
    auto bank = query<IOrganElement>(Bank(id));
    return bank ? bank->GetOrganName() : QString();
}

QString TReportRow::ModelName(const QUuid& host)
{
    return HostNames(host).Model;
}

QString TReportRow::SerialNumber(const QUuid& host)
{
    return HostNames(host).Serial;
}

Ref<IInterface> TReportRow::HostDocumentView(const QUuid& host, const QUuid& kind)
{
    return ReportsGuarded(Ref<IInterface>(), [&]() -> Ref<IInterface> {
        auto element = Host(host);
        return element ? element->GetDocumentView(kind) : nullptr;
    });
}

// ---- Reports ---------------------------------------------------------------------

TReportCollection::TReportCollection(const QUuid& iid, const QString& category, const QUuid& folder, TLinkWord word)
    : category_(category), folder_(folder), word_(word)
{
    // A null IID means a new one per instance, so the links of two such reports differ.
    SetIID(iid.isNull() ? QUuid::createUuid() : iid);
}

QString TReportCollection::GetHref()
{
    if (folder_.isNull())
        return QString();
    return QStringLiteral("%1.%2[%3]")
        .arg(GUIDToString(folder_), word_ == TLinkWord::Upper ? QStringLiteral("FOLDERS") : QStringLiteral("folders"),
             GUIDToString(GetIID()));
}

Ref<ITavAccountBookElement> TReportCollection::TavBook()
{
    return query<ITavAccountBookElement>(GetAccountBook());
}

QString TReportCollection::KindSalePlaceCondition(const QUuid& kind)
{
    // The fallback is a condition no row meets, so a failure here shows an empty list and not
    // every sale place.
    return ReportsGuarded(QStringLiteral("(1=0)"),
                          [&] { return TVoucherScope::Condition(GetAccountBook(), kind); });
}

bool TReportCollection::SeesSalePlace(const QUuid& salePlace)
{
    return ReportsGuarded(false, [&] {
        QString caption;
        // A book that does not offer this interface counts as not seeing the place; the caption
        // filled in by the call is dropped.
        auto book = query<IRvAccountBookElement>(GetAccountBook());
        return book && book->MayEnterFor(salePlace, caption);
    });
}

QString TReportCollection::SalePlaceCondition(const QStringList& columns)
{
    return ReportsGuarded(QStringLiteral("(1=0)"), [&] {
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        auto account = book ? query<ITavAccountElement>(book->GetAccount()) : nullptr;
        return account ? account->GetSalePlaceCondition(columns) : QStringLiteral("(1=0)");
    });
}

QString TReportCollection::GuidLiteral(const QUuid& id)
{
    return GuidToSql(id);
}

std::shared_ptr<TReportLookUps> TReportCollection::LookUps()
{
    if (!lookUps_)
        lookUps_ = std::make_shared<TReportLookUps>();
    return lookUps_;
}

std::unique_ptr<TSqlCollectionOpBase> TReportCollection::NewReadOp()
{
    // The operation refers to the member itself, so its BeforeRead replaces the set that MakeRow
    // then hands out through LookUps(). Rows of an earlier read keep their old set alive through
    // their own pointers. The report must outlive the operation.
    return std::make_unique<TReportLookUpsReadOp<TSqlReadAbleCollectionOP>>(this, lookUps_);
}
