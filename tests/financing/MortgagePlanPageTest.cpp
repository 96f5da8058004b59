// The mortgage pages as a clerk reads them: the repayment plan in its grid
// page with the principal and interest totalled to the loan and its interest
// (whatever the rounding of the rows shown) and a footer that counts a
// deduction the moment its button records it, the agreements' list with the
// monthly rate as a fraction that sorts and exports as a number, and a bank
// picked by a typed word read from the start of its name.
#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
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
#include "grid/CellsetOp.h"
#include "grid/XlsxWorkbook.h"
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
#include "support/XlsxRead.h"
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

// The list's "月利率" is the monthly rate as a fraction to four decimals,
// a number: a click on its header sorts the rows by it, and the exports
// carry it as a number (the form and the card keep the rate per mille).
TEST_F(MortgagePlanPageTest, TheAgreementsListShowsTheMonthlyRateAsAFractionItSortsAndExportsAsANumber)
{
    const struct Case {
        const char* serial;
        qint64 ratePerMille;  // ten-thousandths of a per mille
        const char* shown;
    } cases[] = {{"P-2", 105000, "0.0105"}, {"P-3", 45750, "0.0046"}, {"P-4", 60861, "0.0061"}};
    for (const Case& c : cases) {
        auto agreement = NewAgreement(Receive(QLatin1String(c.serial)));
        agreement->Record().LoanMonthRate = Currency::FromRaw(c.ratePerMille);
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    }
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
    TCellView* view = page->View();
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 3);
    int rate = -1, serial = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (caption == QStringLiteral("月利率"))
            rate = c;
        else if (caption == QStringLiteral("主机号"))
            serial = c;
    }
    ASSERT_GE(rate, 0);
    ASSERT_GE(serial, 0);
    const auto shownOf = [&](const QString& host) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, serial).data().toString() == host)
                return model->index(row, rate).data().toString();
        return QStringLiteral("(no row)");
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(shownOf(QLatin1String(c.serial))), c.shown) << c.serial;

    // The header's click sorts by the number: 4.575 ‰ first, 10.5 ‰ last
    // (as texts "10.5‰" came before "4.575‰").
    const auto column = [&] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, rate).data().toString();
        return texts.join(QLatin1Char(' '));
    };
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(rate) + header->sectionSize(rate) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    const QString once = column();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    const QString twice = column();
    const QString up = QStringLiteral("0.0046 0.0061 0.0105"), down = QStringLiteral("0.0105 0.0061 0.0046");
    EXPECT_TRUE((once == up && twice == down) || (once == down && twice == up)) << U(once) << " / " << U(twice);
    view->scrollTo(model->index(0, rate), QAbstractItemView::PositionAtCenter);
    SaveScreenshot(host, QStringLiteral("mortgage-list-rate.png"));

    // Exported: the fraction as a number, in the text and in the workbook.
    auto cells = query<ICellSet>(all);
    ASSERT_TRUE(cells);
    const QStringList lines = CellsetText(cells, QLatin1Char('\t')).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const int rateField = int(lines[0].split(QLatin1Char('\t')).indexOf(QStringLiteral("月利率")));
    ASSERT_GE(rateField, 0);
    QStringList exported;
    for (int line = 1; line < lines.size(); ++line)
        exported << lines[line].split(QLatin1Char('\t')).value(rateField);
    exported.sort();
    EXPECT_EQ(U(exported.join(QLatin1Char(' '))), U(up));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("融资合同.xlsx"));
    const TExcelXmlResult written = TXlsxWorkbook::SaveToFile(file, cells, QStringLiteral("融资合同"), nullptr);
    ASSERT_EQ(written.result, S_OK) << U(written.error);
    const TXlsxBook workbook = ReadXlsx(file);
    ASSERT_EQ(workbook.Sheets.size(), 1);
    const auto& sheet = workbook.Sheets[0];
    ASSERT_EQ(sheet.size(), 4);
    int rateCell = -1;
    for (int c = 0; c < sheet[0].size(); ++c)
        if (sheet[0][c].Text == QStringLiteral("月利率"))
            rateCell = c;
    ASSERT_GE(rateCell, 0);
    QList<double> numbers;
    for (int row = 1; row < sheet.size(); ++row) {
        ASSERT_GT(sheet[row].size(), rateCell);
        const TXlsxCell& cell = sheet[row][rateCell];
        EXPECT_TRUE(cell.IsNumber()) << U(cell.Text);
        numbers << cell.Text.toDouble();
    }
    std::sort(numbers.begin(), numbers.end());
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_DOUBLE_EQ(numbers[0], 0.0046);
    EXPECT_DOUBLE_EQ(numbers[1], 0.0061);
    EXPECT_DOUBLE_EQ(numbers[2], 0.0105);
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
