/*
 * Keeps a receipt and the host it brought in together: the insert, update and void statements each
 * cover both the receipt and its CHostObject row, linked by Host_IID. Around that it decides
 * whether later documents forbid a void, renders the card, starts a provider agreement from the
 * receipt's values and resets the receipt for the next entry. Provider, model and sale place are
 * fetched from the account book on demand and cached against the ids in record_. ReadChoiceRows()
 * is static so that other pickers can use it with just a connection.
 */
#include "hosts/HostInStorageElement.h"

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/Guid.h"
#include "data/DBSimpleFolder.h"
#include "data/LinkManInterfaces.h"
#include "data/StatusWhere.h"
#include "data/VoucherInterfaces.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostElement.h"
#include "hosts/HostsLog.h"
#include "product/HostKindTables.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostInStorageElement::TypeIID = TavKinds::HostInStorage;

QString THostInStorageElement::GetHint()
{
    auto model = GetModel();
    if (!model)
        return QString();
    return model->GetModelName() + QLatin1Char(' ') + record_.Host_serial_number + QStringLiteral("\r\n")
        + record_.Disposition + QStringLiteral("\r\n") + record_.Location;
}

void THostInStorageElement::InitNew()
{
    TTavHostVoucher::InitNew();
    // A null host id is what makes GetInsertSql() create a new one; a leftover id would be used
    // again for the next host.
    record_.Host_IID = QUuid();
    record_.Provider_IID = QUuid();
    record_.Host_model_IID = QUuid();
    record_.Host_serial_number.clear();
    record_.Engine_model_Name.clear();
    record_.Engine_serial_number.clear();
    record_.Disposition.clear();
    // Today at midnight, so the completion date starts without a time of day.
    record_.completeDate = QDateTime(QDate::currentDate(), QTime(0, 0));
}

QString THostInStorageElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The host row is always new: the unique index on model and serial
    // number refuses a second host inside the same transaction.
    if (record_.Host_IID.isNull())
        record_.Host_IID = QUuid::createUuid();
    // Columns and values pair by position, thirteen of each, so a change to one list needs the
    // same change in the other. The host starts out at the receiving sale place: Organ_IID takes
    // SalePlace_IID, and OrganType says that the id is a sale place's.
    const QString host = conn->InsertSql(
        QStringLiteral("CHostObject"),
        {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
         QStringLiteral("Host_serial_number"), QStringLiteral("Engine_model_Name"), QStringLiteral("Engine_serial_number"),
         QStringLiteral("Disposition"), QStringLiteral("Comments"), QStringLiteral("CompleteDate"),
         QStringLiteral("Location"), QStringLiteral("Organ_IID"), QStringLiteral("OrganType"), QStringLiteral("VrDate")},
        {conn->GuidToSql(record_.Host_IID), conn->GuidToSql(record_.Provider_IID), conn->GuidToSql(record_.Host_model_IID),
         conn->QuotedStr(record_.Host_serial_number), conn->QuotedStr(record_.Engine_model_Name),
         conn->QuotedStr(record_.Engine_serial_number), conn->QuotedStr(record_.Disposition),
         conn->QuotedStr(GetComments()), conn->DateTimeToSql(record_.completeDate), conn->QuotedStr(record_.Location),
         conn->GuidToSql(record_.SalePlace_IID), conn->IntToSql(OrganTypeCode::SalePlace),
         conn->DateTimeToSql(GetVrDate())});
    // Built only after Host_IID has been given, so the record already holds the id of the host row
    // when the base makes the receipt's statement. The host's insert goes first in the batch.
    const QString receipt = TTableDocument::GetInsertSql();
    return conn->JoinSql({host, receipt});
}

QString THostInStorageElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const QString receipt = TTableDocument::GetUpdateSql();
    // Model, serial number, Location and the Organ columns are left out, so editing a receipt
    // changes neither the host's identity nor where its row says it stands. A field added to the
    // insert has to be weighed against this.
    const QString host = conn->UpdateSql(
        QStringLiteral("CHostObject"),
        {QStringLiteral("ModifiedTime"), QStringLiteral("Comments"), QStringLiteral("Provider_IID"),
         QStringLiteral("Engine_model_Name"), QStringLiteral("Engine_serial_number"), QStringLiteral("Disposition"),
         QStringLiteral("CompleteDate"), QStringLiteral("VrDate")},
        {QStringLiteral("Getdate()"), conn->QuotedStr(GetComments()), conn->GuidToSql(record_.Provider_IID),
         conn->QuotedStr(record_.Engine_model_Name), conn->QuotedStr(record_.Engine_serial_number),
         conn->QuotedStr(record_.Disposition), conn->DateTimeToSql(record_.completeDate), conn->DateTimeToSql(GetVrDate())},
        QStringLiteral("IID=%1").arg(conn->GuidToSql(record_.Host_IID)));
    return conn->JoinSql({receipt, host});
}

