// The account book's host look-ups on a real book: hosts kept for one login,
// numbers with quotes, the host's loan-step and mortgage-back records, the
// lists of one host, and the quick search's modes, menu and results.
#include <functional>

#include <QMenu>

#include "core/BuffPool.h"
#include "core/ListItemCollection.h"
#include "data/HostDbVoucherCollection.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/HostInStorageConvert.h"
#include "product/HostLoanStepElement.h"
#include "product/HostMortgageBackElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "support/LogCapture.h"
#include "support/TestText.h"
#include "hosts/HostBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Checks the book's look-ups by writing rows with plain SQL and then asking the book for them, so
// what comes back must have been read from the database. AddHost and Run do the writing; the tests
// then compare object identity, field values and empty answers. Some tests also change state that
// outlives a single call, such as the login, the search mode, the registered list classes and the
// element factory. The steps inside those tests therefore depend on their order, and the list and
// flow tests clear their registrations at the end.
class HostBookLookupsTest : public HostBookFixture {
protected:
    QUuid AddHost(const QUuid& hostModel, const QString& serial)
    {
        const QUuid id = NewGUID();
        // The function returns a value, so only EXPECT fits: after a failed insert the test is
        // marked failed, yet the caller still gets an IID that names no row.
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("CHostObject"),
                      {QStringLiteral("IID"), QStringLiteral("Host_model_IID"), QStringLiteral("Host_serial_number")},
                      {conn->GuidToSql(id), conn->GuidToSql(hostModel), conn->QuotedStr(serial)})),
                  S_OK);
        return id;
    }
    // The ASSERT leaves only Run itself; the calling test is marked failed but continues with its
    // next statement.
    void Run(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError()); }
};

} // namespace

TEST_F(HostBookLookupsTest, HostsAreKeptForOneLoginAndNumbersAreQuoted)
{
    const QUuid otherModel = NewGUID();
    const QString serial = QStringLiteral("O'K-1");
    const QUuid host = AddHost(model, serial);
    // These two rows are near misses for the look-ups below: one has the same number under another
    // model, the other has the same model and a number that merely begins with the wanted one.
    AddHost(otherModel, serial);
    AddHost(model, QStringLiteral("O'K-10"));

    auto first = book->GetHost(host);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSerialNumber(), serial);
    EXPECT_EQ(book->GetHost(host), first) << "one login keeps one object per host";
    EXPECT_EQ(book->FindHostByModelAndSerial(model, serial), first);
    // The text is the beginning of two stored numbers of this model, so an answer here would mean
    // the match is by prefix and not on the whole number.
    EXPECT_FALSE(book->FindHostByModelAndSerial(model, QStringLiteral("O'K")));
    EXPECT_FALSE(book->FindHostByModelAndSerial(NewGUID(), serial));
    auto pool = std::dynamic_pointer_cast<TBuffPool>(book->GetHeldInterface());
    ASSERT_TRUE(pool);
    // The book's held interface is the pool, and it must return the same object that GetHost gave
    // out, which ties the identity checks above to the pool.
    EXPECT_EQ(query<IHostElement>(pool->FindByIID(host)), first);
    // Two of the three rows count: the number under both models, but not "O'K-10".
    EXPECT_EQ(book->CountHostsBySerial(serial), 2) << "every model's host with the number";
    EXPECT_EQ(book->CountHostsBySerial(QStringLiteral("O'K")), 0);
    // The text must be compared as one value. If its quote ended the SQL string, the "or 1=1" part
    // would become a condition true for all three rows.
    EXPECT_EQ(book->CountHostsBySerial(QStringLiteral("' or 1=1 --")), 0);
    EXPECT_FALSE(book->GetHost(QUuid()));
    EXPECT_FALSE(book->GetHost(NewGUID()));

    // Hosts listed by the search are not kept: a look-up reads its own.
    auto list = book->GetFilterHostCollection(serial, 0, nullptr, false);
    auto listed = query<IHostElement>(query<ICollection>(list)->GetItems()->Get(0));
    ASSERT_TRUE(listed);
    // The search makes its own object for the same row, and the next line shows that this did not
    // replace the one kept for the login.
    EXPECT_NE(listed, first);
    EXPECT_EQ(book->GetHost(host), first);

    // The variable first still holds the old object during the second login, so its address can't
    // be given to the new one and the comparison below is meaningful.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    auto again = book->GetHost(host);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first) << "a new login reads the host again";
}

