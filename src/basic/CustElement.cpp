/*
 * Implements the customer record: its row in ECust, its card and list columns, and the answers it
 * gives about hosts, debts and prepayments. The Get...Sql methods only compose text; QueryMoney,
 * QueryCount and QueryGuid run it on the book's connection and turn the first value into a result,
 * and the public queries join the two. Money and counts fall back to 0 on failure, while the
 * methods returning HResult keep "nothing there" and "could not be read" apart. Answers are read
 * anew on each call except the latest host, which is kept after the first. Links and the
 * sale-place check are left to a TCustCardLinks made on first use.
 */
#include "basic/CustElement.h"

#include "basic/BasicLog.h"
#include "basic/CustCAColection.h"
#include "basic/CustLinkClasses.h"
#include "basic/FmCust.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/TextRoutines.h"
#include "data/StatusWhere.h"
#include "data/VoucherScope.h"
#include "product/RegisterElementInterfaces.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TCustElement::CustTypeIID{QStringLiteral("{AF850B60-8BAB-4F5E-A7A1-DF9AC63F97EE}")};
// The right is identified by the kind of the relationship plans itself, so there is no separate
// GUID for it.
const QUuid TCustElement::RelationshipRightIID{TavKinds::CRMRelationship};

const QList<QUuid>& TCustElement::LedgerRights()
{
    // Holding any one of these is enough: the card's link check stops at the first the user has.
    static const QList<QUuid> rights{TavKinds::HostCustAgreement, TavKinds::PreReceived, TavKinds::HostReceiveMoney,
                                     TavKinds::HostMortgageAgreement};
    return rights;
}

QString TCustElement::ColumnList()
{
    // The select list, the insert and the update all come from the same declared table, so a
    // column added there reaches the three statements together.
    return RegisterKindTables::Cust().FieldList();
}

QString TCustElement::GetSearchText()
{
    QStringList parts;
    // A part counts as blank when nothing but white space is in it; a part that is kept goes in
    // untrimmed. With name "Li", phone empty, identity card of two blanks and number "007" the
    // text is "Li" and "007" on two lines.
    for (const QString& part : {cust_.CustomerName, cust_.Phone, cust_.IDCard, cust_.SerialCode}) {
        qsizetype start = 0;
        while (start < part.size() && part[start].isSpace())
            ++start;
        if (start < part.size())
            parts << part;
    }
    return parts.join(QStringLiteral("\r\n"));
}

QList<TCutField> TCustElement::CutFields()
{
    // The entries point into this element's own fields, so the list must not be used after the
    // element is gone. The base class's texts come first.
    QList<TCutField> fields = TTavBaseElement::CutFields();
    for (QString* text : {&cust_.SerialCode, &cust_.CustomerName, &cust_.Spokesman_Name, &cust_.Address, &cust_.Phone,
                          &cust_.ZIP, &cust_.Fax, &cust_.Email})
        fields.append({text, TextWidth});
    // The identity-card number has a wider column than the other texts, so it stays out of the
    // loop and is cut at 255, not 50.
    fields.append({&cust_.IDCard, IDCardWidth});
    return fields;
}

void TCustElement::Changed()
{
    TTavBaseElement::Changed();
    // Everything of the last customer goes, his identity card and home page
    // too; only the kind (person or company) stays for the next one.
    for (QString* text : {&cust_.CustomerName, &cust_.SerialCode, &cust_.Spokesman_Name, &cust_.Address, &cust_.Phone,
                          &cust_.ZIP, &cust_.Fax, &cust_.Email, &cust_.IDCard, &cust_.HomePage})
        text->clear();
}

QString TCustElement::GetSelectSql()
{
    return QStringLiteral("select  ") + ColumnList() + QStringLiteral(" From ECust where IID= ") + GuidToSql(GetIID())
        + QLatin1Char(';');
}

QString TCustElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::Cust(), cust_);
}

QString TCustElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::Cust(), cust_);
}

