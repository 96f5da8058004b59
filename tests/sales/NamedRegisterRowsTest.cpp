// A register row that documents name is held at both ends. A save or post
// of a document that names a bank or a customer no longer stored is refused
// with the register's name, whatever saves it (a form's new document, a
// draft posted later); a bank's or a customer's delete counts the documents
// in its own transaction, after its question, so that a document another
// program saves or posts while the question is open keeps the row. Two
// programs racing, one deleting the banks and the other posting the drafts
// that name them, leave no live document naming a bank that is gone.
#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "data/LinkManInterfaces.h"
#include "sales/JournalAccountConverts.h"
#include "sales/SaleFixture.h"
#include "support/FixtureWrites.h"
#include "support/OtherProgram.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

const char* const kRaceBookVar = "TAV_TEST_NAMED_ROWS_BOOK";
const char* const kRaceRoleVar = "TAV_TEST_NAMED_ROWS_ROLE";
constexpr int kRacedBanks = 24;

class NamedRegisterRowsTest : public SaleFixture {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty(kRaceBookVar))
            GTEST_SKIP() << "a racing program runs its own case only";
        SaleFixture::SetUp();
    }
    QUuid AddBank(const QString& name)
    {
        const QUuid id = NewGUID();
        Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(id)},
                                         {"ShortName", conn->QuotedStr(name)},
                                         {"FullName", conn->QuotedStr(name + QStringLiteral("银行"))},
                                         {"Financing_Channe", conn->QuotedStr(QStringLiteral("按揭"))}});
        return id;
    }
    // A mortgage agreement of the host lent by the bank, not saved.
    std::shared_ptr<TAdVHostCustAgreementElement> Financed(const QUuid& host, const QUuid& lender)
    {
        auto agreement = NewAgreement(host, PayStyles::MortgageFull, 100000);
        agreement->Record().InitialPayment = Currency::FromInt(30000);
        agreement->Record().Bank_IID = lender;
        return agreement;
    }
    // Deletes the register row as its row menu's "删除" does, confirmed.
    HResult DeleteRow(const Ref<IInterface>& row)
    {
        auto able = query<IDelAble>(row);
        EXPECT_TRUE(able);
        answer = MsgBox::IdYes;
        return able ? able->Delete(false) : E_FAIL;
    }
    std::unique_ptr<TOtherProgram> Other()
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        EXPECT_TRUE(other && other->book);
        return other;
    }
    static QString Refusal(const char* caption)
    {
        return QStringLiteral("该单据所选的%1已被删除,单据没有保存。\r\n\r\n请重新选择%1。").arg(QString::fromUtf8(caption));
    }
};

} // namespace

// A draft naming a bank, a customer or a sale place that was deleted since
// (a draft does not keep the row) is not posted, and a new document naming
// one is not saved: each is refused with the register's name and nothing is
// written.
TEST_F(NamedRegisterRowsTest, ADocumentNamingADeletedBankCustomerOrSalePlaceIsNeitherSavedNorPosted)
{
    const struct {
        const char* gone;  // the register whose row is deleted
        bool post;         // a draft posted, or a new document saved
        bool delivery;     // a delivery note, or an agreement
    } cases[] = {
        {"金融机构", true, false}, {"金融机构", false, false}, {"客户", true, false},
        {"客户", false, false},   {"客户", true, true},      {"客户", false, true},
        {"销售网点", true, false}, {"销售网点", false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gone) + (c.post ? " post" : " save") + (c.delivery ? " delivery" : " agreement"));
        const QUuid host = Receive(QStringLiteral("N-%1").arg(++n));
        const QUuid cust = AddCust(0, QStringLiteral("客户%1").arg(n), QString(), QString(), QString(), QString());
        const QUuid lender = AddBank(QStringLiteral("行%1").arg(n));
        std::shared_ptr<TRaveltoVoucher> document;
        if (c.delivery) {
            auto note = NewNote(host);
            note->Record().Cust_IID = cust;
            document = note;
        } else {
            auto agreement = Financed(host, lender);
            agreement->Record().Cust_IID = cust;
            document = agreement;
        }
        const QUuid place = NewGUID();
        Insert(QStringLiteral("ESalePlace"), {{"IID", conn->GuidToSql(place)},
                                              {"SalePlaceName", conn->QuotedStr(QStringLiteral("天津分店%1").arg(n))}});
        const QString gone = QString::fromUtf8(c.gone);
        if (gone == QStringLiteral("销售网点"))
            std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(document)->Record().SalePlace_IID = place;
        auto op = [&] { return &document->GetSQLVoucherOP(); };
        if (c.post) {
            document->SetStatus(VoucherStatus::Draft);
            ASSERT_EQ(op()->Save(), S_OK) << U(conn->GetLastError());
        }
        // The row goes: a draft names it, no live document does.
        const Ref<IInterface> row = gone == QStringLiteral("金融机构") ? Ref<IInterface>(book->GetBank(lender))
                                    : gone == QStringLiteral("客户")   ? book->GetCust(cust)
                                                                        : book->GetSalePlace(place);
        ASSERT_EQ(DeleteRow(row), S_OK);
        messages.clear();
        answer = MsgBox::IdYes;
        const HResult r = c.post ? op()->Post(false) : op()->Save(false);
        EXPECT_EQ(r, S_FALSE);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(U(messages.last().text), U(Refusal(c.gone)));
        EXPECT_EQ(U(messages.last().caption), U(QStringLiteral("数据无效")));
        const QString table = c.delivery ? QStringLiteral("V_HostToCust") : QStringLiteral("V_HostCustAgreement");
        EXPECT_EQ(CountRows(QStringLiteral("%1 where Host_IID=%2 and Status>=0").arg(table, conn->GuidToSql(host))), 0);
        EXPECT_EQ(CountRows(QStringLiteral("%1 where Host_IID=%2").arg(table, conn->GuidToSql(host))), c.post ? 1 : 0);
    }
}

