// The organisation picker ("往来单位...") of both fund-voucher forms, as a
// clerk of 二号库 sees it: without the customers' right a word typed into it
// finds no customer, and neither that search nor the picker's window shows a
// customer's name, telephone or identity number (the customers' folder is
// not offered); with the right the word takes the customer. And the money
// forms' sale-place pickers offer a limited user his own sale places only.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "grid/CellsetOp.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/LimitedUser.h"
#include "product/TavRegisterFolders.h"
#include "sales/FmHostReceiveMoney.h"
#include "sales/FmPreReceived.h"
#include "sales/JournalForms.h"
#include "sales/MoneyInFixture.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedRegistration.h"
#include "support/Screenshot.h"
#include "support/SelectWindowSteps.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Closes every select window that shows while it lives, keeping what each
// one's list showed.
class TWindowsShown {
public:
    explicit TWindowsShown(std::function<void(TFmSelect&)> seen = {}) : seen_(std::move(seen))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<TFmSelect*>(w); window && window->isVisible()) {
                    auto cells = query<ICellSet>(window->CurrentElement());
                    texts << (cells ? CellsetText(cells, QLatin1Char(',')) : QString());
                    if (seen_)
                        seen_(*window);
                    window->reject();
                }
        });
        timer_.start();
    }
    QStringList texts;

private:
    std::function<void(TFmSelect&)> seen_;
    QTimer timer_;
};

class OrganPickerTest : public MoneyInFormFixture {
protected:
    void SetUp() override
    {
        MoneyInFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPreReceived();
    }
    // Files every row of the registers in its top folder, as their dialogs file them.
    void FileRows()
    {
        for (const auto& [table, root] : {std::pair{"ECust", TavRegisters::Customers}, std::pair{"ESalePlace", TavRegisters::SalePlaces}})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set PathIID=%2").arg(QLatin1String(table), conn->GuidToSql(root))),
                      S_OK);
    }
    static bool ShowsTheCustomer(const QString& text)
    {
        return text.contains(QStringLiteral("京户甲")) || text.contains(QStringLiteral("110101199001011234"))
            || text.contains(QStringLiteral("010-7131"));
    }
    // The form of a fund voucher of either kind, read from a new one and shown.
    std::unique_ptr<TFmJournalAccount> NewVoucherForm(bool withHost)
    {
        TJournalForm made = NewJournalForm(withHost, book);
        EXPECT_EQ(made.form->ReadFromElement(made.voucher), S_OK);
        made.form->show();
        QApplication::setActiveWindow(made.form.get());
        return std::move(made.form);
    }
    static QStringList Offered(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

}  // namespace

TEST_F(OrganPickerTest, AWordTypedIntoTheOrganisationPickerFindsNoCustomerWithoutTheCustomersRight)
{
    AddCust(0, QStringLiteral("京户甲"), QString(), QStringLiteral("110101199001011234"), QStringLiteral("北京市"), QStringLiteral("010-7131"));
    ASSERT_NO_FATAL_FAILURE(FileRows());
    const QList<std::pair<QUuid, int>> vouchers{{TavKinds::HostJournalAccount, 0xFF}, {TavKinds::CommJournalAccount, 0xFF},
                                                {TavRegisters::SalePlaces, 1},         {TavRegisters::Providers, 1},
                                                {TavRegisters::Banks, 1},              {TavRegisters::Models, 1}};
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"), vouchers, {salePlace2}), S_OK);
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("seller"), QList<std::pair<QUuid, int>>(vouchers) << std::pair{TavRegisters::Customers, 1},
                             {salePlace2}),
              S_OK);
    struct Case {
        const char* user;
        bool mayPickCustomers;
    } const cases[] = {{"clerk", false}, {"seller", true}};
    for (const Case& c : cases) {
        for (const bool withHost : {true, false}) {
            SCOPED_TRACE(std::string(c.user) + (withHost ? ", host voucher" : ", general voucher"));
            ASSERT_TRUE(LogIn(QString::fromLatin1(c.user), QStringLiteral("pw")));
            auto form = NewVoucherForm(withHost);
            {
                // A word typed and Enter (the form moves on, the box looks
                // the word up): the customer is taken, or the window shows
                // what the word finds.
                TWindowsShown searched;
                form->OrganBox()->setFocus();
                TypeText(form->OrganBox(), QStringLiteral("京户"));
                QTest::keyClick(form->OrganBox(), Qt::Key_Return);
                QApplication::processEvents();
                const QString shown = searched.texts.join(QLatin1Char('\n'));
                const bool taken = form->OrganNameBox()->text() == QStringLiteral("京户甲");
                EXPECT_EQ(taken || shown.contains(QStringLiteral("京户甲")), c.mayPickCustomers) << U(shown);
                EXPECT_FALSE(!c.mayPickCustomers && (form->OrganBox()->HasElement() || ShowsTheCustomer(shown))) << U(shown);
            }
            // "往来单位...": the window offers the registers he may see.
            TWindowsShown offered([&](TFmSelect& window) {
                if (!c.mayPickCustomers && withHost)
                    SaveScreenshot(window, QStringLiteral("organ-picker-without-customers.png"));
            });
            QTest::mouseClick(form->OrganButton(), Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(offered.texts.size(), 1) << "the window showed the registers";
            EXPECT_EQ(offered.texts[0].contains(QStringLiteral("客户")), c.mayPickCustomers) << U(offered.texts[0]);
            EXPECT_FALSE(ShowsTheCustomer(offered.texts[0])) << U(offered.texts[0]);
            form->reject();
        }
    }
}

TEST_F(OrganPickerTest, TheMoneyFormsOfferALimitedUserHisOwnSalePlacesOnly)
{
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"),
                             {{TavKinds::HostReceiveMoney, 0xFF}, {TavKinds::PreReceived, 0xFF}, {TavRegisters::SalePlaces, 1}},
                             {salePlace2}),
              S_OK);
    struct Case {
        const char* user;
        QStringList places;
    } const cases[] = {{"clerk", {QStringLiteral("二号库")}},
                       {"Administrator", {QStringLiteral("一号库"), QStringLiteral("二号库")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(LogIn(QString::fromLatin1(c.user), c.places.size() > 1 ? QStringLiteral("secret") : QStringLiteral("pw")));
        TFmHostReceiveMoney receipt(nullptr);
        ASSERT_EQ(receipt.ReadFromElement(THostReceiveMoneyConvert(book).CreateNew()), S_OK);
        receipt.show();
        QStringList places = Offered(receipt.SalePlaceBox());
        places.sort();
        EXPECT_EQ(places, c.places);
        TFmPreReceived preReceived(nullptr);
        ASSERT_EQ(preReceived.ReadFromElement(TPreReceivedConvert(book).CreateNew()), S_OK);
        preReceived.show();
        places = Offered(preReceived.SalePlaceBox());
        places.sort();
        EXPECT_EQ(places, c.places);
        if (c.places.size() == 1) {
            EXPECT_TRUE(SaveScreenshot(preReceived, QStringLiteral("pre-received-own-sale-places.png")));
        }
    }
}