TEST_F(HostBookLookupsTest, TheHostsDocumentListIsBoundAndNotRead)
{
    const QUuid host = AddHost(model, QStringLiteral("V-1"));
    auto converter = std::make_shared<THostInStorageConvert>(book);
    auto list = std::dynamic_pointer_cast<THostDbVoucherCollection>(
        book->GetHostVoucherCollection(converter, book->GetHost(host)));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetAccountBook(), Ref<IInterface>(book));
    // The list comes back with its book set but not yet synchronized, so a caller that needs the
    // documents has to start the read.
    EXPECT_NE(query<ISynchronizationAble>(list)->GetSyncState(), SyncStateDone);
    EXPECT_FALSE(book->GetHostVoucherCollection(converter, nullptr));
}

TEST_F(HostBookLookupsTest, TheLoanStepRecordIsReadOrAnswersNone)
{
    const QUuid host = AddHost(model, QStringLiteral("L-1"));
    const QUuid cust = NewGUID();
    // The host exists at this point but has no loan-step row, so the empty answer comes from the
    // missing record and not from an unknown host.
    EXPECT_FALSE(book->GetHostLoanStep(host)) << "no row";
    EXPECT_FALSE(book->GetHostLoanStep(QUuid()));
    // The sent step is one of the book's built-in loan steps.
    Run(conn->InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("CustomerName")},
                        {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("张三"))}));
    // The bank name contains a quote so that both writing and reading it back are tested. Host,
    // customer and sale place are stored as IIDs, which the row must later resolve to elements.
    Run(conn->InsertSql(QStringLiteral("CHostObject_LoanStep"),
                        {QStringLiteral("Host_IID"), QStringLiteral("SalePlace_IID"), QStringLiteral("Cust_IID"),
                         QStringLiteral("BankName"), QStringLiteral("SaleStyle"), QStringLiteral("WorkProcessIID"),
                         QStringLiteral("DocToBankDate"), QStringLiteral("Comments")},
                        {conn->GuidToSql(host), conn->GuidToSql(salePlace), conn->GuidToSql(cust),
                         conn->QuotedStr(QStringLiteral("农行'城东")), conn->QuotedStr(QStringLiteral("按揭")),
                         conn->GuidToSql(THostLoanStepElement::SentStep),
                         conn->DateTimeToSql(QDateTime(QDate(2024, 5, 6), QTime(10, 0))), QStringLiteral("NULL")}));

    auto row = query<IHostLoanStepElement>(book->GetHostLoanStep(host));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetHostIID(), host);
    EXPECT_EQ(row->GetBankName(), QStringLiteral("农行'城东"));
    EXPECT_EQ(row->GetSaleStyle(), QStringLiteral("按揭"));
    // The text joins the step's wording with a date: the sent step and the stored 2024-05-06 must
    // give a text that starts with "已送 " and contains 2024. The rest of the date format is left
    // open.
    EXPECT_TRUE(row->GetProgressText().startsWith(QStringLiteral("已送 "))) << U(row->GetProgressText());
    EXPECT_TRUE(row->GetProgressText().contains(QStringLiteral("2024"))) << U(row->GetProgressText());
    EXPECT_TRUE(query<ICustElement>(row->GetCust()));
    EXPECT_TRUE(query<ISalePlaceElement>(row->GetSalePlace()));
    // The row resolves its host to the very object the book keeps for this login, not to a second
    // copy.
    EXPECT_EQ(row->GetHost(), book->GetHost(host));
    EXPECT_NE(book->GetHostLoanStep(host), Ref<IInterface>(row)) << "every look-up reads its own row";
    EXPECT_FALSE(row->GetWorkProcessAction(nullptr));
    // A step not in the register gives no progress text.
    Run(QStringLiteral("update CHostObject_LoanStep set WorkProcessIID=") + conn->GuidToSql(NewGUID()));
    // The row is looked up again because each look-up reads its own; the earlier object was filled
    // before the step was changed.
    EXPECT_TRUE(query<IHostLoanStepElement>(book->GetHostLoanStep(host))->GetProgressText().isEmpty());
}