// A business unit that a posted fund voucher names as its counterpart is
// deleted: the voucher keeps the unit's name as text, and shows it on.
TEST_F(NamedRegisterRowsTest, ABusinessUnitThatAPostedFundVoucherNamesIsDeletedAndTheVoucherKeepsItsName)
{
    const QUuid unit = NewGUID(), voucher = NewGUID();
    const QString name = QStringLiteral("外协甲");
    Insert(QStringLiteral("ERefOrgan"), {{"IID", conn->GuidToSql(unit)}, {"RefOrganName", conn->QuotedStr(name)}});
    Insert(QStringLiteral("V_CommJournalAccount"), {{"IID", conn->GuidToSql(voucher)},
                                                    {"Status", conn->IntToSql(VoucherStatus::Posted)},
                                                    {"SN", conn->QuotedStr(QStringLiteral("PZ-1"))},
                                                    {"Organ_IID", conn->GuidToSql(unit)},
                                                    {"OrganType", conn->IntToSql(OrganTypeCode::RefOrgan)},
                                                    {"OrganName", conn->QuotedStr(name)}});
    messages.clear();
    ASSERT_EQ(DeleteRow(book->GetOrgan(unit, OrganTypeCode::RefOrgan)), S_OK) << U(Texts().join('\n'));
    EXPECT_EQ(CountRows(QStringLiteral("ERefOrgan where IID=%1").arg(conn->GuidToSql(unit))), 0);
    auto read = std::dynamic_pointer_cast<TCommJournalAccountElement>(TCommJournalAccountConvert(book).CreateVoucher(voucher));
    ASSERT_TRUE(read);
    EXPECT_EQ(U(read->OrganCaption()), U(name));
}

// The delete's question is open while another program posts a draft that
// names the bank, or saves a delivery note to the customer: the delete is
// then refused as for a row in use, and the row stays; a document saved
// after the row went is refused in its turn (above).
TEST_F(NamedRegisterRowsTest, ARowNamedByAnotherProgramWhileTheDeleteAskedIsKept)
{
    auto other = Other();
    ASSERT_TRUE(other && other->book);
    const QUuid lender = AddBank(QStringLiteral("城行"));
    const QUuid hostA = Receive(QStringLiteral("Q-1")), hostB = Receive(QStringLiteral("Q-2"));
    const QUuid buyer = AddCust(0, QStringLiteral("王五"), QString(), QString(), QString(), QString());
    auto draft = Financed(hostA, lender);
    draft->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK);
    const struct {
        const char* what;
        Ref<IInterface> row;
        QString caption;
        std::function<HResult()> meanwhile;
    } cases[] = {
        {"bank", book->GetBank(lender), QStringLiteral("城行银行"),
         [&] {
             THostCustAgreementConvert convert(other->book);
             auto theirs = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateVoucher(draft->GetIID()));
             return theirs ? query<IPostAble>(theirs)->Post(true) : E_FAIL;
         }},
        {"customer", book->GetCust(buyer), QStringLiteral("王五"),
         [&] {
             THostToCustConvert convert(other->book);
             auto note = std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateNew());
             if (!note)
                 return E_FAIL;
             note->SetSN(QStringLiteral("J-Q"));
             note->Record() = NewNote(hostB)->Record();
             note->Record().Cust_IID = buyer;
             const HResult saved = note->GetSQLVoucherOP().Save();
             EXPECT_EQ(saved, S_OK) << U(note->GetSQLVoucherOP().RuleRefusal().Message());
             return saved;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.row);
        int named = 0;
        messages.clear();
        program->SetMessageBoxAnswerer([&](const QString& text, const QString& title, int flags) {
            messages.append({text, title, flags});
            if (text.startsWith(QStringLiteral("确认要删除")))
                named += c.meanwhile() == S_OK;
            return int(MsgBox::IdYes);
        });
        const HResult r = query<IDelAble>(c.row)->Delete(false);
        EXPECT_EQ(named, 1) << U(other->conn->GetLastError()) << U(Texts().join('\n'));
        EXPECT_EQ(r, S_FALSE);
        ASSERT_EQ(messages.size(), 2) << U(Texts().join('\n'));
        EXPECT_EQ(U(messages[1].text), U(QStringLiteral("无法删除%1:被系统引用，建议使用禁用\r\n\r\n请检查是否可删除").arg(c.caption)));
    }
    EXPECT_EQ(CountRows(QStringLiteral("EBank where IID=") + conn->GuidToSql(lender)), 1);
    EXPECT_EQ(CountRows(QStringLiteral("ECust where IID=") + conn->GuidToSql(buyer)), 1);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement where Status=0 and Bank_IID=") + conn->GuidToSql(lender)), 1);
}