QString TCustElement::GetSameNameSql(const QString& name)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The customer's own row is left out, otherwise saving him under his unchanged name would
    // count as a duplicate. Quoting is left to the connection, so a quote in a name does not break
    // the statement.
    return FormatIndexed(QStringLiteral("Select Count(*) From ECust Where CustomerName=%0:s  and IID<>%1:s;"),
                         {conn->QuotedStr(name), conn->GuidToSql(GetIID())});
}

HResult TCustElement::IsNameTaken(const QString& name, bool& taken)
{
    // The answer stays false on E_FAIL too, so a caller must look at the result before trusting
    // it.
    taken = false;
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        // The name as it will be stored (cut to its column), so that two names
        // alike in their first TextWidth characters count as one.
        QString stored = name;
        // Two names of 60 characters that differ only from the 51st on would be stored alike; cut
        // to 50 first, the new one finds the other and is reported as taken.
        CutText(stored, TextWidth);
        auto conn = GetDataConn();
        QVariant count;
        // The connection is tested first, since GetSameNameSql gives an empty statement without
        // one. A count yields a row even when nothing matches, so anything but S_OK with a value
        // is a failure here.
        if (!conn || conn->QueryScalar(GetSameNameSql(stored), count) != S_OK || count.isNull())
            return E_FAIL;
        taken = count.toLongLong() > 0;
        return S_OK;
    });
}

QStringList TCustElement::GetCardValues()
{
    const bool company = cust_.Cust_Type != 0;
    // The order is that of the card's places, and the link line must stay at index 7, the only one
    // IsCardHtml marks as HTML. The second and sixth places change with the type: a company shows
    // its responsible person and home page, a person his identity card and e-mail.
    return {cust_.CustomerName,
            company ? cust_.Spokesman_Name : cust_.IDCard,
            cust_.Phone,
            cust_.Address,
            cust_.ZIP,
            company ? cust_.HomePage : cust_.Email,
            GetComments(),
            GetLinkLine()};
}

Ref<IEditUI> TCustElement::GetEditor()
{
    return std::make_shared<TFmCust>();
}

QString TCustElement::GetHoldCaption(int index)
{
    return NumberingHoldCaption(index);
}

const QList<TRegisterColumn<TCustElement>>& TCustElement::ListColumns()
{
    using E = TCustElement;
    // Built once and shared by all customers, so the readers capture nothing and take the element
    // as argument. The latest-host column can cost one query per customer, after which the kept
    // host answers.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.SerialCode); }},
        {QStringLiteral("客户名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.CustomerName); }},
        {QStringLiteral("联系人"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Spokesman_Name); }},
        {QStringLiteral("电话"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.Phone); }},
        {QStringLiteral("地址"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.Address); }},
        {QStringLiteral("邮编"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.ZIP); }},
        {QStringLiteral("传真"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Fax); }},
        {QStringLiteral("邮件"), -1, CellBit::Text, [](E& e) { return QVariant(e.cust_.Email); }},
        {QStringLiteral("身份证号"), 0, CellBit::Text, [](E& e) { return QVariant(e.cust_.IDCard); }},
        {QStringLiteral("最近主机"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetLatestHostCaption()); }},
        {QStringLiteral("客户类型"), 0, CellBit::Text,
         [](E& e) { return QVariant(e.cust_.Cust_Type == 0 ? QStringLiteral("个人客户") : QStringLiteral("企业客户")); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.Prem().Comments); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}

// ---- Queries --------------------------------------------------------------

QString TCustElement::GetLatestHostSql()
{
    const QString id = GuidToSql(GetIID());
    const QString valid = StatusWhere::PostedOrRechecked();
    // Only the newest agreement by VrDate counts, and only in the states PostedOrRechecked names,
    // whereas the counts and lists below use Live. The dialects differ just in how they ask for a
    // single row: top 1 in front or limit 1 at the end.
    return PickSqlDialect(
        FormatIndexed(QStringLiteral("Select top 1 Host_IID From V_HostCustAgreement Where %1:s and Cust_IID=%0:s "
                                     "order by VrDate Desc;"),
                      {id, valid}),
        FormatIndexed(QStringLiteral("Select top 1 Host_IID From V_HostCustAgreement Where %1:s and Cust_IID=%0:s "
                                     "order by VrDate Desc;"),
                      {id, valid}),
        FormatIndexed(QStringLiteral("Select Host_IID From V_HostCustAgreement Where %1:s and Cust_IID=%0:s "
                                     "order by VrDate Desc limit 1;"),
                      {id, valid}));
}