TEST_F(HostBookLookupsTest, TheMortgageBackRecordIsReadOrAnswersNone)
{
    const QUuid host = AddHost(model, QStringLiteral("M-1"));
    EXPECT_FALSE(book->GetHostMortgageBack(host)) << "no row";
    EXPECT_FALSE(book->GetHostMortgageBack(QUuid()));
    // The amounts are built from raw integers and compared with the same raw integers below, so no
    // decimal conversion in the test can hide a difference. BackVrDate is written as NULL on
    // purpose, for the check on an unset date.
    Run(conn->InsertSql(QStringLiteral("CHostObject_MortgageBack"),
                        {QStringLiteral("Host_IID"), QStringLiteral("LoanAmount"), QStringLiteral("LoanMonth"),
                         QStringLiteral("RepaymentDate"), QStringLiteral("RepaymentMethod"),
                         QStringLiteral("BackPeriodIndex"), QStringLiteral("LeasingTotal"), QStringLiteral("LeasingCnt"),
                         QStringLiteral("BackVrDate")},
                        {conn->GuidToSql(host), conn->CurrencyToSql(Currency::FromRaw(1200005500)),
                         conn->IntToSql(24), conn->DateTimeToSql(QDateTime(QDate(2024, 7, 15), QTime(0, 0))),
                         conn->IntToSql(1), conn->IntToSql(3),
                         conn->CurrencyToSql(Currency::FromRaw(8001000)), conn->IntToSql(2),
                         QStringLiteral("NULL")}));
    auto row = std::dynamic_pointer_cast<THostMortgageBackElement>(book->GetHostMortgageBack(host));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetHostIID(), host);
    EXPECT_EQ(row->GetLoanAmount(), Currency::FromRaw(1200005500));
    EXPECT_EQ(row->GetLoanMonth(), 24);
    EXPECT_EQ(row->GetRepaymentDate().date(), QDate(2024, 7, 15));
    EXPECT_EQ(row->GetBackPeriodIndex(), 3);
    EXPECT_EQ(row->GetLeasingTotal(), Currency::FromRaw(8001000));
    EXPECT_EQ(row->GetLeasingCnt(), 2);
    EXPECT_FALSE(row->GetBackVrDate().isValid()) << "a Null leaves the field at its zero value";
    // The stored method number is turned into wording: 1 gives this text, and after the update
    // further down 0 gives the other one.
    EXPECT_EQ(row->GetRepaymentMethodText(), QStringLiteral("等额本金还款法"));
    EXPECT_EQ(row->GetHost(), book->GetHost(host));
    EXPECT_FALSE(row->GetBank());
    // Nothing has touched the record since it was read, so it must report no change; this is the
    // baseline for the same call after the update.
    EXPECT_FALSE(query<ISynchronizationAble>(row)->IsChanged());
    Run(QStringLiteral("update CHostObject_MortgageBack set RepaymentMethod=0, ModifiedTime='2030-01-01 00:00:00.000'"));
    // The object itself was not read again, so the answer must come from comparing it with the
    // stored record, whose ModifiedTime the update has moved to 2030.
    EXPECT_TRUE(query<ISynchronizationAble>(row)->IsChanged());
    // A second look-up delivers the new method, while the first object remains as a separate,
    // older reading.
    auto reread = std::dynamic_pointer_cast<THostMortgageBackElement>(book->GetHostMortgageBack(host));
    EXPECT_EQ(reread->GetRepaymentMethodText(), QStringLiteral("等额本息还款法"));
}

namespace {

// A list of an owner as the folders register them: it keeps its owner and
// book and counts its reads; a read answers `readResult`.
class TOwnedTestList : public TInterfacedObject, public virtual IAccountBookSyntax, public virtual ISynchronizationAble {
public:
    explicit TOwnedTestList(Ref<IInterface> owner) : Owner(std::move(owner)) {}
    Ref<IInterface> Owner, Book;
    int Reads = 0;
    // Static because the look-up creates the list and reads it before the test ever sees the
    // object; the result must be set beforehand. It is shared by all instances and keeps its value
    // until it is set again.
    static inline HResult readResult = S_OK;
    Ref<IInterface> GetAccountBook() override { return Book; }
    void SetAccountBook(const Ref<IInterface>& book) override { Book = book; }
    HResult Synchronize(int, const Ref<IInterface>&) override
    {
        // Counted before the result is returned, so a failing read counts as well.
        ++Reads;
        return readResult;
    }
    // Derived from the counter alone: 0 before the first read and 1 after it, whether or not that
    // read succeeded.
    int GetSyncState() override { return Reads > 0 ? 1 : 0; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }
};

} // namespace

