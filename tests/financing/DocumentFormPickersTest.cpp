// Every register picker of the document forms, form by form as a user opens
// a new document: its caption is a button that opens the register in the
// select window, and a row's name typed into the box and Enter take that
// row at once.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "financing/FmHostMortgageAgreement.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "financing/MortgageFixture.h"
#include "grid/RegisterChoiceBox.h"
#include "product/TavRegisterFolders.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/FmHostInVocieReceived.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/FmHostToCust.h"
#include "hosts/FmPrepaid.h"
#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/HostProviderAgreementConvert.h"
#include "hosts/PrePaidConvert.h"
#include "sales/FmHostChargeAgreement.h"
#include "sales/FmHostCustAgreement.h"
#include "sales/FmHostInVocieOut.h"
#include "sales/FmHostLeasingReceived.h"
#include "sales/FmHostReceiveMoney.h"
#include "sales/FmPreReceived.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/PreReceivedConvert.h"
#include "support/Screenshot.h"
#include "support/SelectWindowSteps.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Builds on the mortgage fixture so that the pickers have rows to offer. A box with no row passes
// through the test with only its caption checked, so the rows added here decide how many pickers
// are really clicked and typed into.
class DocumentFormPickersTest : public MortgageFixture {
protected:
    // The updates at the end have no where clause: they move each row of the four tables under the
    // root of its register. The price heading gets its PathIID at insert and needs no such update.
    // The ASSERT there can end SetUp early because SetUp returns void.
    void SetUp() override
    {
        // Runs first because conn, used by the statements below, must be ready. A fatal failure
        // inside the base only returns from the base, so it has to be asked for before going on.
        MortgageFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSelectWindow();
        Insert(QStringLiteral("ECapitalAccount"),
               {{"IID", conn->GuidToSql(NewGUID())}, {"CapitalAccountName", conn->QuotedStr(QStringLiteral("基本户"))}});
        Insert(QStringLiteral("EPriceHeading"), {{"IID", conn->GuidToSql(NewGUID())},
                                                 {"PathIID", conn->GuidToSql(TavRegisters::PriceUpHeadings)},
                                                 {"HeadingName", conn->QuotedStr(QStringLiteral("返利"))},
                                                 {"Direction", conn->IntToSql(1)}});
        // The rows filed in their registers, as their dialogs file them.
        for (const auto& [table, root] : {std::pair{"EProvider", TavRegisters::Providers}, std::pair{"EModel", TavRegisters::Models},
                                          std::pair{"ESalePlace", TavRegisters::SalePlaces}, std::pair{"EBank", TavRegisters::Banks}})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                          QStringLiteral("update %1 set PathIID=%2").arg(QLatin1String(table), conn->GuidToSql(root))),
                      S_OK);
    }
};

// A new document of the kind read into its form, which is shown.
template <class TForm, class TConvert>
std::function<std::unique_ptr<QWidget>(const Ref<IInterface>&)> NewDocumentIn()
{
    // The form and convert types are erased behind one function signature, so forms of unrelated
    // classes fit in one table of cases. The book is an argument, not a capture, and nothing is
    // opened until the loop calls the function.
    return [](const Ref<IInterface>& book) -> std::unique_ptr<QWidget> {
        // No parent is given, so the unique_ptr is the only owner and the form is gone when its
        // case ends.
        auto form = std::make_unique<TForm>(nullptr);
        TConvert convert(book);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot compile.
        EXPECT_EQ(form->ReadFromElement(convert.CreateNew()), S_OK);
        // Without this no box would report itself visible, and the loop would skip the click and
        // the typing for each form.
        form->show();
        return form;
    };
}