QString TCustElement::GetAgreementCountSql()
{
    return FormatIndexed(QStringLiteral("Select Count(1) From V_HostCustAgreement Where %1:s and Cust_IID=%0:s;"),
                         {GuidToSql(GetIID()), StatusWhere::Live()});
}

QString TCustElement::GetHostListSql()
{
    // The union drops duplicates, so a host found both in an agreement and in V_HostToCust is
    // listed once. The two values fill both halves, as placeholders go by number.
    return FormatIndexed(QStringLiteral("select  Host_IID From V_HostCustAgreement where (%1:s) and  (Cust_IID=%0:s)  union "
                                        "select  Host_IID From V_HostToCust where (%1:s) and  (Cust_IID=%0:s) "),
                         {GuidToSql(GetIID()), StatusWhere::Live()});
}

QString TCustElement::GetCRMRelationshipSql()
{
    // This statement and the two after it share one condition, so that the plan's IID, its sale
    // place and the count speak of the same rows. A change to one condition belongs in all three.
    return FormatIndexed(QStringLiteral("select IID From V_CRMRelationship where Cust_IID=%0:s and %1:s;"),
                         {GuidToSql(GetIID()), StatusWhere::Live()});
}

QString TCustElement::GetCRMRelationshipSalePlaceSql()
{
    return FormatIndexed(QStringLiteral("select SalePlace_IID From V_CRMRelationship where Cust_IID=%0:s and %1:s;"),
                         {GuidToSql(GetIID()), StatusWhere::Live()});
}

QString TCustElement::GetCRMRelationshipCountSql()
{
    return FormatIndexed(QStringLiteral("select Count(1) From V_CRMRelationship where Cust_IID=%0:s and %1:s;"),
                         {GuidToSql(GetIID()), StatusWhere::Live()});
}

QString TCustElement::GetAgreementCountByPayStyleSql(int payStyle)
{
    auto conn = GetDataConn();
    // Without a connection the statement is empty; QueryCount then answers 0 before it would run
    // it.
    if (!conn)
        return QString();
    return FormatIndexed(QStringLiteral("select Count(1) From V_HostCustAgreement where (%2:s) and  (Cust_IID=%0:s) and "
                                        "PayStyleEx=%1:s;"),
                         {conn->GuidToSql(GetIID()), conn->IntToSql(payStyle), StatusWhere::Live()});
}

QString TCustElement::GetReceiveAbleSql(const QString& amount)
{
    const QString id = GuidToSql(GetIID());
    // The amount enters as a bare SQL expression, neither quoted nor escaped, so it must be column
    // arithmetic written in the code and never entered text. The third dialect adds up with
    // moneysum in place of sum.
    const QString text = QStringLiteral("select %2:s(%1:s) From R_HostReceiveAble where Cust_IID=%0:s;");
    return PickSqlDialect(FormatIndexed(text, {id, amount, QStringLiteral("sum")}),
                          FormatIndexed(text, {id, amount, QStringLiteral("sum")}),
                          FormatIndexed(text, {id, amount, QStringLiteral("moneysum")}));
}

QString TCustElement::GetPreReceivedRemainSql()
{
    const QString id = GuidToSql(GetIID());
    const QString where = TVoucherScope::Where(GetAccountBook(), TavKinds::PreReceived, {StatusWhere::Live()});
    // The scope condition becomes part of the format text before the placeholders are filled, so
    // it must not contain placeholders of its own.
    const QString text = QStringLiteral("select %1:s(RemainAmount) From V_PreReceived where Cust_IID=%0:s and ") + where + QLatin1Char(';');
    return PickSqlDialect(FormatIndexed(text, {id, QStringLiteral("sum")}), FormatIndexed(text, {id, QStringLiteral("sum")}),
                          FormatIndexed(text, {id, QStringLiteral("moneysum")}));
}

