/*
 * Prints a mortgage agreement by moving one cursor, y_, down the page in millimetres. Print fixes
 * the print area and the footer height first, because the drawing helpers rely on them, then pairs
 * Row, which draws at the cursor, with Advance, which moves it. Grid moves the cursor itself and
 * may change pages, handing the new paper back to Print.
 */
#include "financing/HostMortgageStatement.h"

#include <QPainter>

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/ListItemCollection.h"
#include "data/DBCollection.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"
#include "data/LinkManInterfaces.h"
#include "financing/FinancingLog.h"
#include "financing/HostMortgageAgreementElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"

namespace {

constexpr int kBaseFont = 11;

QString CellsetOwnerText(const Ref<IInterface>& element)
{
    auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

} // namespace

QString THostMortgageStatement::Title()
{
    auto book = query<IOrvikAccountBookElement>(agreement_.GetAccountBook());
    auto company = book ? book->CreateMyCompany() : nullptr;
    return (company ? company->GetCaption() : QString()) + QStringLiteral("融资对账单");
}

void THostMortgageStatement::Advance(IPagePaper& paper, int extraMM)
{
    y_ += paper.TextHeightMM(QStringLiteral("Aa")) + extraMM;
}

// Draws without moving y_, so the caller must Advance before the next line. A cell starts at its
// fraction of the full width plus the indent: width 180, fraction 0.25 and indent 4 put it 49 mm
// from the left edge. The shorter of the two lists sets how many cells are drawn.
void THostMortgageStatement::Row(IPagePaper& paper, const QList<QPair<QString, QString>>& cells, const QList<double>& at,
                                 int indentMM)
{
    for (int i = 0; i < cells.size() && i < at.size(); ++i) {
        TPaperRect cell{area_.Left + indentMM + int(area_.Width() * at[i]), y_, area_.Right, y_ + 12};
        paper.DrawTextRunMM(cell, {cells[i].first, cells[i].second}, {PaperStyle::Title, 0});
    }
}

void THostMortgageStatement::Grid(const Ref<IPrinter>& printer, Ref<IPagePaper>& paper, const Ref<IInterface>& list,
                                  int flags, int indentMM)
{
    // The cell layout comes from one of two list classes, but the row count from ICollection; a
    // list that lacks either prints as an empty one.
    Ref<ICellSet> cells;
    if (auto dbList = std::dynamic_pointer_cast<TDBListBase>(list))
        cells = dbList->GetCellSet();
    else if (auto items = std::dynamic_pointer_cast<TLIstItemCollection>(list))
        cells = items->GetCellSet();
    auto rows = query<ICollection>(list);
    const int count = rows && rows->GetItems() ? rows->GetItems()->Count() : 0;
    if (!cells || count == 0) {
        TPaperRect r{area_.Left + indentMM, y_, area_.Right, y_ + 12};
        paper->DrawTextMM(QStringLiteral("(无清单)"), r, 0);
        Advance(*paper, 3);
        return;
    }
    TPaperRowRange range;
    paper->SetFontSize(kBaseFont - 1);
    // range.Top is the next row to draw and range.Bottom the last one drawn. With 50 rows of which
    // 30 fit, the first pass ends at Bottom 29, Top becomes 30 and a new page starts; the second
    // ends at 49, Top becomes 50 and the loop stops.
    while (range.Top < count) {
        TPaperRect r{area_.Left + indentMM, y_, area_.Right, area_.Bottom - footer_};
        if (paper->DrawCellsetMM(cells, r, flags | CellsetLayout::GridLines, range) != S_OK)
            break;
        // No row fitted in the rest of this page, so Top stays and the same row is tried on a
        // fresh one. If it fails there too, the loop must end, or it would turn pages forever.
        if (range.Bottom < range.Top) {
            if (y_ == area_.Top)
                break;  // not even one row fits a fresh page
        } else {
            range.Top = range.Bottom + 1;
            y_ = r.Bottom + 3;
        }
        if (range.Top < count) {
            // The footer belongs to the page being left, so it comes before NewPage. paper is the
            // caller's reference, which lets Print go on drawing on the last page reached.
            Footer(*paper);
            printer->NewPage();
            paper = printer->GetPaper();
            y_ = area_.Top;
        }
    }
    paper->SetFontSize(kBaseFont);
}

void THostMortgageStatement::Footer(IPagePaper& paper)
{
    auto book = query<IOrvikAccountBookElement>(agreement_.GetAccountBook());
    if (footer_ <= 0 || !book || !paper.GetCanvas())
        return;
    // PrintHeader draws straight on the painter, so the millimetre band is converted first.
    // footer_ serves both as the band's height and as the font size.
    const TPaperRect foot = paper.RectMMToRect({area_.Left, area_.Bottom - footer_, area_.Right, area_.Bottom});
    paper.SetFontSize(footer_);
    book->PrintHeader(paper.GetCanvas(), QRectF(foot.Left, foot.Top, foot.Width(), foot.Height()));
    paper.SetFontSize(kBaseFont);
}

HResult THostMortgageStatement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        if (!printer)
            return E_FAIL;
        TPaperSetup setup;
        if (auto program = GetProgram())
            program->LoadPrintPaper(setup);
        printer->SetPageSetup(setup);
        if (printer->BeginDoc() != S_OK)
            return E_FAIL;
        Ref<IPagePaper> paper = printer->GetPaper();
        if (!paper)
            return E_FAIL;
        area_ = paper->GetPrintRectMM();
        y_ = area_.Top + 2;
        // The book's header lines close every page of a statement with a
        // mortgage-back row; the grids stop above them.
        auto back = agreement_.GetMortgageBack();
        auto book = query<IOrvikAccountBookElement>(agreement_.GetAccountBook());
        // Zero switches the footer off: Footer returns at once and nothing is held back at the
        // bottom of the page.
        footer_ = back && book ? book->GetPrintHeaderFontSize() : 0;
        const auto& r = agreement_.Record();
        auto cust = query<ICustElement>(agreement_.GetCust());
        auto organ = query<IOrganElement>(cust);
        auto bank = query<IBankElement>(agreement_.GetBank());
        paper->SetFontSize(18);
        TPaperRect title{area_.Left, y_, area_.Right, y_ + 12};
        paper->DrawStyledTextMM(Title(), title, PaperStyle::Title, PaperText::Centre);
        paper->SetFontSize(kBaseFont);
        y_ += 8;
        Advance(*paper, 4);
        Row(*paper,
            {{QStringLiteral("客　户:"), cust ? cust->GetCustomerName() : QString()},
             {QStringLiteral("电　话:"), organ ? organ->GetPhone() : QString()},
             {QStringLiteral("合同日期:"), ShortDateText(agreement_.GetVrDate().date())}},
            {0.0, 0.25, 0.75});
        Advance(*paper, 3);
        Row(*paper,
            {{QStringLiteral("网　点:"), CellsetOwnerText(agreement_.GetSalePlace())},
             {QStringLiteral("金融机构:"), bank ? bank->GetFullName() : QString()},
             {QStringLiteral("合同编号:"), r.LoanSN}},
            {0.0, 0.25, 0.75});
        Advance(*paper, 1);
        if (QPainter* canvas = paper->GetCanvas()) {
            const TPaperRect line = paper->RectMMToRect({area_.Left, y_, area_.Right, y_});
            canvas->drawLine(line.Left, line.Top, line.Right, line.Top);
        }
        y_ += 5;
        Row(*paper,
            {{QStringLiteral("1.贷款金额:"), FormatMoneyShort(r.LoanAmount)},
             {QStringLiteral("型　号:"), agreement_.GetModelName()},
             {QStringLiteral("机　号:"), agreement_.GetHostNo()}},
            {0.0, 0.5, 0.75});
        Advance(*paper, 3);
        // The width of the numbering, so that the lines and grids under a numbered heading line up
        // with the text after its number.
        const int indent = paper->TextWidthMM(QStringLiteral("1."));
        Row(*paper,
            {{QStringLiteral("贷款期数:"), QString::number(r.LoanMonth) + QStringLiteral("期")},
             {QStringLiteral("还款账户:"), r.RepaymentAccount}},
            {0.0, 0.5}, indent);
        Advance(*paper, 3);
        if (back) {
            auto host = agreement_.GetHost();
            const Currency received = host ? host->GetAdvanceReceived() : Currency();
            const Currency receivable = host ? host->GetAdvanceReceivable() : Currency();
            // The three amounts are read separately, not computed here: a receivable of 8000
            // appears as 12000 paid out less 4000 received. The first and last come from the host,
            // the middle one from the mortgage-back row.
            Row(*paper,
                {{QStringLiteral("2.垫款往来:"), QStringLiteral("发生垫款 %1 期").arg(back->GetLeasingCnt())},
                 {QStringLiteral("代垫金额:"), QStringLiteral("%1=支出%2-收入%3")
                                                  .arg(FormatMoneyShort(receivable), FormatMoneyShort(back->GetLeasingTotal()),
                                                       FormatMoneyShort(received))}},
                {0.0, 0.5});
            Advance(*paper, 3);
            // The advance account is synchronized on every print, the plan below only while its
            // state is not done; both need their rows before Grid counts them.
            auto account = agreement_.GetPrintDetail();
            if (auto sync = query<ISynchronizationAble>(account))
                sync->Synchronize(0, progress);
            Grid(printer, paper, account, CellsetLayout::SerialColumn, indent);
            Row(*paper, {{QStringLiteral("3.扣款计划:"), back->GetBackStatusText()}}, {0.0});
            Advance(*paper, 3);
            auto plan = back->GetMortgagePlan();
            if (auto sync = query<ISynchronizationAble>(plan); sync && sync->GetSyncState() != SyncStateDone)
                sync->Synchronize(0, progress);
            Grid(printer, paper, plan, 0, indent);
            // Grid closes only the pages it leaves, so the last page gets its footer here.
            Footer(*paper);
        }
        return printer->EndDoc();
    });
}