TEST_F(HostBookLookupsTest, ListsOfAnOwnerAreMadeBoundAndReadOnlyOnceTheirClassIsThere)
{
    auto host = book->GetHost(AddHost(model, QStringLiteral("N-1")));
    ASSERT_TRUE(host);
    using TLookup = std::function<Ref<IInterface>(const Ref<IInterface>&)>;
    // Each case pairs the class name a list is registered under with the book method that should
    // create it. The read flag says whether that method also synchronizes the new list; of these
    // six only TTraceList does.
    const struct Case {
        const char* className;
        TLookup lookup;
        bool read;
    } cases[] = {
        {"THost_HostMortgageReceiveMoney", [&](const Ref<IInterface>& o) { return book->GetHostMortgageReceiveMoneyByHost(o); }, false},
        {"TTraceList", [&](const Ref<IInterface>& o) { return book->GetIntentionTraceList(o); }, true},
        {"TCustHostMortgageAgreementList", [&](const Ref<IInterface>& o) { return book->GetCustHostMortgageAgreementList(o); }, false},
        {"TCustMortageKanBanCollection", [&](const Ref<IInterface>& o) { return book->GetCustMortageKanBanCollection(o); }, false},
        {"TCustHostLeasingReceived", [&](const Ref<IInterface>& o) { return book->GetCustHostLeasingReceived(o); }, false},
        {"TCust_HostMortgageReceiveMoney", [&](const Ref<IInterface>& o) { return book->GetCustHostMortgageReceiveMoney(o); }, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.className);
        {
            // The capture lives in its own block, so it ends before the class is registered and
            // holds only what this one look-up logged. With no class registered, the answer is
            // empty and exactly one line names the class.
            LogCapture log;
            EXPECT_FALSE(c.lookup(host)) << c.className;
            EXPECT_EQ(log.Lines().filter(name + QStringLiteral(" is not in the program yet")).size(), 1)
                << c.className << U(log.Lines().join('\n'));
        }
        // From here the same look-up finds a maker under this name. The maker passes on the owner
        // it is given, which lets the test check that the host arrives unchanged.
        TTavVoucherClasses::RegisterList(name, [](const Ref<IInterface>& owner) -> Ref<IInterface> {
            return std::make_shared<TOwnedTestList>(owner);
        });
        TOwnedTestList::readResult = S_OK;
        auto list = std::dynamic_pointer_cast<TOwnedTestList>(c.lookup(host));
        ASSERT_TRUE(list) << c.className;
        EXPECT_EQ(list->Owner, host) << c.className;
        EXPECT_EQ(list->Book, std::dynamic_pointer_cast<IInterface>(book)) << c.className;
        // A list that is not read on creation must stay at 0, and the one that is must be read
        // exactly once, not again for binding the book.
        EXPECT_EQ(list->Reads, c.read ? 1 : 0) << c.className;
        TOwnedTestList::readResult = E_FAIL;
        // For TTraceList the read fails with E_FAIL, so the look-up gives none and both sides are
        // true. The other lists never call Synchronize here, so they come back despite the failing
        // result and both sides are false.
        EXPECT_EQ(c.lookup(host) == nullptr, c.read) << c.className << ": a failed read gives none";
        // Without an owner there is no list, even though the class is still registered at this
        // point.
        EXPECT_FALSE(c.lookup(nullptr)) << c.className;
        // Registering null takes the test class out again, so later look-ups don't receive a list
        // type that exists only for this test.
        TTavVoucherClasses::RegisterList(name, nullptr);
    }
    // The last case left the shared result at E_FAIL; it is reset before the next lists are made.
    TOwnedTestList::readResult = S_OK;

    // The customer agreements of an organisation: for a sale place or a
    // customer only.
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"),
                                     [](const Ref<IInterface>& owner) -> Ref<IInterface> {
                                         return std::make_shared<TOwnedTestList>(owner);
                                     });
    const QUuid placeIID = NewGUID();
    Run(conn->InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                        {conn->GuidToSql(placeIID), conn->QuotedStr(QStringLiteral("二号库"))}));
    auto place = std::dynamic_pointer_cast<IInterface>(book->GetSalePlace(placeIID));
    ASSERT_TRUE(place);
    // The sale place, the host and the provider are tried with the class registered, so the two
    // refusals that follow depend on the kind of owner and not on a missing class.
    EXPECT_TRUE(book->GetOrganHostCustAgreementCollection(place));
    EXPECT_FALSE(book->GetOrganHostCustAgreementCollection(host)) << "a host is no organisation";
    EXPECT_FALSE(book->GetOrganHostCustAgreementCollection(
        std::dynamic_pointer_cast<IInterface>(book->GetProvider(provider))))
        << "a provider has no customer agreements";
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"), nullptr);
}

