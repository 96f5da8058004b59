/*
 * Serves one customer relationship plan: its card, the customer's lists behind the card's links,
 * and the writes of contacts, grades, counters and follow-up plans. GetChild turns a link name
 * into a list, a page or a command through Child, and answers with another page while a different
 * sale place keeps the customer. Customer rows pass MayWriteCustRows before a form opens and
 * WriteCustRow inside the transaction, which asks about the customer's live plans again. Lists are
 * made on first use and kept; those that write reach the plan through PlanFinder, which holds it
 * weakly.
 */
#include "crm/CRMRelationshipElement.h"

#include <array>

#include <QMenu>

#include "basic/CustLinkClasses.h"
#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/InterfaceList.h"
#include "core/NotThereYetElement.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TextRoutines.h"
#include "core/ViewWindow.h"
#include "crm/CRMRelationshipClueCard.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/CustCRMIntention.h"
#include "crm/FmCRMRelationship.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "crm/LevalLog.h"
#include "crm/LinkManLog.h"
#include "data/KeyedRead.h"
#include "data/NowPowserViewElement.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "data/VoucherScope.h"
#include "hosts/ColumnValues.h"
#include "platform/CaughtException.h"
#include "product/OrganInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CRMRelationshipConvert.h"
#include "crm/CRMRelationshipManager.h"
#include "hosts/KindRegistration.h"

const QUuid TCRMRelationshipElement::TypeIID = TavKinds::CRMRelationship;

QString TCRMRelationshipElement::GetCaption()
{
    auto cust = Customer();
    return cust ? cust->GetCustomerName() : GetSN();
}

// ---- Rows and statements --------------------------------------------------------------

Ref<IInterface> TCRMRelationshipElement::GetEditor()
{
    return (new TFmCRMRelationship(nullptr))->EditUI();
}

// Asks the data base rather than loaded plans, and leaves this plan out by its IID. A missing
// connection, a failed query, an answer that is no number or an exception gives false, so false
// can also mean that the question was not answered.
bool TCRMRelationshipElement::HasOtherPlanOfCust(const QUuid& cust)
{
    return Guarded(lcCrm(), false, [&]() -> bool {
        auto conn = GetDataConn();
        if (!conn)
            return false;
        QVariant value;
        if (conn->QueryScalar(QStringLiteral("select Count(1) From V_CRMRelationship where  %3 and IID<>%1 and "
                                             "Cust_IID=%2;")
                                  .arg(conn->GuidToSql(GetIID()), conn->GuidToSql(cust), StatusWhere::Live()),
                              value)
            != S_OK)
            return false;
        bool numeric = false;
        const qint64 count = value.toLongLong(&numeric);
        return numeric && count > 0;
    });
}

// ---- Look-ups and lists ----------------------------------------------------------------

Ref<IInterface> TCRMRelationshipElement::GetSalePlace()
{
    // The base is named in full, because an unqualified call would enter this method again.
    return TCRMPlanOf::GetSalePlace();
}

Ref<IInterface> TCRMRelationshipElement::GetCust()
{
    // Shares cust_ with Customer(), so whichever is called first keeps the element for both.
    return Lookup(cust_, record_.Cust_IID, 2);
}

// Makes a list on the first call and keeps it in `kept`. Without a customer nothing is stored. A
// null from `make` is stored but not accepted as an answer, so the next call tries again. A list
// that comes without an account book gets the plan's; one that already has a book keeps it.
Ref<IInterface> TCRMRelationshipElement::CustList(std::optional<Ref<IInterface>>& kept,
                                                  const std::function<Ref<IInterface>()>& make)
{
    if (kept && *kept)
        return *kept;
    if (!Customer())
        return nullptr;
    kept = make();
    if (auto syntax = query<IAccountBookSyntax>(*kept); syntax && !syntax->GetAccountBook())
        syntax->SetAccountBook(GetAccountBook());
    return *kept;
}

Ref<IInterface> TCRMRelationshipElement::GetLinkManList()
{
    // The list gets the customer and functions for its writes, not the plan itself. The plan keeps
    // the list, so a strong reference back would keep both alive for good.
    return CustList(linkMen_, [this]() -> Ref<IInterface> {
        auto list = std::make_shared<TLinkManList>(Customer(), LinkManSave(), CustRowEntry());
        list->SetAccountBook(GetAccountBook());
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    });
}

Ref<IInterface> TCRMRelationshipElement::GetIntentionList()
{
    return CustList(intentions_, [this]() -> Ref<IInterface> {
        auto list = std::make_shared<TCustCRMIntention>(Customer());
        list->SetAccountBook(GetAccountBook());
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    });
}

Ref<IInterface> TCRMRelationshipElement::GetHostList()
{
    return CustList(hosts_, [this]() -> Ref<IInterface> {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        return book ? book->GetOrganHostCustAgreementCollection(GetCust()) : nullptr;
    });
}

Ref<IInterface> TCRMRelationshipElement::GetReceivableList()
{
    return CustList(receivables_,
                    [this]() -> Ref<IInterface> { return TCustLinkClasses::NewHostReceiveAbleList(Customer(), GetAccountBook()); });
}

// ---- Counts and texts ------------------------------------------------------------------

int TCRMRelationshipElement::CountOf(const QUuid& kind, const QString& view, const QString& more)
{
    // A count that cannot be read is answered as 0: no connection, a failed query and a value that
    // is no number all end that way.
    auto conn = GetDataConn();
    if (!conn)
        return 0;
    QVariant value;
    // `more` narrows the customer's live documents further, as "PayStyleEx=0" does for the host
    // agreements; the counters of the plan kinds leave it at its default.
    const QString where = TVoucherScope::Where(
        GetAccountBook(), kind, {QStringLiteral("Cust_IID=%1 and %2").arg(conn->GuidToSql(record_.Cust_IID), StatusWhere::Live()), more});
    if (conn->QueryScalar(QStringLiteral("select Count(1) From %1 where %2;").arg(view, where), value)
        != S_OK)
        return 0;
    bool numeric = false;
    const int count = value.toInt(&numeric);
    return numeric ? count : 0;
}