Currency TCustElement::QueryMoney(const QString& sql)
{
    return Guarded(lcBasic(), Currency(), [&]() -> Currency {
        auto conn = GetDataConn();
        Currency money;
        // A sum over no rows is Null in SQL, which does not convert and so becomes 0: a customer
        // without entries owes nothing. A caller cannot tell this 0 from a failed read.
        if (!conn || !VariantToCurrency(conn->QueryValue(sql), money))
            return Currency();
        return money;
    });
}

int TCustElement::QueryCount(const QString& sql)
{
    return Guarded(lcBasic(), 0, [&]() -> int {
        auto conn = GetDataConn();
        if (!conn)
            return 0;
        const QVariant value = conn->QueryValue(sql);
        // Anything but a whole number, Null included, counts as 0; code that must notice a failure
        // has to read the value itself, as CountLivePlans does.
        if (!IsIntegralVariant(value))
            return 0;
        return value.toInt();
    });
}

HResult TCustElement::QueryGuid(const QString& sql, QUuid& id)
{
    id = QUuid();
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        QVariant value;
        const HResult r = conn->QueryScalar(sql, value);
        // Only E_FAIL is an error. Another result, such as no row found, goes on to S_OK with the
        // null GUID set above, which callers read as "there is none".
        if (r == E_FAIL)
            return E_FAIL;
        if (r == S_OK && !value.isNull())
            id = FieldValue::ToGuid(value);
        return S_OK;
    });
}

HResult TCustElement::GetLatestHost(Ref<IHostElement>& host)
{
    host.reset();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    QUuid id;
    // Without a product book the answer is E_FAIL, not "no host"; S_OK with a null host means that
    // no agreement named one.
    const HResult r = book ? QueryGuid(GetLatestHostSql(), id) : E_FAIL;
    if (r == S_OK && !id.isNull())
        host = book->GetHost(id);
    return r;
}

int TCustElement::GetAgreementCount()
{
    return QueryCount(GetAgreementCountSql());
}

int TCustElement::GetAgreementCountByPayStyle(int payStyle)
{
    return QueryCount(GetAgreementCountByPayStyleSql(payStyle));
}

HResult TCustElement::Query_HostElementList(IProgressTaskCallback* progress, Ref<IInterfaceList>& list)
{
    // The list is made before anything can fail, so the caller holds an empty list and not null
    // even on E_FAIL.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        if (!conn || !book)
            return E_FAIL;
        TSqlAdoTaskRec task;
        task.Caption = QStringLiteral("查询主机列表");
        task.Sql = GetHostListSql();
        task.ExpectedRows = 0;
        task.Target = list;
        // The reader holds the book weakly, so the task does not keep it alive; a row read after
        // the book is gone, or one with a Null host, yields null.
        std::weak_ptr<ITavAccountBookElement> weakBook = book;
        task.Reader = [weakBook](const ISqlFields& fields) -> Ref<IInterface> {
            auto owner = weakBook.lock();
            if (!owner || fields.Count() < 1 || fields.IsNull(0))
                return nullptr;
            return owner->GetHost(fields.AsGuid(0));
        };
        return conn->Read(task, progress);
    });
}

HResult TCustElement::GetCRMRelationship(Ref<IInterface>& plan)
{
    plan.reset();
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    QUuid id;
    // The sale place is not checked here: whoever shows the plan asks KeptElsewherePage first, as
    // the card's link does.
    const HResult r = book ? QueryGuid(GetCRMRelationshipSql(), id) : E_FAIL;
    if (r == S_OK && !id.isNull())
        plan = book->GetCRMRelationship(id);
    return r;
}

HResult TCustElement::GetHostReceiveAbleList(Ref<IInterface>& list)
{
    // The list is made by TCustLinkClasses, and null from there means the program has no such
    // class; that is logged and answered with E_NOTIMPL so it is not mistaken for an empty list.
    list = TCustLinkClasses::NewHostReceiveAbleList(query<ICustElement>(SelfRef()), GetAccountBook());
    if (list)
        return S_OK;
    qCWarning(lcBasic()) << "the customer's host receivables list is not in the program yet";
    return E_NOTIMPL;
}