TEST_F(HostBookLookupsTest, TheFlowOfAKindIsTheNewestOfItsSalePlaceAndType)
{
    RegisterApprovalFlow();
    const QUuid kind = NewGUID(), place = NewGUID();
    // Asked before any row exists, so the empty answer shows that a kind without flows is not an
    // error.
    EXPECT_FALSE(book->GetFlow(kind, place, 0)) << "no flow";
    const QUuid older = NewGUID(), newer = NewGUID();
    // The row dated March is the newest of the three but has flow type 1. Asking for type 0 must
    // therefore give the February row, which shows that the type is filtered before the newest is
    // picked.
    const struct {
        QUuid viid;
        int flowType;
        const char* time;
    } rows[] = {{older, 0, "2024-01-01 00:00:00.000"}, {newer, 0, "2024-02-01 00:00:00.000"},
                {NewGUID(), 1, "2024-03-01 00:00:00.000"}};
    for (const auto& r : rows)
        Run(conn->InsertSql(QStringLiteral("CFlow"),
                            {QStringLiteral("VIID"), QStringLiteral("MainPlace_IID"), QStringLiteral("VtypeIID"),
                             QStringLiteral("FlowType"), QStringLiteral("EstablishTime")},
                            {conn->GuidToSql(r.viid), conn->GuidToSql(place), conn->GuidToSql(kind),
                             conn->IntToSql(r.flowType), conn->QuotedStr(QLatin1String(r.time))}));
    auto process = book->GetFlow(kind, place, 0);
    ASSERT_TRUE(process);
    EXPECT_EQ(query<IUniqueObject>(process)->GetIID(), newer);
    EXPECT_FALSE(book->GetFlow(kind, NewGUID(), 0)) << "another sale place has none";
    // Rows exist for types 0 and 1 at this place, so the look-up must not fall back to another
    // type when the wanted one is missing.
    EXPECT_FALSE(book->GetFlow(kind, place, 2)) << "another flow type has none";
    // The element factory is set through a free function and so is not tied to this fixture;
    // clearing it keeps later tests from starting with one already in place.
    RegisterRvElementFactory(nullptr);
}

TEST_F(HostBookLookupsTest, TheQuickSearchMenuPicksTheMode)
{
    EXPECT_EQ(book->GetSearchMode(), 0) << "a new book searches customers";
    EXPECT_EQ(book->GetSearchCaption(), QStringLiteral("客户"));
    QMenu menu;
    int notified = 0;
    // The callback counts the picks; building the menu must not call it, since the count is
    // expected to be exactly 1 after the first trigger.
    ASSERT_EQ(book->BuildSearchMenu(menu, [&]() { ++notified; }), S_OK);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 10);
    // The position in this array is the search mode. An empty caption stands for a separator, so 1
    // to 4 and 8 can't be picked, which leaves 0, 5, 6, 7 and 9.
    const char* const captions[] = {"客户", "", "", "", "", "通过主机号搜索", "通过三包单号搜索", "通过发动机号搜索", "",
                                    "通过单据编号搜索"};
    for (int tag = 0; tag < 10; ++tag) {
        SCOPED_TRACE(tag);
        // Each action carries its mode as data, separators included, so the modes keep their gaps:
        // the sixth entry is mode 5.
        EXPECT_EQ(items[tag]->data().toInt(), tag);
        EXPECT_EQ(items[tag]->isSeparator(), QString::fromUtf8(captions[tag]).isEmpty());
        if (!items[tag]->isSeparator()) {
            EXPECT_EQ(items[tag]->text(), QString::fromUtf8(captions[tag]));
        }
    }
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(menu.defaultAction(), items[0]);

    // Triggering an action runs its handler before trigger returns, so mode, count and caption can
    // be checked straight away.
    items[6]->trigger();
    EXPECT_EQ(book->GetSearchMode(), 6);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(book->GetSearchCaption(), QStringLiteral("通过三包单号搜索"));
    // The first menu is not reused because the check mark is wanted from a fresh build: it must
    // follow the book's current mode, now 6, and not the starting mode 0.
    QMenu again;
    book->BuildSearchMenu(again, nullptr);
    EXPECT_TRUE(again.actions()[6]->isChecked());
    EXPECT_FALSE(again.actions()[0]->isChecked());
    // This menu was built with no callback, so the pick also shows that an empty one is not
    // called.
    again.actions()[7]->trigger();
    EXPECT_EQ(book->GetSearchMode(), 7) << "a pick without a notification only sets the mode";
}