bool THostInStorageElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    const QString host = conn.GuidToSql(record_.Host_IID);
    // These go in ahead of whatever the base adds for the receipt itself, and the base's answer is
    // the result. The host id is taken from the record, so it must be loaded before a void.
    statements << QStringLiteral("Delete From CHostObject where IID=%1;").arg(host)
               << QStringLiteral("Delete From V_HostMoveStorage where Host_IID=%1;").arg(host)
               << QStringLiteral("Delete From RHostMoveLog where Host_IID=%1;").arg(host);
    return TTableDocument::AddToVoid(conn, statements);
}

bool THostInStorageElement::CanInValid(QString& text)
{
    // The base's refusal comes first and keeps its own text. The checks below set `text` only when
    // they refuse.
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    try {
        auto host = std::dynamic_pointer_cast<THostElement>(GetHost());
        // With no host element there are no later documents to ask about, so the void is allowed.
        if (!host)
            return true;
        const struct {
            QUuid kind;
            const char* reason;
        } blockers[] = {
            {TavKinds::HostToCust, "该车已经交车"},
            {TavKinds::HostCustAgreement, "该车已有客户合同"},
            {TavKinds::HostProviderAgreement, "该车已有结算合同"},
            {TavKinds::HostInVocieReceived, "该车已有主机发票"},
            {TavKinds::FreightInVocieReceived, "该车已有运费发票"},
        };
        // The first match in table order gives the reason: a host both delivered and under a
        // customer agreement is reported as delivered. A new kind of later document that must
        // block the void belongs in this table.
        for (const auto& blocker : blockers)
            if (host->HasDocument(blocker.kind)) {
                text = QString::fromUtf8(blocker.reason);
                return false;
            }
        // Payments are judged by their total, not by the existence of a document. The comparison
        // is strict, so a total equal to Currency() does not block.
        if (host->GetPaidAmount() > Currency()) {
            text = QStringLiteral("该车已有付款单");
            return false;
        }
        if (host->GetReceivedAmount() > Currency()) {
            text = QStringLiteral("该车已有收款单");
            return false;
        }
        return true;
    } catch (...) {
        // An exception refuses the void, because the checks did not finish and a later document
        // may exist.
        LogCaughtException(lcHosts());
        text = QStringLiteral("不能作废%1").arg(GetSN());
        return false;
    }
}

Ref<IInterface> THostInStorageElement::GetEditor()
{
    auto form = new TFmHostInStorage(nullptr);
    // The form has no parent, and with this attribute off Qt does not delete it when it closes.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form->EditUI();
}

QStringList THostInStorageElement::CardValues()
{
    auto provider = GetProvider();
    auto model = GetModel();
    QString status;
    GetStatusHtml(status);
    // The position is the contract: the card template addresses entries by number, and
    // GetViewData() exempts 3, 11 and 12 from escaping. The empty entry at 10 keeps the status at
    // 11, so add new values at the end.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            provider ? provider->GetLinkHtml() : QString(),
            model ? model->GetModelName() : QString(),
            record_.Host_serial_number,
            ShortDateText(record_.completeDate.date()),
            record_.Disposition,
            record_.Engine_model_Name,
            record_.Engine_serial_number,
            QString(),
            status,
            SalePlaceLink(),
            record_.Location};
}

QString THostInStorageElement::SalePlaceLink()
{
    auto salePlace = query<ISalePlaceElement>(GetSalePlace());
    // The fallback text is escaped here because GetViewData() passes entry 12 through unescaped;
    // without this, markup typed into the location would reach the card.
    return salePlace ? salePlace->GetLinkHtml() : record_.Location.toHtmlEscaped();
}

void THostInStorageElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&]() -> QString {
        QStringList values = CardValues();
        for (int i = 0; i < values.size(); ++i)
            if (i != 3 && i != 11 && i != 12)  // the links and the status block are the program's own HTML
                values[i] = values[i].toHtmlEscaped();
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostInStorage"), card);
        // A built-in card stands in when there is no program or the template is empty. It uses the
        // same numbering as CardValues(), for example %12:s for the sale place.
        if (card.isEmpty())
            card = QStringLiteral("<h3>%0:s</h3><p>%1:s %4:s %5:s</p><p>%12:s %13:s</p><p>%11:s</p>");
        // The attachments are appended after formatting, so a percent sign in them cannot be taken
        // for a placeholder.
        return FormatIndexed(card, values) + GetAttachmentsHtml();
    });
}

