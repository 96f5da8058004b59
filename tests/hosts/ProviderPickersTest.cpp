// The register pickers of the provider-side forms when a row the document
// holds was disabled since: a document edited unchanged through its form
// keeps its provider, capital account and host model, while a new document
// offers only the active rows.
#include <QApplication>
#include <QTest>

#include "data/DBVoucher.h"
#include "data/SQLVoucherOP.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/FmHostInVocieReceived.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/FmPrepaid.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/PrePaidConvert.h"
#include "hosts/ProviderFixture.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmSelect.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Disables register rows behind saved documents and checks what the pickers of their forms do with
// them. The first test saves four kinds of document, disables their provider, account and model,
// then runs each through its edit form and compares the stored ids. The second opens forms on new
// documents, where the disabled rows must be missing, and finds providers by typing. Rows are
// disabled and results read by direct SQL, so neither step depends on the forms being tested.
class ProviderPickersTest : public ProviderFixture {
protected:
    // Must run after the documents that use the row are saved, so that they hold a row that was
    // active at the time. A failed ASSERT here leaves only this helper, and the calling test goes
    // on.
    void Disable(const QString& table, const QUuid& id)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set Status=-1 where IID=%2").arg(table, conn->GuidToSql(id))),
                  S_OK);
    }
    // Asks the database and not the document in memory, so it shows what the edit really wrote
    // back.
    QUuid Stored(const QString& table, const QString& column, const QUuid& id)
    {
        return QUuid(Scalar(QStringLiteral("select %1 from %2 where IID=%3").arg(column, table, conn->GuidToSql(id))).toString());
    }
    // A saved draft of a host invoice of the host.
    QUuid SavedInvoice(const QUuid& host)
    {
        THostInVocieReceivedConvert convert(book);
        auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(convert.CreateNew());
        invoice->SetSN(QStringLiteral("FP-%1").arg(++numbers));
        invoice->Prem().VrDate = Day(2024, 2, 1);
        // Saved as a draft because a posted invoice can no longer be edited, and the test needs to
        // open it in its form.
        invoice->Prem().Status = VoucherStatus::Draft;
        auto& r = invoice->Record();
        r.Host_IID = host;
        r.Provider_IID = provider;
        r.PurePrice = Money(100000);
        r.Tax = Money(13000);
        r.Cust_Name = QStringLiteral("本公司");
        EXPECT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return invoice->GetIID();
    }
};

// The picker's text, named by its object name.
QString PickerText(QWidget& form, const char* name)
{
    // The lookup goes by exact object name, and the forms differ in spelling: EProviderElement in
    // two of them, EProviderELement in the other two.
    auto* box = form.findChild<TRegisterChoiceBox*>(QLatin1String(name));
    // A missing picker yields a text that names it, so the comparison fails with a clear message
    // and no null pointer is used.
    return box ? box->currentText() : QStringLiteral("<no register picker %1>").arg(QLatin1String(name));
}

TEST_F(ProviderPickersTest, ADocumentEditedUnchangedKeepsItsDisabledProviderAccountAndModel)
{
    const QUuid host = Receive(QStringLiteral("PK-1"));
    auto agreement = NewAgreement(host, Money(100000));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    // Posted payments, prepayments and invoices are no longer edited: drafts here.
    const QUuid payment = Pay(host, Money(30000), QStringLiteral("主机款"), Day(2024, 2, 1), VoucherStatus::Draft);
    const QUuid prepaid = SavedPrepaid(Money(50000), VoucherStatus::Draft)->GetIID();
    const QUuid invoice = SavedInvoice(host);
    Disable(QStringLiteral("EProvider"), provider);
    Disable(QStringLiteral("ECapitalAccount"), account);
    Disable(QStringLiteral("EModel"), model);

    struct Case {
        const char* what;
        QString table;
        QUuid id;
        // Run inside the loop, so each document is loaded after its rows were disabled and just
        // before it is edited.
        std::function<Ref<IInterface>()> read;
        // The pickers (object name) and what each shows.
        QList<QPair<const char*, QString>> shown;
        // `columns` and `kept` run in parallel: kept[i] is the id that columns[i] must still hold
        // after the edit.
        QStringList columns;
        QList<QUuid> kept;
    };
    const Case cases[] = {
        {"provider agreement", QStringLiteral("V_HostProviderAgreement"), agreement->GetIID(),
         [&] { return THostProviderAgreementConvert(book).CreateVoucher(agreement->GetIID()); },
         {{"EProviderElement", QStringLiteral("山推厂")}, {"EModelElement", QStringLiteral("SD16")}},
         {QStringLiteral("Provider_IID")}, {provider}},
        {"payment", QStringLiteral("V_HostPayMoney"), payment,
         [&] { return THostPayMoneyConvert(book).CreateVoucher(payment); },
         {{"EProviderElement", QStringLiteral("山推厂")}, {"ECapitalAccountElement", QStringLiteral("基本户")},
          {"EModelElement", QStringLiteral("SD16")}},
         {QStringLiteral("Provider_IID"), QStringLiteral("CapitalAccount_IID")}, {provider, account}},
        {"prepayment", QStringLiteral("V_Prepaid"), prepaid, [&] { return TPrePaidConvert(book).CreateVoucher(prepaid); },
         {{"EProviderELement", QStringLiteral("山推厂")}, {"ECapitalAccountElement", QStringLiteral("基本户")}},
         {QStringLiteral("Provider_IID"), QStringLiteral("CapitalAccount_IID")}, {provider, account}},
        {"host invoice received", QStringLiteral("V_HostInVocieReceived"), invoice,
         [&] { return THostInVocieReceivedConvert(book).CreateVoucher(invoice); },
         {{"EProviderELement", QStringLiteral("山推厂")}, {"EModelElement", QStringLiteral("SD16")}},
         {QStringLiteral("Provider_IID")}, {provider}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = std::dynamic_pointer_cast<TDBVoucher>(c.read());
        ASSERT_TRUE(document);
        // The checks on the form sit in a callback that might never run; this flag turns a form
        // that did not open into a failure.
        bool shown = false;
        // Has to be set up before Edit is called below, because Edit is what opens the form and
        // the callback works on it while it is shown.
        WhenDialogShown<TProviderForm>([&](TProviderForm* form) {
            shown = true;
            for (const auto& [name, text] : c.shown)
                EXPECT_EQ(U(PickerText(*form, name)), U(text)) << name;
            EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("provider-pickers-disabled-%1.png")
                                                  .arg(QString::fromLatin1(c.what).replace(' ', '-'))));
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // An empty check text means that the form accepted the disabled rows without
            // complaint.
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
            // If a check kept the form open after OK, it is closed here; otherwise Edit would go
            // on waiting for it.
            if (form->isVisible())
                form->reject();
        });
        EXPECT_EQ(document->GetSQLVoucherOP().Edit(), S_OK) << U(conn->GetLastError());
        EXPECT_TRUE(shown);
        // The real proof: a picker that had lost its disabled row could still let OK through and
        // store another id or none.
        for (int i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(Stored(c.table, c.columns[i], c.id), c.kept[i]) << U(c.columns[i]);
    }
}

