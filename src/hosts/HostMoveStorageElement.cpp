/*
 * Builds the statements that save and void a move of one host, decides whether a void is allowed,
 * renders the note's card and derives a move note from a delivery note. The shared state is
 * record_: TakeHost fills its from side, the form or BuildMoveNote its to side, and GetInsertSql
 * hands the to side to the account book for the log row. AddToVoid does not check for later moves
 * itself, so CanInValid has to be asked first. The card goes from CardValues, with PlaceText
 * naming both places, through escaping into the template in GetViewData.
 */
#include "hosts/HostMoveStorageElement.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/NoPowerOp.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewWindow.h"
#include "data/LinkManInterfaces.h"
#include "data/RvDatabaseModel.h"
#include "data/VoucherInterfaces.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/HostDerivedDocument.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostsLog.h"
#include "product/HostKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostMoveStorageElement::TypeIID = TavKinds::HostMoveStorage;

void THostMoveStorageElement::InitNew()
{
    // The next move note of a batch keeps everything but its host, its
    // remarks included.
    const QString comments = GetComments();
    // The base call resets the remarks, so they are read before it and put back after it. Swapping
    // these lines would lose them for the next note of the batch.
    TTavHostVoucher::InitNew();
    Prem().Comments = comments;
    record_.Host_IID = QUuid();
}

// Joins the note's own insert with the log insert the account book writes. Without a connection, a
// book or a log statement the result is empty, so a note is not handed over for saving without its
// log row.
QString THostMoveStorageElement::GetInsertSql()
{
    auto conn = GetDataConn();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    if (!conn || !book)
        return QString();
    const auto& r = record_;
    const QString note = TTableDocument::GetInsertSql();
    auto self = std::dynamic_pointer_cast<IHostVoucherElement>(SelfRef());
    const QString log = book->AddHostMoveLog(self, r.ToLocIID, r.ToLocType, r.ToLocation);
    if (log.isEmpty())
        return QString();
    return conn->JoinSql({note, log});
}

bool THostMoveStorageElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // The log row is found by VSourceIID, the note's own IID, and its delete goes in ahead of the
    // base's void statements.
    statements << QStringLiteral("delete From RHostMoveLog where VSourceIID=%1;").arg(conn.GuidToSql(GetIID()));
    return TTableDocument::AddToVoid(conn, statements);
}

// Moves of one host are voided newest first. With moves A, B and C in that order, A is refused
// with a text naming B, B with one naming C, and only C passes. The text is filled on each refusal
// made here, and an exception during the look-up counts as a refusal too.
bool THostMoveStorageElement::CanInValid(QString& text)
{
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    try {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto next = book ? book->Query_NextHostMoveVElement(GetIID()) : nullptr;
        if (!next) {
            // A later move the user's sale places keep from him still holds the chain.
            const QString following = FollowingMove();
            if (following.isEmpty())
                return true;
            text = QStringLiteral("请先作废 %1").arg(following);
            return false;
        }
        auto element = query<IElement>(next);
        text = QStringLiteral("请先作废 %1:%2").arg(element ? element->GetTypeName() : QString(), next->GetSN());
        return false;
    } catch (...) {
        LogCaughtException(lcHosts());
        text = QStringLiteral("不能作废%1").arg(GetSN());
        return false;
    }
}

// The inner select finds this note's log row, the outer one the row whose PriorIID points to it. A
// note without a log row makes the inner select NULL, which equals nothing, so no row is found.
// The log table is read directly instead of asking the book for a document.
QString THostMoveStorageElement::FollowingMove()
{
    auto conn = GetDataConn();
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    if (!conn)
        return QString();
    QString following;
    conn->ReadOneRow(QStringLiteral("Select VSourceTypeIID,VSN From RHostMoveLog Where PriorIID="
                                    "(Select IID From RHostMoveLog Where VSourceIID=%1);")
                         .arg(conn->GuidToSql(GetIID())),
                     [&](const ISqlFields& f) {
                         // A kind that is NULL, or a data base model that cannot be had, leaves
                         // the caption empty; the text then starts with the colon and still
                         // carries the number.
                         const QString kind = registry && !f.IsNull(0) ? registry->GetCaption(f.AsGuid(0)) : QString();
                         following = QStringLiteral("%1:%2").arg(kind, f.AsString(1));
                         return true;
                     });
    return following;
}

Ref<IInterface> THostMoveStorageElement::GetEditor()
{
    auto form = new TFmHostMoveStorage(nullptr);
    // Closing the window then only hides the form, and Qt does not delete the object on close.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form->EditUI();
}

QString THostMoveStorageElement::MoveStyleText(int style)
{
    switch (style) {
    case Internal: return QStringLiteral("内部调拨");
    case External: return QStringLiteral("外部调拨");
    case Return: return QStringLiteral("退库调拨");
    default: return QStringLiteral("其他调拨");
    }
}

// The positions are the template's argument numbers, so a value may not be inserted or moved
// without changing the template, the fallback card and the index 13 in GetViewData. The empty
// strings at 9 and 12 hold their places for the same reason.
QStringList THostMoveStorageElement::CardValues()
{
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            MoveStyleText(record_.MoveStyle),
            GetModelName(),
            GetHostNo(),
            GetEngineModel(),
            GetEngineNo(),
            GetConfiguration(),
            QString(),
            PlaceText(record_.FromLocIID, record_.FromLocType, record_.FromLocation),
            PlaceText(record_.ToLocIID, record_.ToLocType, record_.ToLocation),
            QString(),
            status,
            record_.MoveReason};
}

void THostMoveStorageElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&]() -> QString {
        // Every value except the status is escaped before it is put into the template, because
        // remarks, locations and the reason are free text and a "<" in them would otherwise be
        // read as markup.
        QStringList values = CardValues();
        for (int i = 0; i < values.size(); ++i)
            if (i != 13)  // the status block is the program's own HTML
                values[i] = values[i].toHtmlEscaped();
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostMoveStorage.htm"), card);
        // The short card stands in when there is no program or the template comes back empty. It
        // uses the same argument numbers, for example 10 and 11 for the two places.
        if (card.isEmpty())
            card = QStringLiteral("<h3>%0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%10:s → %11:s</p><p>%14:s</p><p>%13:s</p>");
        return FormatIndexed(card, values) + GetAttachmentsHtml();
    });
}

QString THostMoveStorageElement::PlaceText(const QUuid& organ, int type, const QString& location)
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    // An organisation equal to the target in both IID and type comes from the cached look-up, even
    // when it is asked for as the from side. Others are fetched from the book each time, and
    // without a holder the caption is empty.
    auto holder = query<IElement>(organ == record_.ToLocIID && type == record_.ToLocType ? GetReceivingOrgan()
                                  : book                                                 ? book->GetOrgan(organ, type)
                                                                                         : nullptr);
    return THostElement::PlaceText(holder ? holder->GetCaption() : QString(), location);
}

Ref<IInterface> THostMoveStorageElement::GetReceivingOrgan()
{
    // The cached object counts only while both IID and type still match the record, so changing
    // the target in the form needs no explicit reset. A look-up that found nothing is not kept:
    // organ_ stays null and the next call asks again.
    if (organ_ && organIID_ == record_.ToLocIID && organType_ == record_.ToLocType)
        return organ_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    organIID_ = record_.ToLocIID;
    organType_ = record_.ToLocType;
    organ_ = book ? book->GetOrgan(organIID_, organType_) : nullptr;
    return organ_;
}

HResult THostMoveStorageElement::ReadReceivingUnits(QStringList& units)
{
    units.clear();
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // The literal 1 in the statement is MoveStyle::External and must follow the enum. Grouping
        // gives each receiving unit once, however many notes name it.
        return conn->ReadIntoList(
            QStringLiteral("Select ToLocation From V_HostMoveStorage where MoveStyle=1 Group by ToLocation;"), units);
    });
}

HResult THostMoveStorageElement::ReadChoices(int which, QList<QPair<QUuid, QString>>& rows)
{
    // ToLocIID is passed on only when its type fits the list asked for. A note going to a sale
    // place gives its IID for list 2, while list 0 gets a null IID, so a sale place is not taken
    // for a provider.
    QUuid held;
    if (which == 0 && record_.ToLocType == OrganTypeCode::Provider)
        held = record_.ToLocIID;
    else if (which == 2 && record_.ToLocType == OrganTypeCode::SalePlace)
        held = record_.ToLocIID;
    else if (which == 1)
        if (auto model = GetHostModel())
            held = model->GetIID();
    return THostInStorageElement::ReadChoiceRows(GetDataConn(), which, rows, held);
}

Ref<IHostElement> THostMoveStorageElement::FindHost(const QUuid& model, const QString& serial)
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    auto host = book ? book->FindHostByModelAndSerial(model, serial) : nullptr;
    // The book keeps hosts for the login: the place may have changed since.
    if (host && host->Reload() == E_FAIL)
        return nullptr;
    return host;
}

// Copies the host's present place into the from side, which the data base compares when the log
// row is saved. The host should therefore be freshly read; both callers' paths here, FindHost and
// BuildMoveNote, reload it. Null clears all four fields.
void THostMoveStorageElement::TakeHost(const Ref<IHostElement>& host)
{
    record_.Host_IID = host ? host->GetIID() : QUuid();
    record_.FromLocation = host ? host->GetLocation() : QString();
    record_.FromLocIID = host ? host->GetOrganIID() : QUuid();
    record_.FromLocType = host ? host->GetOrganType() : 0;
}

HResult THostMoveStorageElement::BuildMoveNote(const Ref<IHostToCustElement>& note)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto source = query<IVoucherElement>(note);
        auto syntax = query<IAccountBookSyntax>(note);
        if (!note || !source || !syntax)
            return E_FAIL;
        // The new note gets its book before InitNew and its own IID after it. The date comes from
        // the delivery note, while number and remarks start empty.
        auto move = std::make_shared<THostMoveStorageElement>();
        move->SetAccountBook(syntax->GetAccountBook());
        move->InitNew();
        move->SetIID(::NewGUID());
        move->Prem().VrDate = source->GetVrDate();
        move->Prem().SN.clear();
        move->Prem().Comments.clear();
        move->Prem().Status = VoucherStatus::Posted;
        auto& r = move->Record();
        r.MoveStyle = Internal;
        auto host = note->GetHost();
        if (host)
            host->Reload();
        move->TakeHost(host);
        // TakeHost would leave a null IID when the host object cannot be had, so the delivery
        // note's own host IID is set after it.
        r.Host_IID = note->GetHostIID();
        auto salePlace = note->GetSalePlace();
        r.ToLocIID = salePlace ? query<IUniqueObject>(salePlace)->GetIID() : QUuid();
        r.ToLocType = OrganTypeCode::SalePlace;
        r.ToLocation = salePlace ? query<IElement>(salePlace)->GetCaption() : QString();
        // The form tells a save that failed, and stays open then.
        return SaveDerivedAndShow(std::static_pointer_cast<IInterface>(std::static_pointer_cast<IHostVoucherElement>(move)),
                                  syntax->GetAccountBook(), note);
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostMoveStorageClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvHostMoveStorageElement, THostMoveStorageConvert, THostMoveStorageManager>(TavKinds::HostMoveStorage, 27, "THostMoveStorageManager");
});