int TCRMRelationshipElement::GetIntentionCount()
{
    return CountOf(TavKinds::CRMIntention, QStringLiteral("V_CRMIntention"));
}

int TCRMRelationshipElement::GetDebtCount()
{
    return CountOf(TavKinds::CRMDebt, QStringLiteral("V_CRMDebt"));
}

int TCRMRelationshipElement::GetHostCheckCount()
{
    return CountOf(TavKinds::CRMHostCheck, QStringLiteral("V_CRMHostCheck"));
}

QString TCRMRelationshipElement::GetHostCountText()
{
    // Of n agreements, f of the full price and i in instalments.
    const auto text = [](int n, int f, int i) { return QStringLiteral("%1 台=全款%2+融资%3+分期%4").arg(n).arg(f).arg(n - f - i).arg(i); };
    // The middle figure is what remains after the other two, so an agreement whose PayStyleEx is
    // neither 0 nor 3 counts there. With 10 agreements, 4 of style 0 and 1 of style 3, the text
    // reads "10 台=全款4+融资5+分期1". The first reader below answers for many customers in one query,
    // the second for this plan alone, and both use the same wording.
    return PageFigure<&TCRMRelationshipElement::hostCountText_, TCRMRelationshipElement>(
        [](TCRMRelationshipElement& plan) { return plan.Customer() ? plan.record_.Cust_IID : QUuid(); }, QString(),
        [this, &text](const QList<QUuid>& custs) -> std::optional<QHash<QUuid, QString>> {
            auto conn = GetDataConn();
            if (!conn)
                return std::nullopt;
            // Each customer starts with three zeros, because a grouped query returns no row for
            // one without agreements. He then still gets a text with zeros instead of being absent
            // from the answer. Null IIDs are left out.
            QHash<QUuid, std::array<int, 3>> counts;
            for (const QUuid& cust : custs)
                if (!cust.isNull())
                    counts.insert(cust, {});
            // The agreements the plan's host list shows: those of the user's sale places.
            const QString where = TVoucherScope::Where(GetAccountBook(), TavKinds::HostCustAgreement, {StatusWhere::Live()});
            // The statement is handed over in two pieces, up to Cust_IID and from "group by", with
            // the customers as the keys between them. The case expressions have no else branch, so
            // other styles yield null, which Count passes over.
            const bool read = TKeyedRead::Run(
                *conn, KindCaption(TavKinds::HostCustAgreement),
                QStringLiteral("select Cust_IID, Count(1), Count(case when PayStyleEx=0 then 1 end), Count(case when PayStyleEx=3 "
                               "then 1 end) From V_HostCustAgreement where %1 and Cust_IID")
                    .arg(where),
                custs, QStringLiteral(" group by Cust_IID;"), [&counts](const ISqlFields& f) {
                    counts[FieldValue::ToGuid(f.Value(0))] = {f.Value(1).toInt(), f.Value(2).toInt(), f.Value(3).toInt()};
                });
            // A failed read gives no answer at all, so the zeros set above are not shown as if
            // they had been counted.
            if (!read)
                return std::nullopt;
            QHash<QUuid, QString> texts;
            for (auto it = counts.begin(); it != counts.end(); ++it)
                texts.insert(it.key(), text((*it)[0], (*it)[1], (*it)[2]));
            return texts;
        },
        [this, &text]() -> QString {
            if (!Customer())
                return QString();
            // This way takes three separate counts, each through CountOf, so one that fails enters
            // the text as 0.
            const auto agreements = [this](const QString& more) {
                return CountOf(TavKinds::HostCustAgreement, QStringLiteral("V_HostCustAgreement"), more);
            };
            return text(agreements(QString()), agreements(QStringLiteral("PayStyleEx=0")), agreements(QStringLiteral("PayStyleEx=3")));
        });
}

// True only when the look-up succeeded and returned no page. A failed look-up therefore hides the
// money just as a customer kept elsewhere does.
bool TCRMRelationshipElement::ShowsCustMoney()
{
    Ref<IInterface> kept;
    return Customer() && CustKeptPage(kept) == S_OK && !kept;
}

QString TCRMRelationshipElement::GetReceivableText()
{
    auto cust = Customer();
    if (!cust)
        return QString();
    // The first figure is the customer's own total; it is not added up here from the two parts
    // that follow it.
    return QStringLiteral("%1 =销售应收%2+垫款应收%3")
        .arg(FormatMoneyShort(cust->GetReceiveAbleTotal()), FormatMoneyShort(cust->GetAgreementReceiveAble()),
             FormatMoneyShort(cust->GetLeasingReceiveAble()));
}

QString TCRMRelationshipElement::GetPreReceivedText()
{
    auto cust = Customer();
    return cust ? QStringLiteral("%1 ").arg(FormatMoneyShort(cust->GetPreReceivedRemain())) : QString();
}

// ---- Commands --------------------------------------------------------------------------