TEST_F(ProviderPickersTest, ANewDocumentOffersOnlyTheActiveRows)
{
    // Two active providers, so that a typed search has to pick the right one and cannot succeed
    // just because a single row is left.
    const QUuid other = NewGUID(), third = NewGUID();
    for (const auto& [id, name] : {std::pair{other, QStringLiteral("LiuGong柳工")}, std::pair{third, QStringLiteral("XCMG徐工")}})
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("EProvider"), {"IID", "PathIID", "ProviderName"},
                                                         {conn->GuidToSql(id), conn->GuidToSql(TavRegisters::Providers),
                                                          conn->QuotedStr(name)})),
                  S_OK);
    Disable(QStringLiteral("EProvider"), provider);
    Disable(QStringLiteral("EPriceHeading"), raising);

    TFmHostPayMoney payForm(nullptr);
    ASSERT_EQ(payForm.ReadFromElement(THostPayMoneyConvert(book).CreateNew()), S_OK);
    // findData returns -1 for an id that is not in the list, so below 0 means not offered and 0 or
    // more means offered.
    EXPECT_LT(payForm.ProviderBox()->findData(provider), 0);
    EXPECT_GE(payForm.ProviderBox()->findData(other), 0);
    // A new payment starts with no provider chosen, even though active ones are on offer.
    EXPECT_TRUE(payForm.ProviderBox()->ChosenIID().isNull());

    TFmPrepaid prepaidForm(nullptr);
    ASSERT_EQ(prepaidForm.ReadFromElement(TPrePaidConvert(book).CreateNew()), S_OK);
    EXPECT_LT(prepaidForm.ProviderBox()->findData(provider), 0);
    EXPECT_GE(prepaidForm.ProviderBox()->findData(other), 0);

    // The same rule for price headings: the disabled raising heading is gone and the lowering one
    // remains.
    TFmHostFactorExtPrice adjustForm(nullptr);
    ASSERT_EQ(adjustForm.ReadFromElement(THostFactorExtPriceConvert(book).CreateNew()), S_OK);
    EXPECT_LT(adjustForm.HeadingBox()->findData(raising), 0);
    EXPECT_GE(adjustForm.HeadingBox()->findData(lowering), 0);

    // A provider is found by a word of its name typed into the picker and
    // Enter, Latin or Chinese (through the input method).
    RegisterSelectWindow();
    payForm.show();
    payForm.ProviderBox()->setFocus();
    TypeText(payForm.ProviderBox(), QStringLiteral("XCMG"));
    QTest::keyClick(payForm.ProviderBox(), Qt::Key_Return);
    EXPECT_EQ(payForm.ProviderBox()->ChosenIID(), third);
    payForm.ProviderBox()->setFocus();
    // Selects and deletes the name left by the first search; without this the next word would be
    // added to it.
    QTest::keyClick(payForm.ProviderBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(payForm.ProviderBox(), Qt::Key_Backspace);
    // 柳工 stands at the end of LiuGong柳工, so the search has to match inside a name and not only at
    // its start.
    TypeText(payForm.ProviderBox(), QStringLiteral("柳工"));
    QTest::keyClick(payForm.ProviderBox(), Qt::Key_Return);
    EXPECT_EQ(payForm.ProviderBox()->ChosenIID(), other);
}

} // namespace