Ref<IProviderElement> THostInStorageElement::GetProvider()
{
    // The cached element counts only while its id matches the record. Changing Provider_IID needs
    // no explicit reset: the next call sees the difference and fetches again. A null result is not
    // remembered as an answer, so it is asked for each time.
    if (provider_ && provider_->GetIID() == record_.Provider_IID)
        return provider_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    provider_ = book ? book->GetProvider(record_.Provider_IID) : nullptr;
    return provider_;
}

Ref<IModelElement> THostInStorageElement::GetModel()
{
    if (model_ && model_->GetIID() == record_.Host_model_IID)
        return model_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    model_ = book ? book->GetModel(record_.Host_model_IID) : nullptr;
    return model_;
}

Ref<IInterface> THostInStorageElement::GetSalePlace()
{
    // The sale place is held as a plain IInterface, so its id has to be reached through
    // IUniqueObject. An element without that interface never matches and is fetched anew.
    auto unique = query<IUniqueObject>(salePlace_);
    if (unique && unique->GetIID() == record_.SalePlace_IID)
        return salePlace_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    salePlace_ = book ? book->GetSalePlace(record_.SalePlace_IID) : nullptr;
    return salePlace_;
}

HResult THostInStorageElement::CreateProviderAgreement()
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto agreement = std::make_shared<TAdvHostProviderAgreementElement>();
        agreement->SetAccountBook(GetAccountBook());
        // Runs before the fields are filled, so the values below are laid over its defaults and
        // not reset by it.
        agreement->InitNew();
        agreement->SetIID(::NewGUID());
        agreement->Prem().VrDate = GetVrDate();
        agreement->Prem().SN.clear();
        agreement->Prem().Comments.clear();
        agreement->Prem().Status = VoucherStatus::Posted;
        auto& r = agreement->Record();
        r.Host_IID = record_.Host_IID;
        r.Provider_IID = record_.Provider_IID;
        r.EmployeeName.clear();
        r.BeforeDate = GetVrDate();
        // The pay style of the host's customer agreement, when it has one.
        if (auto conn = GetDataConn()) {
            // The newest posted or rechecked agreement wins, through "top 1" with VrDate
            // descending. If there is none, or no connection, PayStyleEx stays as InitNew() left
            // it.
            const QVariant style = conn->QueryValue(THostElement::ForConnection(
                *conn, QStringLiteral("select top 1 PayStyleEx From V_HostCustAgreement where Host_IID=%1 and %2 "
                                      "order by VrDate desc")
                           .arg(conn->GuidToSql(record_.Host_IID), StatusWhere::PostedOrRechecked())));
            if (!style.isNull())
                r.PayStyleEx = FieldValue::ToInt(style);
        }
        auto newOne = query<INewOneAble>(std::static_pointer_cast<IHostVoucherElement>(agreement));
        if (!newOne)
            return E_FAIL;
        const HResult result = newOne->NewOne();
        // The login window is told only of an agreement that NewOne() accepted; any other result
        // goes back to the caller unchanged.
        if (result == S_OK)
            ShowInLoginWindow(GetAccountBook(), std::static_pointer_cast<IHostVoucherElement>(agreement));
        return result;
    });
}

QString THostInStorageElement::GetHoldCaption(int index)
{
    // The order follows HoldIndex and the length must agree with GetHoldCount(): index 1 is
    // KeepProvider and gives the second caption. An index outside 0 to 3 gives an empty string.
    static const char* const captions[] = {"自动编号", "保持入库单位", "保持入库时间", "保持停放地点"};
    return index >= 0 && index < 4 ? QString::fromUtf8(captions[index]) : QString();
}

void THostInStorageElement::ApplyHoldFlags(quint32 flags)
{
    // The values are copied out before InitNew() wipes the record. With KeepProvider set, a
    // provider P is saved, cleared by the reset and put back; without the flag it stays null.
    const QUuid provider = record_.Provider_IID;
    const QDateTime date = GetVrDate();
    const QString location = record_.Location;
    InitNew();
    if (HoldFlag::IsSet(flags, AutoNumber)) {
        QString serial;
        // If no number can be proposed, the receipt keeps the one it has after the reset.
        if (GetNewSN(serial) == S_OK)
            SetSN(serial);
    }
    if (HoldFlag::IsSet(flags, KeepProvider))
        record_.Provider_IID = provider;
    if (HoldFlag::IsSet(flags, KeepDate))
        Prem().VrDate = date;
    if (HoldFlag::IsSet(flags, KeepLocation))
        record_.Location = location;
}