HResult TCRMRelationshipElement::UpdateCounters()
{
    // The values are SQL expressions, so the server does the counting inside the update itself and
    // no figure held in memory is written back.
    auto conn = GetDataConn();
    if (!conn)
        return E_FAIL;
    const QString cust = conn->GuidToSql(record_.Cust_IID);
    const QString live = StatusWhere::Live();
    // Names and values are paired by position, so a column added here needs its expression at the
    // same place below.
    const QStringList names{QStringLiteral("ModifiedTime"), QStringLiteral("TraceCnt"),     QStringLiteral("IntentionCnt"),
                            QStringLiteral("DebtCnt"),      QStringLiteral("HostCheckCnt"), QStringLiteral("HostCnt")};
    // These counts take in the customer's live documents of every sale place, while CountOf
    // applies the user's scope. The stored IntentionCnt can therefore be higher than the number on
    // the card. The contact count has no status condition.
    const QStringList values{
        QStringLiteral("getdate()"),
        QStringLiteral("(select Count(1) From LCustLinkManLog where Organ_IID=%1)").arg(cust),
        QStringLiteral("(select Count(1) From V_CRMIntention where Cust_IID=%1 and %2)").arg(cust, live),
        QStringLiteral("(select Count(1) From V_CRMDebt  where Cust_IID=%1 and %2)").arg(cust, live),
        QStringLiteral("(select Count(1) From V_CRMHostCheck where Cust_IID=%1 and %2)").arg(cust, live),
        QStringLiteral("(select Count(1) From V_HostCustAgreement  where Cust_IID=%1 and %2)").arg(cust, live)};
    const QString update =
        conn->UpdateSql(QStringLiteral("V_CRMRelationship"), names, values, QStringLiteral(" IID=%1").arg(conn->GuidToSql(GetIID())));
    // The counts and the change time are read back with the plan.
    return RunEntry([&](TSQLVoucherOP& op) { return op.RunCommand(QStringList{update}, false); });
}

HResult TCRMRelationshipElement::AddLinkMan()
{
    // Without a customer there is nothing to add, and the command still answers S_OK to the
    // completion callback.
    auto cust = Customer();
    if (!cust)
        return S_OK;
    if (const HResult may = MayWriteCustRows(QStringLiteral("添加记录")); may != S_OK)
        return may;
    return TLinkManLog::AddLoop(GetAccountBook(), cust, LinkManSave(), [this] {
        // Only a list that was already made holds rows that need reading again; the callback does
        // not make one for that purpose.
        if (linkMen_ && *linkMen_)
            if (auto list = std::dynamic_pointer_cast<TLinkManList>(*linkMen_))
                list->RefreshAndNotify();
    });
}

TLinkManLog::TSave TCRMRelationshipElement::LinkManSave()
{
    // PlanFinder runs once, when this function is made, and what it returns runs at each save. If
    // no plan is found the user has already been told why, and S_FALSE reports a refusal.
    return [plan = PlanFinder()](TLinkManLog::TRecord& person, const QString& prefix, const QString& proposed) -> HResult {
        auto self = plan();
        return self ? self->SaveLinkMan(person, prefix, proposed) : S_FALSE;
    };
}

HResult TCRMRelationshipElement::SaveLinkMan(TTavDataView::CRMRelationship::LinkMan& person, const QString& prefix,
                                             const QString& proposed)
{
    // The number is remembered before the write because WriteNew may settle another one in
    // `person`.
    const QString number = person.SN;
    auto user = GetLoggedAccount();
    const QUuid plan = GetIID();
    const HResult r = WriteCustRow([&](ISqlDataConn& conn) -> HResult {
        // Every result but S_OK becomes E_FAIL here. WriteCustRow reads S_FALSE from a step as a
        // row changed by another user and would tell the user so.
        if (TLinkManLog::WriteNew(conn, person, prefix, proposed, user) != S_OK)
            return E_FAIL;
        // The contact and the count are written in one transaction, so neither stands without the
        // other. The server adds 1 to the stored value, which keeps a contact another user added
        // meanwhile. The customer's other plans are not touched; UpdateCounters counts anew for a
        // plan.
        return conn.ExecuteNoRecords(
                   QStringLiteral("update V_CRMRelationship set TraceCnt=TraceCnt+1 where IID=%1;").arg(conn.GuidToSql(plan)))
                       == S_OK
                   ? S_OK
                   : E_FAIL;
    });
    // A number settled in a transaction that was not kept goes back.
    if (r != S_OK)
        person.SN = number;
    return r;
}

HResult TCRMRelationshipElement::AddGrade()
{
    if (!GetDataConn())
        return E_FAIL;
    // Asked before the form opens, so that the user does not fill in a grade this plan cannot
    // take. WriteGrade checks again, since things may change while the form is open.
    if (const HResult may = MayWriteCustRows(QStringLiteral("添加记录")); may != S_OK)
        return may;
    TFmCRMRelationshipLeval form(nullptr);
    form.SetAccountBook(GetAccountBook());
    return StoreThroughForm(
        form, [&] { return form.RunModal(false); },
        [&] {
            // Each press of the form's button fills a new record, so a second try after a failed
            // write starts from what the form holds then.
            TTavDataView::CRMRelationship::CustLeval grade;
            form.FillRecord(grade);
            return WriteGrade(grade);
        },
        QStringLiteral("客户评级"));
}

HResult TCRMRelationshipElement::WriteGrade(TTavDataView::CRMRelationship::CustLeval& grade)
{
    // The IID, the user and the customer are set here and replace whatever the form put in these
    // fields. Without a logged account the name is empty and the user's IID is null.
    grade.IID = ::NewGUID();
    auto user = GetLoggedAccount();
    grade.UserName = user ? user->GetUserName() : QString();
    grade.UserIID = user ? user->GetIID() : QUuid();
    grade.Cust_IID = record_.Cust_IID;
    const QUuid self = GetIID();
    // The grade and the plan's Leval are read back with the plan.
    return WriteCustRow([&](ISqlDataConn& conn) -> HResult {
        // The customer's other plans take the grade where the user may
        // write them, as stored now: a draft or a live plan within his sale
        // places.
        QStringList plans{conn.GuidToSql(self)};
        // The visitor answers S_OK even for a plan outside the user's range, so the walk goes on
        // and that plan is merely left out. A live plan out of range has already stopped the write
        // in MayWriteCust, so the one left out here is a draft. A plan that cannot be checked
        // fails the whole write.
        const HResult others = EachPlanOfCust(conn, StatusWhere::DraftOrLive(), [&](const QUuid& id, HResult may, const QString&) {
            if (may == S_OK && id != self)
                plans << conn.GuidToSql(id);
            return S_OK;
        });
        if (others != S_OK)
            return E_FAIL;
        // This plan's IID opens the list, so "in (...)" is not empty even when the customer has no
        // other plan. The new grade row and the Leval of the plans go out as one batch.
        const QString update = QStringLiteral("update V_CRMRelationship set Leval=%1 where IID in (%2);")
                                   .arg(conn.IntToSql(grade.Leval), plans.join(QLatin1Char(',')));
        return conn.ExecuteNoRecords(conn.JoinSql({TLevalLog::InsertSql(conn, grade), update})) == S_OK ? S_OK : E_FAIL;
    });
}