namespace {

// A racing program: the program and the registers as the book's users have them.
class NamedRowsRacingProgram : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kRaceBookVar))
            GTEST_SKIP() << "started by the race only";
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        RegisterHosts();
        RegisterSales();
    }
};

} // namespace

// Runs only inside a racing program: the deleter deletes the banks one by
// one, the poster posts the drafts that name them, both as fast as they can.
TEST_F(NamedRowsRacingProgram, DeletesTheBanksOrPostsTheirDrafts)
{
    auto other = TOtherProgram::Open(qEnvironmentVariable(kRaceBookVar));
    ASSERT_TRUE(other && other->book);
    QStringList ids;
    ASSERT_EQ(other->conn->ReadIntoList(QStringLiteral("select IID from V_HostCustAgreement order by SN"), ids), S_OK);
    ASSERT_EQ(ids.size(), kRacedBanks);
    const QString role = qEnvironmentVariable(kRaceRoleVar);
    const bool deleter = role == QStringLiteral("delete");
    // Both start at once, from the two ends of the list, and meet on the way.
    const QString book = qEnvironmentVariable(kRaceBookVar);
    QFile ready(book + QLatin1Char('.') + role);
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    const QString partner = book + (deleter ? QStringLiteral(".post") : QStringLiteral(".delete"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(partner); }));
    if (!deleter)
        std::reverse(ids.begin(), ids.end());
    THostCustAgreementConvert convert(other->book);
    for (const QString& id : ids) {
        auto agreement = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateVoucher(QUuid(id)));
        ASSERT_TRUE(agreement);
        if (deleter) {
            auto bank = query<IDelAble>(other->book->GetBank(agreement->Record().Bank_IID));
            ASSERT_TRUE(bank);
            const HResult r = bank->Delete(true);
            EXPECT_TRUE(r == S_OK || r == S_FALSE) << r;
        } else {
            const HResult r = query<IPostAble>(agreement)->Post(true);
            EXPECT_TRUE(r == S_OK || r == S_FALSE) << r;
        }
    }
}

// Two programs race over 24 banks, each named by one draft, from the two
// ends of the list: for every bank exactly one of them wins, so no live
// agreement names a bank that is gone.
TEST_F(NamedRegisterRowsTest, TwoProgramsRacingLeaveNoLiveDocumentNamingAGoneBank)
{
    for (int i = 0; i < kRacedBanks; ++i) {
        const QUuid lender = AddBank(QStringLiteral("竞%1").arg(i));
        auto draft = Financed(Receive(QStringLiteral("R-%1").arg(i)), lender);
        draft->SetSN(QStringLiteral("HT-%1").arg(i + 100));
        draft->SetStatus(VoucherStatus::Draft);
        ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    }
    QProcess programs[2];
    const char* roles[] = {"delete", "post"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRaceBookVar), dir.filePath(QStringLiteral("registers.tav")));
        env.insert(QString::fromLatin1(kRaceRoleVar), QString::fromLatin1(roles[i]));
        programs[i].setProcessEnvironment(env);
        programs[i].setProcessChannelMode(QProcess::MergedChannels);
        programs[i].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=NamedRowsRacingProgram.*")});
    }
    for (auto& p : programs) {
        ASSERT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    const QString agreements = QStringLiteral("V_HostCustAgreement a where a.SN like 'HT-1%'");
    const QString gone = QStringLiteral(" and not exists (select 1 from EBank b where b.IID=a.Bank_IID)");
    EXPECT_EQ(CountRows(agreements + QStringLiteral(" and a.Status>=0") + gone), 0) << "a live agreement names a bank that is gone";
    // Each bank went with its draft still a draft, or stayed for its posted agreement.
    const int posted = CountRows(agreements + QStringLiteral(" and a.Status=0"));
    const int deleted = CountRows(agreements + gone);
    EXPECT_EQ(posted + deleted, kRacedBanks);
}
