// The mortgage pages as a clerk reads them: the repayment plan in its grid
// page with the principal and interest totalled to the loan and its interest
// (whatever the rounding of the rows shown) and a footer that counts a
// deduction the moment its button records it, the agreements' list with the
// monthly rate per mille as the card shows it, and a bank picked by a typed
// word read from the start of its name.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "financing/FmHostMortgageAgreement.h"
#include "financing/FmHostMortgageReceiveMoney.h"
#include "financing/HostMortgageAgreementManager.h"
#include "financing/HostMortgagePlan.h"
#include "financing/MortgageFixture.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/ElementEdit.h"
#include "shell/FrmViewPage_CellView.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmSelect.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/ViewPageFactory.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/SelectWindowSteps.h"
#include "support/TestViewWindow.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

namespace {

class MortgagePlanPageTest : public MortgageFixture {
protected:
    void SetUp() override
    {
        MortgageFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterCellSetOperations();
        RegisterApprovalFlow();
        RegisterSelectWindow();
        host.resize(1000, 520);
        host.show();
    }
    void TearDown() override
    {
        // What RegisterApprovalFlow registered leaves with the case.
        RegisterRvElementFactory(nullptr);
        MortgageFixture::TearDown();
    }
    // A page of the kind made by the factory, on the test's widget.
    template <class TPage>
    Ref<TPage> Page(int kind)
    {
        Ref<IViewPage> made;
        TViewPageFactory factory;
        EXPECT_EQ(factory.CreateViewPage(&host, window, made, kind), S_OK);
        auto page = std::dynamic_pointer_cast<TPage>(made);
        if (page)
            page->SetParentControl(&host);
        return page;
    }
    // A loan of 300,000 over 12 months at 6.0861 ‰ (26,000 a month), saved.
    QUuid Financed300k(const QString& serial)
    {
        const QUuid financed = Receive(serial);
        auto agreement = NewAgreement(financed, Currency::FromInt(300000));
        agreement->Record().HostPrice = Currency::FromInt(400000);
        agreement->Record().InitPayMent = Currency::FromInt(100000);
        agreement->Record().LoanMonthRate = Currency::FromRaw(60861);
        agreement->Record().BackAmountPerMonth = Currency::FromInt(26000);
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return financed;
    }