// Reads the IIDs of the customer's plans in `status` from the data base, then hands `each` the
// IID, the range answer and the sale place. The first result of `each` other than S_OK ends the
// walk and becomes the result. A failed read or range check gives E_FAIL, and a customer without
// such plans gives S_OK.
HResult TCRMRelationshipElement::EachPlanOfCust(ISqlDataConn& conn, const QString& status, const TPlanOfCust& each)
{
    QStringList plans;
    if (conn.ReadIntoList(QStringLiteral("select IID From V_CRMRelationship where Cust_IID=%1 and %2")
                              .arg(conn.GuidToSql(record_.Cust_IID), status),
                          plans)
        != S_OK)
        return E_FAIL;
    TVoucherScope scope(GetAccountBook(), conn, TypeIID);
    for (const QString& plan : plans) {
        const QUuid id = QUuid::fromString(plan.trimmed());
        QString place;
        // Text that is no IID counts as a failed check, so a plan that cannot be identified is not
        // skipped silently.
        const HResult may = id.isNull() ? E_FAIL : scope.MayWrite(id, place);
        if (may == E_FAIL)
            return E_FAIL;
        if (const HResult r = each(id, may, place); r != S_OK)
            return r;
    }
    return S_OK;
}

// Passing `may` on ends the walk at the first refusal. With live plans at place A inside the range
// and place B outside it, the result is S_FALSE and `place` names B. Drafts and voided plans are
// not asked about, so a customer without a live plan may be written.
HResult TCRMRelationshipElement::MayWriteCust(ISqlDataConn& conn, QString& place)
{
    return EachPlanOfCust(conn, StatusWhere::Live(), [&place](const QUuid&, HResult may, const QString& at) {
        if (may == S_FALSE)
            place = at;
        return may;
    });
}

HResult TCRMRelationshipElement::WriteCustRow(const TCustRowStep& step)
{
    QString place;
    // S_FALSE has several sources: the customer is kept elsewhere, the step found its row changed,
    // or the checks around them refused. The flags mark the first two, which are told after the
    // transaction; the others have been told where they arose, so nothing is told twice.
    bool keptElsewhere = false, rowChanged = false;
    // A voided copy takes no entry; where a sale place outside the user's
    // range keeps the customer, that is what he is told.
    if (auto stored = GetDataConn(); !TakesEntries() && stored && MayWriteCust(*stored, place) == S_FALSE) {
        TSQLVoucherOP::TellOutOfRange(place);
        return S_FALSE;
    }
    // A voided copy whose customer is not found kept elsewhere also comes here, and RunEntry then
    // refuses it with its own message.
    const HResult r = RunEntry([&](TSQLVoucherOP& op) {
        return op.RunCommand(
            [&](ISqlDataConn& conn) -> HResult {
                // Asked again on the transaction's own connection, because the answer given before
                // the form opened may be out of date. The step runs only after S_OK.
                const HResult may = MayWriteCust(conn, place);
                keptElsewhere = may == S_FALSE;
                if (may != S_OK)
                    return may;
                const HResult written = step(conn);
                rowChanged = written == S_FALSE;
                return written;
            },
            false);
    });
    if (r == S_FALSE && keptElsewhere)
        TSQLVoucherOP::TellOutOfRange(place);
    else if (r == S_FALSE && rowChanged)
        TSQLVoucherOP::TellChangedByOther();
    return r;
}

TCRMRelationshipElement::TPlanFinder TCRMRelationshipElement::PlanFinder()
{
    // The lists the plan keeps must not keep the plan: they act through the
    // plan while it lives, else through the plan of its IID read again (a
    // list shown on its own outlives the card it was opened from).
    std::weak_ptr<IInterface> weak = SelfRef();
    // The book is held weakly too, so a list that outlives its card does not keep the book open.
    std::weak_ptr<IInterface> weakBook = GetAccountBook();
    const QUuid id = GetIID();
    // Type and number are taken now, since later there may be no plan left to ask for the message.
    const QString name = QStringLiteral("%1 %2").arg(GetTypeName(), GetSN());
    return [weak, weakBook, id, name]() -> std::shared_ptr<TCRMRelationshipElement> {
        if (auto self = std::dynamic_pointer_cast<TCRMRelationshipElement>(weak.lock()))
            return self;
        // The second way: the kept copy is gone, so the book is asked for the plan by its IID.
        // Without a book both this and the count below are passed over.
        auto book = query<ITavAccountBookElement>(weakBook.lock());
        if (auto again = std::dynamic_pointer_cast<TCRMRelationshipElement>(book ? book->GetCRMRelationship(id) : nullptr))
            return again;
        // Nothing to act through: the plan's row is gone, as a copy older
        // than its deletion is told, or it could not be read.
        auto conn = book ? book->GetDataConn() : nullptr;
        QVariant stored;
        // The query has no status condition, so a voided plan still counts as stored and only a
        // missing row gives 0. The type is tested first because toInt also returns 0 for a null or
        // unreadable value, which must not pass for a deleted plan. Everything else ends in the
        // message with the connection's last error.
        if (conn && conn->QueryScalar(QStringLiteral("select Count(1) From V_CRMRelationship where IID=%1;").arg(conn->GuidToSql(id)),
                                      stored) == S_OK
            && IsIntegralVariant(stored) && stored.toInt() == 0) {
            TSQLVoucherOP::TellChangedByOther();
            return nullptr;
        }
        ProgramMessageBox(QStringLiteral("没有读出 %1,操作已被中止!\r\n%2").arg(name, conn ? conn->GetLastError() : QString()),
                          QStringLiteral("操作被中止"), MsgBox::IconStop);
        return nullptr;
    };
}