HResult TCustElement::GetSplitAblePreReceived(Ref<IInterface>& list)
{
    list = TCustLinkClasses::NewSplitAblePreReceived(query<ICustElement>(SelfRef()), GetAccountBook());
    if (list)
        return S_OK;
    qCWarning(lcBasic()) << "the customer's prepayment list is not in the program yet";
    return E_NOTIMPL;
}

Currency TCustElement::GetReceiveAbleTotal()
{
    // Agreement and leasing debts are added row by row. With a price of 100 and 30 received,
    // leasing of 50 and 20 received, the row gives 70 + 30 = 100. The CustPrice debt is not part
    // of this total and has its own method.
    return QueryMoney(GetReceiveAbleSql(QStringLiteral("(AgreementPrice-AgreementReceivedAmount)+(LeasingTotal-LeasingReceivedAmount)")));
}

Currency TCustElement::GetAgreementReceiveAble()
{
    return QueryMoney(GetReceiveAbleSql(QStringLiteral("AgreementPrice-AgreementReceivedAmount")));
}

Currency TCustElement::GetLeasingReceiveAble()
{
    return QueryMoney(GetReceiveAbleSql(QStringLiteral("LeasingTotal-LeasingReceivedAmount")));
}

Currency TCustElement::GetCustPriceReceiveAble()
{
    return QueryMoney(GetReceiveAbleSql(QStringLiteral("CustPrice-CustReceivedAmount")));
}

Currency TCustElement::GetPreReceivedRemain()
{
    return QueryMoney(GetPreReceivedRemainSql());
}

HResult TCustElement::GetCustLedger(Ref<IInterface>& ledger)
{
    ledger.reset();
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        // A customer another sale place keeps shows the page that says so,
        // whichever link asks for his ledger.
        const HResult kept = CardLinks().KeptElsewherePage(ledger);
        // S_OK can therefore come with the explaining page in place of the ledger, and a caller
        // should not assume the type of what it gets.
        if (kept != S_OK || ledger)
            return kept;
        ledger = std::make_shared<TCustCAColection>(query<ICustElement>(SelfRef()));
        return S_OK;
    });
}

HResult TCustElement::GetKeptElsewherePage(Ref<IInterface>& page)
{
    page.reset();
    // KeptElsewherePage has no guard of its own, so this entry from outside supplies one;
    // GetCustLedger and the card's links call it from inside theirs.
    return Guarded(lcBasic(), E_FAIL, [&] { return CardLinks().KeptElsewherePage(page); });
}

// ---- The latest host ------------------------------------------------------

Ref<IHostElement> TCustElement::GetCachedLatestHost()
{
    // An empty optional means not asked yet, while one holding null means asked and none found; a
    // plain reference could not tell these apart and would query again on each call.
    if (!latestHost_) {
        Ref<IHostElement> host;
        GetLatestHost(host);
        latestHost_ = host;
    }
    return *latestHost_;
}

QString TCustElement::GetLatestHostCaption()
{
    auto host = query<IElement>(GetCachedLatestHost());
    return host ? host->GetCaption() : QString();
}

void TCustElement::GetModel(Ref<IModelElement>& model)
{
    // Without a latest host the caller's variable is left as it was, not cleared; GetSerialNumber
    // does the same with its text.
    if (auto host = GetCachedLatestHost())
        model = host->GetModel();
}

void TCustElement::GetSerialNumber(QString& text)
{
    if (auto host = GetCachedLatestHost())
        text = host->GetSerialNumber();
}

// ---- The card's links ----------------------------------------------------

TCustCardLinks& TCustElement::CardLinks()
{
    // Made on first use, so a customer whose links nobody asks for carries none. It keeps a
    // reference to this element, which holds because the element owns it.
    if (!cardLinks_)
        cardLinks_ = std::make_unique<TCustCardLinks>(*this);
    return *cardLinks_;
}

Ref<IInterface> TCustElement::GetChild(const QString& segment)
{
    Ref<IInterface> element;
    // The result is dropped and only the element counts, so an unknown segment and a failed read
    // both come out as null.
    GetAttrbute(segment, element);
    return element;
}