// Opens each form in turn, gathers the captions of its register boxes, and drives those that a
// user could reach at that moment. The captions are compared as a whole at the end, so a picker
// added to or lost from a form fails the case as well as a wrong text.
TEST_F(DocumentFormPickersTest, EveryRegisterPickerHasItsButtonAndTakesATypedNameOnEnter)
{
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QWidget>(const Ref<IInterface>&)> open;
        // One entry for each box, repeats included: the customer agreement lists "金融机构..." four
        // times because four of its boxes carry that caption.
        QStringList captions;
    };
    const QString models = QStringLiteral("主机型号...");
    // The captions are matched to the character. The move note has "销售网点.." with two dots and
    // "供货厂家" with none, and two captions, "供货商... " and "调价科目... ", end in a space; tidying them
    // here would break the match.
    const Case cases[] = {
        {"receipt", NewDocumentIn<TFmHostInStorage, THostInStorageConvert>(),
         {QStringLiteral("供货商..."), models, QStringLiteral("停放网点...")}},
        {"move note", NewDocumentIn<TFmHostMoveStorage, THostMoveStorageConvert>(),
         {models, QStringLiteral("销售网点.."), QStringLiteral("供货厂家")}},
        {"delivery note", NewDocumentIn<TFmHostToCust, THostToCustConvert>(), {QStringLiteral("销售网点..."), models}},
        {"payment", NewDocumentIn<TFmHostPayMoney, THostPayMoneyConvert>(),
         {QStringLiteral("收款单位..."), QStringLiteral("资金账户..."), models}},
        {"prepayment", NewDocumentIn<TFmPrepaid, TPrePaidConvert>(),
         {QStringLiteral("收款单位..."), QStringLiteral("资金账户...")}},
        {"invoice received", NewDocumentIn<TFmHostInVocieReceived, THostInVocieReceivedConvert>(),
         {QStringLiteral("出票单位..."), models}},
        {"provider agreement", NewDocumentIn<TFmHostProviderAgreement, THostProviderAgreementConvert>(),
         {QStringLiteral("供货商... "), models}},
        {"price adjustment", NewDocumentIn<TFmHostFactorExtPrice, THostFactorExtPriceConvert>(),
         {models, QStringLiteral("调价科目... ")}},
        {"customer agreement", NewDocumentIn<TFmHostCustAgreement, THostCustAgreementConvert>(),
         {QStringLiteral("销售网点..."), models, QStringLiteral("金融机构..."), QStringLiteral("金融机构..."),
          QStringLiteral("金融机构..."), QStringLiteral("金融机构...")}},
        {"charge agreement", NewDocumentIn<TFmHostChargeAgreement, THostChargeAgreementConvert>(),
         {models, QStringLiteral("销售网点...")}},
        {"money received", NewDocumentIn<TFmHostReceiveMoney, THostReceiveMoneyConvert>(),
         {QStringLiteral("销售网点..."), QStringLiteral("资金帐户..."), models}},
        {"advance repayment", NewDocumentIn<TFmHostLeasingReceived, THostLeasingReceivedConvert>(),
         {QStringLiteral("销售网点..."), QStringLiteral("资金帐户..."), models}},
        {"invoice issued", NewDocumentIn<TFmHostInVocieOut, THostInVocieOutConvert>(), {QStringLiteral("销售网点..."), models}},
        {"pre-received money", NewDocumentIn<TFmPreReceived, TPreReceivedConvert>(),
         {QStringLiteral("销售网点..."), QStringLiteral("资金帐户...")}},
        {"mortgage agreement", NewDocumentIn<TFmHostMortgageAgreement, THostMortgageAgreementConvert>(), {models}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const auto form = c.open(book);
        QStringList captions;
        // The search goes through all levels below the form and yields the boxes in the order of
        // the object tree, which need not be the order on the screen.
        for (TRegisterChoiceBox* box : form->findChildren<TRegisterChoiceBox*>()) {
            // isHidden is true for a box that was itself hidden, while isVisible below is also
            // false when a parent is hidden. A box on a page not yet turned to is therefore
            // counted by its caption but not driven.
            if (box->isHidden())
                continue;
            ASSERT_TRUE(box->Button()) << U(box->objectName());
            // Taken before the next check, so disabled or empty boxes still count towards the
            // expected captions.
            captions << box->Button()->text();
            if (!box->isVisible() || !box->isEnabled() || box->count() == 0)
                continue;
            SCOPED_TRACE(U(box->Button()->text()));
            // The button: the register in the select window.
            {
                // Made before the click so that it is in place when the window opens. The block
                // ends it before the second closer starts, so the two counts do not mix.
                TSelectWindowCloser windows;
                QTest::mouseClick(box->Button(), Qt::LeftButton);
                EXPECT_EQ(windows.Shown(), 1);
            }
            // A row's whole name typed and Enter: that row, without the window.
            const QString name = box->itemText(0);
            // The expected id is read from the list before anything is typed, so it cannot come
            // from what the typing chose.
            const QUuid row = box->itemData(0).toUuid();
            // Clears the choice first; otherwise the row could still be chosen from before and the
            // last check would pass without the typing having done anything.
            box->Choose(QUuid());
            TSelectWindowCloser windows;
            box->setFocus();
            TypeText(box, name);
            QTest::keyClick(box, Qt::Key_Return);
            // Enter on a complete name must not fall back to the select window; the id check alone
            // would not notice that one had been shown.
            EXPECT_EQ(windows.Shown(), 0) << U(name);
            EXPECT_EQ(box->ChosenIID(), row) << U(name);
        }
        // Both lists are sorted because only the set of captions matters, not the tree order.
        // Repeats survive the sort, so three "金融机构..." boxes where four are expected would still
        // fail.
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected) << U(captions.join(' '));
    }
}

} // namespace