TCustRowEntry TCRMRelationshipElement::CustRowEntry()
{
    // Without a plan to act through the user was told why: refused.
    auto plan = PlanFinder();
    // The first function is the question before a form opens, the second is the write. Each holds
    // its own copy of the finder and looks for the plan whenever it is called, so both work after
    // the card has been closed.
    return {[plan](const QString& what) -> HResult {
                auto self = plan();
                return self ? self->MayWriteCustRows(what) : S_FALSE;
            },
            [plan](const TCustRowStep& step) -> HResult {
                auto self = plan();
                return self ? self->WriteCustRow(step) : S_FALSE;
            }};
}

HResult TCRMRelationshipElement::MayWriteCustRows(const QString& what)
{
    // S_OK lets the form open, S_FALSE means the user was refused and told, and E_FAIL covers a
    // failed read as well as an exception.
    return Guarded(lcCrm(), HResult(E_FAIL), [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        QString place;
        // As the write tells it: where a sale place outside the user's range
        // keeps the customer, that is what a voided copy is told first.
        if (!TakesEntries()) {
            // No way through this branch gives S_OK. A customer kept elsewhere is told as such, a
            // failed check is returned, and otherwise RefuseVoided answers S_FALSE.
            const HResult may = MayWriteCust(*conn, place);
            if (may == S_FALSE)
                TSQLVoucherOP::TellOutOfRange(place);
            return may == S_OK ? RefuseVoided(what) : may;
        }
        // Two ranges are checked in turn: first this plan itself, with its change probe, and then
        // the customer's live plans, one of which may lie in another sale place.
        if (const HResult may = MayEnter(what); may != S_OK)
            return may;
        const HResult may = MayWriteCust(*conn, place);
        if (may == S_FALSE)
            TSQLVoucherOP::TellOutOfRange(place);
        return may;
    });
}

// Makes a blank plan of `kind`, seeds it from this one and lets it run its own NewOne. `counter`
// is a count of this plan in memory; it goes up by one only after NewOne answered 0, and this
// method writes nothing to the stored plan.
HResult TCRMRelationshipElement::NewPlan(const QUuid& kind, int& counter)
{
    auto book = GetAccountBook();
    auto plan = TTavVoucherClasses::NewRowElement(kind);
    auto document = std::dynamic_pointer_cast<TDBVoucher>(plan);
    auto seedAble = query<ICRMPlanSeedAble>(plan);
    // Both interfaces are needed below, one to set up the document and one to seed it. A kind that
    // has no element, or one lacking either, is told to the user as not provided.
    if (!document || !seedAble) {
        const QString caption = KindCaption(kind);
        ProgramMessageBox(QStringLiteral("“%1”尚未提供，本程序暂时还不能新建它。").arg(caption), caption, MsgBox::IconInformation);
        return E_NOTIMPL;
    }
    document->SetAccountBook(book);
    // InitNew comes first because it resets the document; for kinds built on TCRMPlanOf it also
    // empties the record. Seeding or setting fields before it would be lost.
    document->InitNew();
    document->SetIID(::NewGUID());
    // The new plan takes this plan's date, not today's, and starts as a draft with an empty number
    // and no remarks.
    document->Prem().VrDate = GetVrDate();
    document->SetStatus(0);
    document->SetSN(QString());
    document->Prem().Comments.clear();
    TCRMPlanSeed seed;
    seed.VrDate = GetVrDate();
    seed.SalePlace_IID = record_.SalePlace_IID;
    seed.Cust_IID = record_.Cust_IID;
    seed.WhatTrade = record_.WhatTrade;
    // The business representative becomes the new plan's employee, and the credit representative
    // travels separately for kinds that use him. The service representative is not passed on.
    seed.Employee_IID = record_.Business_IID;
    seed.EmployeeName = record_.Business_Name;
    seed.CreditEmployee_IID = record_.Credit_IID;
    seed.CreditEmployeeName = record_.Credit_Name;
    seedAble->SeedFromRelationship(seed);
    auto newOne = query<INewOneAble>(plan);
    if (!newOne)
        return S_FALSE;
    // Any result but 0 goes back to the caller before the counter and the window's history are
    // touched.
    const int r = newOne->NewOne();
    if (r != 0)
        return r;
    ++counter;
    auto orvik = query<IOrvikAccountBookElement>(book);
    // Each step may come out null, for instance without a login window. The plan then counts as
    // made and is just not added to a history.
    auto window = query<IViewWindow>(orvik ? orvik->GetLoginWindow() : nullptr);
    if (auto history = window ? window->GetCurrent() : nullptr)
        history->Add(plan);
    return S_OK;
}

HResult TCRMRelationshipElement::NewIntention()
{
    return NewPlan(TavKinds::CRMIntention, record_.IntentionCnt);
}

HResult TCRMRelationshipElement::NewDebt()
{
    return NewPlan(TavKinds::CRMDebt, record_.DebtCnt);
}

HResult TCRMRelationshipElement::NewHostCheck()
{
    return NewPlan(TavKinds::CRMHostCheck, record_.HostCheckCnt);
}

// ---- Path children ---------------------------------------------------------------------

QString TCRMRelationshipElement::KindCaption(const QUuid& kind)
{
    // Without a registry the caption is empty, and messages built from it lack the kind's name.
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = query<IDataBaseModel>(book ? book->GetDataBaseModel() : nullptr);
    return registry ? registry->GetCaption(kind) : QString();
}

Ref<IInterface> TCRMRelationshipElement::NoRightsPage(const QUuid& kind)
{
    // Null means that the user may go on. Without a logged account the page is returned, as it is
    // for a user who has no right on the kind.
    auto user = GetLoggedAccount();
    if (user && user->HasAnyRight(kind))
        return nullptr;
    const QString caption = KindCaption(kind);
    return std::make_shared<TNowPowserViewElement>(caption, QStringLiteral("无权查看 %1 类型单据").arg(caption));
}