    QWidget host;
    Ref<TTestViewWindow> window = std::make_shared<TTestViewWindow>();
};

TEST_F(MortgagePlanPageTest, ThePlanTotalsPrincipalAndInterestAndItsFooterCountsTheDeductionItsButtonRecords)
{
    const QUuid financed = Financed300k(QStringLiteral("P-1"));
    auto page = Page<TFrmViewPage_GridView>(ViewKindGridView);
    ASSERT_TRUE(page);
    const Ref<IInterface> plan = Back(financed)->GetMortgagePlan();
    ASSERT_EQ(page->SetData(InterfaceToVariant(plan)), 0);
    TAdvGridView* grid = page->Grid();
    grid->ReadAllRows();
    QApplication::processEvents();
    auto cells = query<ICellSet>(plan);
    ASSERT_TRUE(cells);
    ASSERT_EQ(cells->GetRows()->Count(), 12);
    // The rows as shown (to the fen) and as kept (four decimals).
    Currency shownPrincipal, keptPrincipal, keptInterest;
    for (int row = 0; row < 12; ++row) {
        const Currency principal = cells->GetCellValue(5, row).value<Currency>();
        keptPrincipal += principal;
        keptInterest += cells->GetCellValue(6, row).value<Currency>();
        shownPrincipal += principal.Rounded(2);
    }
    EXPECT_EQ(keptPrincipal, Currency::FromInt(300000));
    EXPECT_NE(shownPrincipal, keptPrincipal) << "the rows shown to the fen do not add up to the loan";
    // The footer totals the kept values: the loan and its interest.
    const int principalColumn = 6, interestColumn = 7, deductedColumn = 5;
    EXPECT_EQ(grid->FooterTotal(principalColumn).value<Currency>(), Currency::FromInt(300000));
    EXPECT_EQ(grid->FooterTotal(interestColumn).value<Currency>(), keptInterest);
    EXPECT_EQ(FormatCellText(CellBit::Money, grid->FooterTotal(interestColumn)), QStringLiteral("12,000.00"));
    EXPECT_TRUE(grid->FooterTotal(deductedColumn).value<Currency>().IsZero());

    // The first period's button records its deduction through its form.
    bool confirmed = false;
    WhenModal<TFmHostMortgageReceiveMoney>([&](TFmHostMortgageReceiveMoney* form) {
        confirmed = true;
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    const QRect button = grid->CellRect(2, 1);
    const QPoint at(button.left() + 9, button.center().y());
    QTest::mouseMove(grid->viewport(), at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(confirmed);
    const Currency deducted = cells->GetCellValue(4, 0).value<Currency>();
    EXPECT_EQ(deducted, Currency::FromInt(26000)) << U(FormatCellText(CellBit::Money, cells->GetCellValue(4, 0)));
    EXPECT_EQ(grid->FooterTotal(deductedColumn).value<Currency>(), deducted) << "the footer counts the row as it shows now";
    EXPECT_EQ(grid->FooterTotal(principalColumn).value<Currency>(), Currency::FromInt(300000));
    SaveScreenshot(host, QStringLiteral("mortgage-plan-totals.png"));
}

TEST_F(MortgagePlanPageTest, TheAgreementsListShowsTheMonthlyRatePerMilleAsTheCardDoes)
{
    Financed300k(QStringLiteral("P-2"));
    auto manager = std::make_shared<THostMortgageAgreementManager>();
    manager->SetAccountBook(book);
    auto children = query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(manager));
    ASSERT_EQ(query<ISynchronizationAble>(children)->Synchronize(0, nullptr), S_OK);
    const Ref<IInterface> all = children->GetItems()->Get(children->GetItems()->Count() - 1);
    auto page = Page<TFrmViewPage_CellView>(ViewKindCellView);
    ASSERT_TRUE(page);
    QVariant data;
    query<IViewElement>(all)->GetViewData(data);
    ASSERT_EQ(page->SetData(data), 0);
    QApplication::processEvents();
    QAbstractItemModel* model = page->View()->model();
    ASSERT_EQ(model->rowCount(), 1);
    int rate = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("月利率"))
            rate = c;
    ASSERT_GE(rate, 0);
    EXPECT_EQ(U(model->index(0, rate).data().toString()), U(QStringLiteral("6.0861‰")));
    SaveScreenshot(host, QStringLiteral("mortgage-list-rate.png"));
}

TEST_F(MortgagePlanPageTest, ABankPickedByATypedWordIsReadFromTheStartOfItsName)
{
    const QUuid branch = NewGUID();
    Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(branch)},
                                     {"PathIID", conn->GuidToSql(TavRegisters::Banks)},
                                     {"ShortName", conn->QuotedStr(QStringLiteral("工行朝阳"))},
                                     {"FullName", conn->QuotedStr(QStringLiteral("中国工商银行北京朝阳支行营业部第一分理处"))}});
    // A second bank of the word, so the window opens on both.
    Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(NewGUID())},
                                     {"PathIID", conn->GuidToSql(TavRegisters::Banks)},
                                     {"ShortName", conn->QuotedStr(QStringLiteral("建行朝阳"))},
                                     {"FullName", conn->QuotedStr(QStringLiteral("中国建设银行北京朝阳支行营业部第二分理处"))}});
    TFmHostMortgageAgreement form(nullptr);
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    OpenNewAgreement(form, agreement);
    TElementEdit* bank = form.BankBox();
    bank->SetElement(nullptr);
    bank->setFocus();
    TypeText(bank, QStringLiteral("朝阳"));
    // "金融机构..." with the word typed: the window opens on the banks the
    // word names (unless it names one), and the user takes the branch.
    bool windowShown = false;
    WhenSelectWindowShows([&windowShown](TFmSelect& f) {
        windowShown = true;
        TCellView* list = f.List();
        for (int row = 0; row < list->Model()->rowCount(); ++row)
            for (int c = 0; c < list->Model()->columnCount(); ++c)
                if (list->Model()->index(row, c).data().toString().contains(QStringLiteral("朝阳"))) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->Model()->index(row, 0)).center());
                    QTest::keyClick(list, Qt::Key_Return);
                    return;
                }
        ADD_FAILURE() << "no bank of the word " << U(f.SearchBox()->text()) << " offered";
        f.reject();
    });
    QPushButton* button = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("金融机构..."))
            button = b;
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(windowShown);
    ASSERT_TRUE(bank->HasElement()) << messages.size() << " messages";
    ASSERT_GT(bank->fontMetrics().horizontalAdvance(bank->text()), bank->width()) << "a name wider than its box";
    EXPECT_EQ(bank->cursorPosition(), 0);
    EXPECT_LT(bank->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10) << "its first character is in sight";
    QTest::keyClick(bank, Qt::Key_Tab);
    EXPECT_EQ(bank->cursorPosition(), 0);
    SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement-bank.png"));
}

}  // namespace