TEST_F(HostBookLookupsTest, TheQuickSearchAnswersEveryMode)
{
    const QUuid host = AddHost(model, QStringLiteral("Q-1"));
    // One host gets three different numbers, so each search below can find it only through its own
    // column.
    Run(QStringLiteral("update CHostObject set HostGuaranteSn='G-55', Engine_serial_number='E-77' where IID=")
        + conn->GuidToSql(host));
    struct Case {
        int mode;
        const char* word;
        int column;
    };
    // Modes 5, 6 and 7 search columns 0, 1 and 2. Each word is only a part of the stored number:
    // "-1" ends "Q-1", "55" ends "G-55" and "E-7" begins "E-77", so an exact comparison would find
    // nothing.
    const Case hostCases[] = {{5, "-1", 0}, {6, "55", 1}, {7, "E-7", 2}};
    for (const Case& c : hostCases) {
        SCOPED_TRACE(c.mode);
        book->SetSearchMode(c.mode);
        auto list = std::dynamic_pointer_cast<TFilterHostCollection>(book->Search(QString::fromUtf8(c.word), nullptr));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->SearchColumn, c.column);
        EXPECT_TRUE(list->Contains);
        ASSERT_EQ(list->GetCollection()->GetItems()->Count(), 1);
        Ref<IInterface> viaWindow;
        // The same search through the other entry point, which returns a status and hands its
        // result back in the last argument.
        EXPECT_EQ(book->SearchElements(QString::fromUtf8(c.word), nullptr, viaWindow), S_OK);
        EXPECT_TRUE(query<IViewElement>(viaWindow));
    }

    // The customer is placed under the customer register through PathIID, and its name continues
    // after the searched "abc", so a match on part of the name is needed.
    Run(conn->InsertSql(QStringLiteral("ECust"),
                        {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("CustomerName")},
                        {conn->GuidToSql(NewGUID()), conn->GuidToSql(TavRegisters::Customers),
                         conn->QuotedStr(QStringLiteral("abc公司"))}));
    book->SetSearchMode(0);
    auto customers = std::dynamic_pointer_cast<TFilterCollection>(book->Search(QStringLiteral("abc"), nullptr));
    ASSERT_TRUE(customers);
    // The result's caption is the mode's caption followed by the searched word in brackets; the
    // document search below follows the same pattern.
    EXPECT_EQ(customers->GetCaption(), QStringLiteral("客户 (abc)"));
    EXPECT_EQ(customers->GetItems()->Count(), 1);

    book->SetSearchMode(9);
    // No document was added in this test, so only the kind of list and its caption are checked,
    // not its contents.
    auto documents = std::dynamic_pointer_cast<TFilterCollection>(book->Search(QStringLiteral("X-1"), nullptr));
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->GetCaption(), QStringLiteral("通过单据编号搜索 (X-1)"));

    // Modes 1, 3 and 8 are separators in the menu, and 10 lies just past its last entry, 9.
    // SetSearchMode can still be called with them, and the search must then give nothing and the
    // caption must be empty.
    for (int mode : {1, 3, 8, 10}) {
        book->SetSearchMode(mode);
        EXPECT_FALSE(book->Search(QStringLiteral("Q"), nullptr)) << mode;
        EXPECT_TRUE(book->GetSearchCaption().isEmpty());
    }

}