namespace {

Ref<IInterface> OrNotThere(const Ref<IInterface>& list, const QString& title)
{
    // Separates a list that could not be made, which gets a page with the title, from a missing
    // customer, for which the callers answer null.
    if (list)
        return list;
    return std::make_shared<TNotThereYetElement>(title);
}

} // namespace

HResult TCRMRelationshipElement::CustKeptPage(Ref<IInterface>& page)
{
    // Callers have to look at both results. S_OK with a null page means nothing stands in the
    // customer's way, or that there is no customer; S_OK with a page means he is kept elsewhere;
    // any other result leaves the question open.
    page.reset();
    auto cust = Customer();
    return cust ? cust->GetKeptElsewherePage(page) : S_OK;
}

Ref<IInterface> TCRMRelationshipElement::GetChild(const QString& segment)
{
    return Guarded(lcCrm(), Ref<IInterface>(), [&]() -> Ref<IInterface> {
        // Names are compared in lower case, which is how the card's link "Debt" reaches the branch
        // "debt". An unknown name ends just below, before the customer is asked about.
        auto child = Child(segment.toLower());
        if (!child)
            return child;
        // A customer another sale place keeps (as stored: this copy may be
        // voided or moved since it was read) answers every link as his own
        // card does.
        Ref<IInterface> kept;
        if (CustKeptPage(kept) != S_OK)
            return nullptr;
        // The page replaces commands as well as lists: "newintention" then returns the page, and
        // the command object made by Child is dropped without having been run.
        return kept ? kept : child;
    });
}

Ref<IInterface> TCRMRelationshipElement::Child(const QString& name)
{
    auto self = SelfRef();
    // Wraps a method as a command object. The element is handed back when the command runs and is
    // cast there, and RunCommand turns an exception into a failure and reports the answer to the
    // completion callback.
    auto command = [&](HResult (TCRMRelationshipElement::*method)()) -> Ref<IInterface> {
        return NewSelfCommand(self, [method](const Ref<IInterface>& element) {
            if (auto plan = std::dynamic_pointer_cast<TCRMRelationshipElement>(element))
                plan->RunCommand([&] { return (plan.get()->*method)(); });
        });
    };
    // Lists of a customer answer null without one, while the not-there page is left for a list
    // that could not be made for an existing customer.
    const bool hasCust = Customer() != nullptr;
    if (name == QLatin1String("hostlist")) {
        // The right is checked before the customer, so a user without it sees the refusal page
        // even on a plan with no customer.
        if (auto page = NoRightsPage(TavKinds::HostCustAgreement))
            return page;
        return hasCust ? OrNotThere(GetHostList(), QStringLiteral("主机客户合同")) : nullptr;
    }
    if (name == QLatin1String("loansteplist"))
        return hasCust ? OrNotThere(CustList(loanSteps_, [this] {
                                        return TTavVoucherClasses::NewList(QStringLiteral("TCustLoanStepKanBanCollection"),
                                                                           GetCust());
                                    }),
                                    QStringLiteral("融资进度"))
                       : nullptr;
    if (name == QLatin1String("mortgagebacklist"))
        return hasCust ? OrNotThere(CustList(deductions_,
                                             [this]() -> Ref<IInterface> {
                                                 auto book = query<ITavAccountBookElement>(GetAccountBook());
                                                 return book ? book->GetCustMortageKanBanCollection(GetCust()) : nullptr;
                                             }),
                                    QStringLiteral("扣款看板"))
                       : nullptr;
    if (name == QLatin1String("receiveablelist"))
        return hasCust ? OrNotThere(GetReceivableList(), QStringLiteral("应收明细")) : nullptr;
    if (name == QLatin1String("linkmanlist"))
        return GetLinkManList();
    if (name == QLatin1String("newlinkman"))
        return command(&TCRMRelationshipElement::AddLinkMan);
    if (name == QLatin1String("intention")) {
        if (auto page = NoRightsPage(TavKinds::CRMIntention))
            return page;
        return GetIntentionList();
    }
    if (name == QLatin1String("newintention"))
        return command(&TCRMRelationshipElement::NewIntention);
    if (name == QLatin1String("debt")) {
        if (auto page = NoRightsPage(TavKinds::CRMDebt))
            return page;
        return hasCust ? OrNotThere(CustList(debts_, [this] {
                                        return TTavVoucherClasses::NewList(QStringLiteral("TCustCRMDebt"), GetCust());
                                    }),
                                    QStringLiteral("客户债权催收"))
                       : nullptr;
    }
    if (name == QLatin1String("prereceivedspliteablelist")) {
        auto cust = Customer();
        if (!cust)
            return nullptr;
        // Unlike the lists kept through CustList, this one is asked of the customer at each call.
        // If he leaves it null, the not-there page is shown.
        Ref<IInterface> list;
        cust->GetSplitAblePreReceived(list);
        return OrNotThere(list, QStringLiteral("客户预收款单"));
    }
    if (name == QLatin1String("newdebt"))
        return command(&TCRMRelationshipElement::NewDebt);
    if (name == QLatin1String("hostcheck"))
        return hasCust ? OrNotThere(CustList(hostChecks_, [this] {
                                        return TTavVoucherClasses::NewList(QStringLiteral("TCustCRMHostCheck"), GetCust());
                                    }),
                                    QStringLiteral("主机点检计划"))
                       : nullptr;
    if (name == QLatin1String("newhostcheck"))
        return command(&TCRMRelationshipElement::NewHostCheck);
    if (name == QLatin1String("leval"))
        return CustList(grades_, [this]() -> Ref<IInterface> {
            // The grade list writes through CustRowEntry, so it holds no strong reference to the
            // plan that keeps it.
            auto list = std::make_shared<TLevalList>(Customer(), CustRowEntry());
            list->SetAccountBook(GetAccountBook());
            return std::static_pointer_cast<IAccountBookSyntax>(list);
        });
    if (name == QLatin1String("newleval"))
        return command(&TCRMRelationshipElement::AddGrade);
    return nullptr;
}