void THostInStorageElement::ResetLoad()
{
    ApplyHoldFlags(GetHoldMenuOP().LoadHoldFlags());
}

HResult THostInStorageElement::ReadChoices(int which, QList<QPair<QUuid, QString>>& rows)
{
    // Ordered like the picker numbers 0 to 2. The range test below guards the index, so 3 and 4
    // are still read, but with a null held id.
    const QUuid held[] = {record_.Provider_IID, record_.Host_model_IID, record_.SalePlace_IID};
    return ReadChoiceRows(GetDataConn(), which, rows, which >= 0 && which <= 2 ? held[which] : QUuid());
}

HResult THostInStorageElement::ReadChoiceRows(const Ref<ISqlDataConn>& conn, int which, QList<QPair<QUuid, QString>>& rows,
                                              const QUuid& held)
{
    // Cleared before any check, so a caller that ignores E_FAIL sees an empty list and not the
    // rows of an earlier read.
    rows.clear();
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        if (!conn)
            return E_FAIL;
        // The active rows, and the row the document holds whatever its status.
        static const char* const statements[] = {
            "select IID,ProviderName From EProvider where %2 or IID=%1 order by ProviderName;",
            "select IID,ModelName From EModel where %2 or IID=%1 order by ModelName;",
            "select IID,SalePlaceName From ESalePlace where %2 or IID=%1 order by SalePlaceName;",
            "select IID,HeadingName From EPriceHeading where %2 or IID=%1 order by HeadingName;",
            "select IID,CapitalAccountName From ECapitalAccount where %2 or IID=%1 order by CapitalAccountName;",
        };
        // The bound must follow the number of statements above: five entries, so 4 is the last
        // valid index.
        if (which < 0 || which > 4)
            return E_FAIL;
        TSqlAdoTaskRec task;
        // The first argument, %1, is the held id and the second, %2, the status filter. A disabled
        // provider that the receipt still names thus comes back through the "or", while other
        // disabled ones stay out.
        task.Sql = QString::fromLatin1(statements[which]).arg(conn->GuidToSql(held), StatusWhere::InUse());
        task.Target = std::make_shared<TInterfaceList>();
        // The pairs go straight into `rows`, and null is returned because no element is built for
        // them. `rows` is captured by reference and must stay alive during the read.
        task.Reader = [&rows](const ISqlFields& f) -> Ref<IInterface> {
            rows.append({f.AsGuid(0), f.AsString(1)});
            return nullptr;
        };
        return conn->Read(task, nullptr);
    });
}

bool THostInStorageElement::HostExists(const QUuid& model, const QString& serial)
{
    auto conn = GetDataConn();
    // When the data base cannot be asked, the host is reported as existing, here and for a null
    // count below, so a failed query never passes for a free serial number. A count of 0 is the
    // only answer that gives false.
    if (!conn)
        return true;
    const QVariant count = conn->QueryValue(
        QStringLiteral("select Count(1) From CHostObject where Host_model_IID=%1 and Host_serial_number=%2;")
            .arg(conn->GuidToSql(model), conn->QuotedStr(serial)));
    return count.isNull() || count.toInt() > 0;
}

bool THostInStorageElement::MayUseSalePlace(const QUuid& salePlace)
{
    QString caption;
    // Only the yes or no matters here; the caption is dropped.
    return MayEnterFor(salePlace, caption);
}

HResult THostInStorageElement::GetDestElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // Set outside the guarded part, so the caller has a list even when a later step throws. A
    // missing host or delivery note leaves it empty and still answers S_OK.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto host = GetHost();
        if (auto delivery = host ? host->GetDocumentView(TavKinds::HostToCust) : nullptr)
            list->Add(delivery);
        return S_OK;
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostInStorageClasses(TKindClassSet::Hosts, [] {
    // The kind id is the one TypeIID holds, so the three classes serve the same kind that
    // GetTypeIID() reports. TAdvHostInStorageElement is also what the converter builds for a row
    // with flag 0.
    RegisterKind<TAdvHostInStorageElement, THostInStorageConvert, THostInStorageManager>(TavKinds::HostInStorage, 26, "THostInStorageManager");
});