// ---- The card --------------------------------------------------------------------------

QString TCRMRelationshipElement::Link(const QString& name, const QString& text)
{
    return CrmSelfLink(name, text);
}

QString TCRMRelationshipElement::Button(const QString& name, const QString& text)
{
    return CrmSelfButton(name, text);
}

QString TCRMRelationshipElement::RepHtml(const Ref<IInterface>& rep, const QString& name)
{
    // A representative who is not found in the register is shown by the name kept in the record,
    // escaped because it is plain text.
    if (auto man = query<ILinkManElement>(rep))
        return man->GetLinkHtml();
    return name.toHtmlEscaped();
}

QString TCRMRelationshipElement::MoneyLineHtml()
{
    // The line has four outcomes: a bare label without a customer, nothing when the look-up fails,
    // the text of the page while he is kept elsewhere, and otherwise the two links with their
    // figures.
    if (!Customer())
        return QStringLiteral("  预收:");
    // The customer's money as his own card shows it: while another sale
    // place keeps him, the page that says so.
    Ref<IInterface> kept;
    if (CustKeptPage(kept) != S_OK)
        return QString();
    if (auto page = query<IViewElement>(kept)) {
        QVariant text;
        page->GetViewData(text);
        return text.toString();
    }
    return Link(QStringLiteral("receiveablelist"), GetReceivableText()) + QStringLiteral("  预收:")
           + Link(QStringLiteral("prereceivedspliteablelist"), GetPreReceivedText());
}

QString TCRMRelationshipElement::GetDocHtml()
{
    auto cust = Customer();
    auto place = query<ISalePlaceElement>(GetSalePlace());
    QString status;
    GetStatusHtml(status);
    // Read once before the values are put together; the card shows it only when there is a
    // customer.
    const QString hostCount = GetHostCountText();
    // The customer's rows take no entry from a voided plan: its card offers none.
    const bool entries = TakesEntries();
    const auto entry = [&](const QString& name, const QString& text) { return entries ? Button(name, text) : QString(); };
    // The position of a value is its number in the template: the plan's number fills %0:s and the
    // status, as the seventeenth value, fills %16:s. Inserting one in the middle shifts all later
    // places in both the template and the plain text below. Plain text is escaped here, while
    // links and buttons are already markup. The buttons for new plans do not go through `entry`,
    // so a voided plan's card still has them.
    const QStringList values{
        GetSN().toHtmlEscaped(),
        ShortDateText(GetVrDate().date()).toHtmlEscaped(),
        GetComments().toHtmlEscaped(),
        QStringLiteral("%1 %2").arg(place ? place->GetLinkHtml() : QString(), cust ? cust->GetLinkHtml() : QString()),
        QStringList{record_.WhatTrade, record_.Scale, record_.BusinessDesc}.join(QLatin1Char(' ')).trimmed().toHtmlEscaped(),
        // The contact persons' link tells how many there are (the scale is
        // the customer's, shown with the trade).
        QStringLiteral("%1    %2").arg(Link(QStringLiteral("linkmanlist"), QStringLiteral("%1 人").arg(record_.TraceCnt)),
                                      entry(QStringLiteral("newlinkman"), QStringLiteral("新建联系人..."))),
        QStringLiteral("%1    %2").arg(Link(QStringLiteral("leval"), GetLevalText()),
                                      entry(QStringLiteral("newleval"), QStringLiteral("调整..."))),
        cust ? Link(QStringLiteral("hostlist"), hostCount) : QString(),
        QStringLiteral("%1 %2").arg(Link(QStringLiteral("loansteplist"), QStringLiteral("融资进度")),
                                   Link(QStringLiteral("mortgagebacklist"), QStringLiteral("扣款看板"))),
        MoneyLineHtml(),
        QStringLiteral("%1    %2").arg(Link(QStringLiteral("intention"), QStringLiteral("%1条").arg(GetIntentionCount())),
                                      Button(QStringLiteral("newintention"), QStringLiteral("新建..."))),
        RepHtml(GetBusinessRep(), record_.Business_Name),
        QStringLiteral("%1    %2").arg(Link(QStringLiteral("Debt"), QStringLiteral("%1条").arg(GetDebtCount())),
                                      Button(QStringLiteral("newdebt"), QStringLiteral("新建..."))),
        RepHtml(GetCreditRep(), record_.Credit_Name),
        QStringLiteral("%1    %2").arg(Link(QStringLiteral("hostcheck"), QStringLiteral("%1条").arg(GetHostCheckCount())),
                                      Button(QStringLiteral("newhostcheck"), QStringLiteral("新建..."))),
        RepHtml(GetServiceRep(), record_.Service_Name),
        status};
    QString card;
    if (auto program = GetProgram())
        program->LoadHtmlResource(QStringLiteral("CRMRelationship.htm"), card);
    // Stands in when there is no program or its library has no such template, and uses the same
    // numbered places.
    if (card.isEmpty())
        card = QStringLiteral("<h3>客户关系维护 %0:s</h3><p>%1:s %3:s</p><p>%4:s</p><p>联系人 %5:s 评级 %6:s</p><p>%7:s</p><p>%8:s</p>"
                              "<p>%9:s</p><p>意向 %10:s 业务代表 %11:s</p><p>债权 %12:s 信管代表 %13:s</p>"
                              "<p>点检 %14:s 客服代表 %15:s</p><p>%2:s</p><p>%16:s</p>");
    return FormatIndexed(card, values) + GetAttachmentsHtml();
}

bool TCRMRelationshipElement::MaySeeMoney()
{
    auto user = query<ITavAccountElement>(GetLoggedAccount());
    if (!user)
        return false;
    // One of the four rights is enough, but the plan's sale place must also be in the user's
    // range.
    bool any = false;
    for (const QUuid& right : {TavKinds::HostCustAgreement, TavKinds::PreReceived, TavKinds::HostReceiveMoney,
                               TavKinds::HostMortgageAgreement})
        if (user->HasAnyRight(right)) {
            any = true;
            break;
        }
    return any && user->InSalePlaceRange(record_.SalePlace_IID);
}

void TCRMRelationshipElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcCrm(), [&] {
        // The heading is added for every user; the links after it only for one who may see money.
        TShortCutBuilder text;
        text.Caption = QStringLiteral("客户维护");
        list->Add(text.BuildText());
        if (!MaySeeMoney())
            return;
        std::weak_ptr<IInterface> weak = SelfRef();
        auto link = [&](const QString& caption, std::function<Ref<IInterface>(TCRMRelationshipElement&)> target) {
            TShortCutBuilder builder;
            builder.Caption = caption;
            // The target holds the plan weakly, so a shortcut that outlives the plan answers null
            // instead of keeping it alive.
            builder.Target = [weak, target]() -> Ref<IInterface> {
                auto self = std::dynamic_pointer_cast<TCRMRelationshipElement>(weak.lock());
                return self ? target(*self) : nullptr;
            };
            list->Add(builder.Build());
        };
        // Going through GetChild gives this shortcut the same answer as the card's link, including
        // the page for a customer kept elsewhere.
        link(QStringLiteral("预收余额"), [](TCRMRelationshipElement& plan) {
            return plan.GetChild(QStringLiteral("prereceivedspliteablelist"));
        });
        link(QStringLiteral("总账"), [](TCRMRelationshipElement& plan) -> Ref<IInterface> {
            Ref<IInterface> ledger;
            if (auto cust = plan.Customer())
                cust->GetCustLedger(ledger);
            return ledger;
        });
        link(QStringLiteral("应收明细"), [](TCRMRelationshipElement& plan) { return plan.GetChild(QStringLiteral("receiveablelist")); });
    });
}

Ref<IClueCard> TCRMRelationshipElement::GetClueCard()
{
    return std::make_shared<TClueCard>(std::dynamic_pointer_cast<TCRMRelationshipElement>(SelfRef()));
}

HResult TCRMRelationshipElement::GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    auto user = GetLoggedAccount();
    // Adds the rows of one list. A source whose kind the user has no right to is neither
    // synchronized nor read, and a null source is passed over.
    auto append = [&](const QUuid& right, const Ref<IInterface>& source) {
        if (!user || !user->HasAnyRight(right) || !source)
            return;
        // The list is brought up to date before its items are taken, since a list just made may
        // not have read its rows yet.
        if (auto sync = query<ISynchronizationAble>(source))
            sync->Synchronize(0, progress);
        if (auto items = query<ICollection>(source))
            if (auto rows = items->GetItems())
                for (int i = 0; i < rows->Count(); ++i)
                    list->Add(rows->Get(i));
    };
    append(TavKinds::CRMIntention, GetIntentionList());
    if (Customer()) {
        // Uses the same kept lists as the card's links "debt" and "hostcheck", so whichever is
        // asked for first makes the list for both.
        append(TavKinds::CRMDebt, CustList(debts_, [this] { return TTavVoucherClasses::NewList(QStringLiteral("TCustCRMDebt"), GetCust()); }));
        append(TavKinds::CRMHostCheck,
               CustList(hostChecks_, [this] { return TTavVoucherClasses::NewList(QStringLiteral("TCustCRMHostCheck"), GetCust()); }));
    }
    return S_OK;
}

HResult TCRMRelationshipElement::GetExtraDestLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    // Made before the right is checked, so that a user without it gets an empty list and S_OK
    // rather than a null list.
    list = std::make_shared<TInterfaceList>();
    auto user = GetLoggedAccount();
    if (!user || !user->HasAnyRight(TavKinds::HostCustAgreement))
        return S_OK;
    auto hosts = GetHostList();
    if (auto sync = query<ISynchronizationAble>(hosts))
        sync->Synchronize(0, progress);
    if (auto items = query<ICollection>(hosts))
        if (auto rows = items->GetItems())
            for (int i = 0; i < rows->Count(); ++i)
                list->Add(rows->Get(i));
    return S_OK;
}

HResult TCRMRelationshipElement::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    // The base's items come first and its result is returned unchanged, whether or not the command
    // below is added.
    const HResult r = TTavPlan::AddMenuItems(menu, view, a, b);
    const int status = GetStatus();
    // A draft or a voided plan does not get the command that counts the customer's documents anew.
    if (status == VoucherStatus::Posted || status == VoucherStatus::Rechecked) {
        menu.addSeparator();
        AddMenuAction(menu, QStringLiteral("更新客户关联信息(&E)"), true, [this] { return int(UpdateCounters()); });
    }
    return r;
}

HResult TCRMRelationshipElement::GetContextMenu(QMenu& menu, TMenuCallback handler)
{
    // The handler is stored before the items are added, and the menu then gets what AddMenuItems
    // gives for the HTML view.
    SetClickHandler(std::move(handler));
    return AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
}

QString TCRMRelationshipElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持单据时间"};
    // Index 0 and 1 have captions and any other index gives an empty text. The captions are narrow
    // literals, so they are read as UTF-8.
    return index >= 0 && index < 2 ? QString::fromUtf8(captions[index]) : QString();
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration cRMRelationshipClasses(TKindClassSet::Crm, [] {
    // The constant exists for its constructor, which receives this function during static
    // initialisation. Nothing here reads the constant, yet removing it would remove the kind's
    // registration.
    RegisterKind<TAdvCRMRelationshipElement, TCRMRelationshipConvert, TCRMRelationshipManager>(TavKinds::CRMRelationship, 30, "TCRMRelationshipManager");
});
