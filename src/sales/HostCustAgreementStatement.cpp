// The printed statement of a customer agreement (主机对账单): who bought
// what at which price, the pay terms, the payments that came in and how the
// financing stands. The list of payments continues over as many pages as it
// needs; the sections after it follow on the page it ends on.
#include <QPainter>

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "hosts/HostElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/FrmCustAgreementPrintLayer.h"
#include "sales/HostCustAgreementElement.h"
#include "sales/SalesLog.h"

namespace {

// Where a piece of a line starts: the left edge, a quarter, the centre or
// three quarters of the area's width, or the first quarter past the end of
// the piece before it.
enum TColumn { AtLeft = 0, AtQuarter = 1, AtCentre = 2, AtRightQuarter = 3, AtNextQuarter = 4 };

// One label and value pair of a printed line. The label is drawn in bold, the value right behind
// it in its own style. Either text may be empty; an empty one takes no width and is not drawn.
struct TPiece {
    QString label;
    QString value;
    int valueStyle = PaperStyle::Body;
    int column = AtLeft;
};

// A writing position in millimetres that moves down a page. It borrows the paper and owns nothing,
// so whoever opens a new page must pass the new paper to SetPaper before drawing again. Text
// starts at left_, while area_ stays the whole printable area.
class TStatementPen {
public:
    TStatementPen(IPagePaper* paper, const TPaperRect& area) : paper_(paper), area_(area), left_(area.Left), y_(area.Top) {}

    // Starts again at the top of a new page. left_ is left alone, so a table begun inside an
    // indented section continues at the same indent.
    void SetPaper(IPagePaper* paper, const TPaperRect& area)
    {
        paper_ = paper;
        area_ = area;
        y_ = area.Top;
    }
    int Y() const { return y_; }
    void Down(int mm) { y_ += mm; }
    void SetY(int y) { y_ = y; }
    // The indent is counted from the area's left edge, not from the current indent, so repeated
    // calls do not add up. The width is measured in the font style set at that moment.
    void Indent(const QString& text) { left_ = area_.Left + paper_->TextWidthMM(text); }
    void Outdent() { left_ = area_.Left; }
    int Left() const { return left_; }
    int Right() const { return area_.Right; }

    // The pieces of a line, each at its column where the line has room
    // for it there: a piece that would run into the one before moves on
    // to the right, one that would run past the right edge moves left up
    // to the end of the one before, and one that finds no room on the line
    // starts the next line at its column (or at the left edge). A value
    // wider than the whole line wraps.
    void Line(const QList<TPiece>& pieces, int gap)
    {
        constexpr int kApart = 2;  // mm between two pieces
        // Columns divide the width right of the indent. With left_ 15 and the right edge 195 the
        // width is 180, and the columns fall at 15, 60, 105 and 150.
        const int width = area_.Right - left_;
        int end = left_;  // where the pieces placed so far end
        bool started = false;
        int bottom = y_;
        for (const TPiece& piece : pieces) {
            const int labelWidth = Measured(piece.label, PaperStyle::BodyBold);
            const int valueWidth = Measured(piece.value, piece.valueStyle);
            const int need = labelWidth + valueWidth;
            // A piece at the next quarter may start right where the one
            // before ends; others keep a little apart.
            const bool nextQuarter = piece.column == AtNextQuarter;
            const int earliest = started ? end + (nextQuarter ? 0 : kApart) : left_;
            int column = left_ + width * piece.column / 4;
            if (nextQuarter) {
                const int quarter = qMax(1, width / 4);
                // Rounds up to the next quarter that is not before earliest. With left_ 15 and a
                // quarter of 45, an earliest of 80 gives (65 + 44) / 45 = 2 quarters, so 105; an
                // earliest of exactly 60 stays at 60. The qMax above keeps the divisor from being
                // zero.
                column = left_ + (earliest - left_ + quarter - 1) / quarter * quarter;
            }
            int x = qMax(column, earliest);
            // Moves left only when the whole piece then fits. With the right edge at 195, a piece
            // 70 wide at column 150 moves to 125 if the one before has ended early enough;
            // otherwise x stays and the next test breaks the line.
            if (x + need > area_.Right && area_.Right - need >= earliest)
                x = area_.Right - need;
            // The first piece never breaks, as it would only leave an empty line above it. The new
            // line starts at bottom, below the tallest piece so far, which matters when an earlier
            // value has wrapped.
            if (x + need > area_.Right && started) {
                y_ = bottom;
                x = column + need <= area_.Right ? column : left_;
            }
            started = true;
            bottom = qMax(bottom, y_ + Height(PaperStyle::Body));
            if (!piece.label.isEmpty()) {
                paper_->SetFontStyle(PaperStyle::BodyBold);
                TPaperRect rect{x, y_, area_.Right, y_ + 20};
                paper_->DrawTextMM(piece.label, rect, PaperText::SingleLine);
            }
            end = x + need;
            if (!piece.value.isEmpty()) {
                paper_->SetFontStyle(piece.valueStyle);
                // Leaves the value at least 1 mm of width even when the label alone fills the
                // line.
                const int valueLeft = qMin(x + labelWidth, area_.Right - 1);
                TPaperRect rect{valueLeft, y_, area_.Right, y_};
                const bool wraps = valueLeft + valueWidth > area_.Right;
                const int format = wraps ? PaperText::WordBreak : PaperText::SingleLine;
                // Measures first: this pass sets rect.Bottom to the height the text needs, wrapped
                // or not. The second pass then draws in a rectangle of that height, but at least
                // one line high.
                paper_->DrawTextMM(piece.value, rect, format | PaperText::Measure);
                rect = {valueLeft, y_, area_.Right, qMax(rect.Bottom, y_ + Height(piece.valueStyle))};
                paper_->DrawTextMM(piece.value, rect, format);
                bottom = qMax(bottom, rect.Bottom);
                // A wrapped value takes the rest of the line, so a piece that follows it finds no
                // room and starts below.
                if (wraps)
                    end = area_.Right;
            }
        }
        paper_->SetFontStyle(PaperStyle::Body);
        // Moves down by at least one body line, even when there were no pieces. The style is set
        // back to Body first, because measuring and drawing both change it.
        y_ = qMax(bottom, y_ + Height(PaperStyle::Body)) + gap;
    }

    // Draws across the full area whatever the indent, and does not move the pen; callers add the
    // space below with Down. The 1 mm height only serves the conversion to device units, as just
    // the top edge is drawn.
    void Rule()
    {
        if (auto* canvas = paper_->GetCanvas()) {
            const TPaperRect r = paper_->RectMMToRect({area_.Left, y_, area_.Right, y_ + 1});
            canvas->drawLine(r.Left, r.Top, r.Right, r.Top);
        }
    }

private:
    // A text's width in mm in a style, as a line draws it (0 when empty).
    int Measured(const QString& text, int style)
    {
        if (text.isEmpty())
            return 0;
        paper_->SetFontStyle(style);
        TPaperRect rect{0, 0, 0, 0};
        paper_->DrawTextMM(text, rect, PaperText::SingleLine | PaperText::Measure);
        // The rectangle starts at 0, so Right is the width; the extra millimetre leaves some
        // slack. The font style stays changed, so a caller sets its own before it draws.
        return rect.Right + 1;
    }
    int Height(int style)
    {
        paper_->SetFontStyle(style);
        return paper_->TextHeightMM(QStringLiteral("Aa"));
    }

    IPagePaper* paper_;
    TPaperRect area_;
    int left_;
    int y_;
};

Ref<ICellSet> CellSetOf(const Ref<IInterface>& object)
{
    return query<ICellSet>(object);
}

} // namespace

// ---- Options and page setup -----------------------------------------------------------------

int THostCustAgreementElement::GetPrintFontSize(int index)
{
    switch (index) {
    case 0: return 13;
    case 1: return 12;
    case 3: return 10;
    case 4: return 9;
    default: return 11;
    }
}

// Puts a new object in place of the old one, so a reference from PrintOptions() lasts only until
// the next reset.
void THostCustAgreementElement::ResetPrintOptions()
{
    printOptions_ = std::make_unique<TCustAgreementPrintOptions>();
}

TCustAgreementPrintOptions& THostCustAgreementElement::PrintOptions()
{
    if (!printOptions_)
        ResetPrintOptions();
    return *printOptions_;
}

// Fills in A4 upright with margins of 15 mm first, then lets the program load its paper settings
// over them. Without a program these defaults stand.
void THostCustAgreementElement::ResetPageSetup()
{
    pageSetup_ = std::make_unique<TPaperSetup>();
    pageSetup_->PaperType = pA4;
    pageSetup_->PaperWidthMM = 210;
    pageSetup_->PaperHeightMM = 297;
    pageSetup_->Orientation = 0;
    pageSetup_->Left = pageSetup_->Top = pageSetup_->Right = pageSetup_->Bottom = 15;
    if (auto program = GetProgram())
        program->LoadPrintPaper(*pageSetup_);
}

// The setup is loaded on first use and then kept, so later changes to it last as long as the
// element or until ResetPageSetup.
TPaperSetup& THostCustAgreementElement::PageSetup()
{
    if (!pageSetup_)
        ResetPageSetup();
    return *pageSetup_;
}

// Without a book or an own company only the fixed suffix is returned.
QString THostCustAgreementElement::GetStatementCaption()
{
    auto book = GetOrvikBook();
    auto company = book ? book->GetMyCompany() : nullptr;
    return (company ? company->GetCaption() : QString()) + QStringLiteral("主机对账单");
}

// printLayer_ is a QPointer and turns null when the widget is deleted elsewhere, for instance by
// its Qt parent. The next call then builds a new widget and a new interface object together, so
// both refer to the same one. The widget gets the address of this element's options and a callback
// that captures this.
QWidget* THostCustAgreementElement::GetPrintLayerFrame()
{
    if (!printLayer_) {
        PrintOptions();
        printLayer_ = new TFrmCustAgreementPrintLayer(&PrintOptions(), [this] { SaveAsDefault(); });
        printLayerIntf_ = std::make_shared<TFrmCustAgreementPrintLayerIntf>(printLayer_.data());
    }
    return printLayer_.data();
}

// The frame is asked for first, so that the interface object exists and belongs to the live
// widget.
Ref<ISynchronizationAble> THostCustAgreementElement::GetPrintLayer()
{
    GetPrintLayerFrame();
    return printLayerIntf_;
}

HResult THostCustAgreementElement::ShowPageSetup()
{
    return Guarded(lcSales(), E_FAIL, [&] {
        auto program = GetProgram();
        return program ? program->PageSetup(PageSetup()) : E_FAIL;
    });
}

HResult THostCustAgreementElement::ApplyPageSetup(const Ref<IPrinter>& printer)
{
    PrintOptions();
    return printer ? printer->SetPageSetup(PageSetup()) : E_FAIL;
}

// The progress callback is not used; the whole statement is drawn in one go.
HResult THostCustAgreementElement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>&)
{
    return PrintStatement(printer);
}

// ---- Drawing --------------------------------------------------------------------------------

HResult THostCustAgreementElement::PrintStatement(const Ref<IPrinter>& printer)
{
    // The page setup goes to the printer before BeginDoc, and the printable area is read from the
    // paper afterwards. The sections are then drawn from top to bottom with one pen, and the
    // result of EndDoc is the result of the print.
    return Guarded<HResult>(lcSales(), E_FAIL, [&]() -> HResult {
        if (!printer)
            return E_FAIL;
        ApplyPageSetup(printer);
        if (printer->BeginDoc() != S_OK)
            return E_FAIL;
        auto paper = printer->GetPaper();
        if (!paper)
            return E_FAIL;
        const int body = GetPrintFontSize(PrintOptions().FontIndex);
        paper->SetFontSize(body);
        TPaperRect area = paper->GetPrintRectMM();
        auto book = GetOrvikBook();
        // The same number serves as the footer's font size and as the millimetres kept free at the
        // bottom of the area. It is 0 when the option is off or there is no book, and tables then
        // use the full height.
        const int footer = PrintOptions().PrintFooter && book ? book->GetPrintHeaderFontSize() : 0;
        // The pen holds a bare pointer, so paper must keep the current page alive, and each change
        // of paper must be passed on to the pen.
        TStatementPen pen(paper.get(), area);
        pen.Down(2);
        // A table from the pen down, continued at the top of as many new
        // pages as its rows need; the pen ends under its last part.
        bool failed = false;
        // The new page has its own paper, so font size, area and pen are all set again. The
        // lambdas below capture paper and area by reference and so see the new values.
        auto newPage = [&] {
            if (printer->NewPage() != S_OK || !(paper = printer->GetPaper())) {
                failed = true;
                return false;
            }
            paper->SetFontSize(body);
            area = paper->GetPrintRectMM();
            pen.SetPaper(paper.get(), area);  // the indent stays
            return true;
        };
        // A section's heading goes with the first rows of its table: where
        // the heading, the captions, a row and the page totals find no room
        // below the pen, the section starts on a new page.
        auto keepWithTable = [&](const Ref<ICellSet>& cells) {
            const bool rows = cells && cells->GetRows() && cells->GetRows()->Count() > 0;
            // Four lines of text height plus 3 mm each. At a text height of 5 mm that is 32 mm:
            // with the area ending at 282 and a footer of 10, a section starting below 240 goes to
            // a new page. The result is false only when that page could not be opened. A section
            // without rows, or one at the top of a page, never breaks.
            const int needed = 4 * (paper->TextHeightMM(QStringLiteral("Aa")) + 3);
            return !(rows && pen.Y() > area.Top + 2 && pen.Y() + needed > area.Bottom - footer) || newPage();
        };
        auto drawTable = [&](const Ref<ICellSet>& cells) {
            const int rowCount = cells && cells->GetRows() ? cells->GetRows()->Count() : 0;
            // Top is the first row still to draw, and Bottom is set by the drawing to the last row
            // drawn; Bottom = Top - 1 means none yet. For 40 rows, a first part ending at row 24
            // leaves Top 25 and Bottom 24 for the next page.
            TPaperRowRange rows{0, -1};
            while (rowCount > 0 && rows.Top < rowCount) {
                paper->SetFontStyle(PaperStyle::Smaller);
                TPaperRect rect{pen.Left(), pen.Y(), pen.Right(), area.Bottom - footer};
                // Further down a page, a table may draw no row at all and move on. At the very top
                // at least one row is forced; otherwise a row taller than the page would ask for
                // new pages without end.
                const int first = pen.Y() == area.Top ? CellsetLayout::AtLeastOneRow : 0;
                paper->DrawCellsetMM(cells, rect, CellsetLayout::PrintedTable | CellsetLayout::PageTotals | first, rows);
                paper->SetFontStyle(PaperStyle::Body);
                // The pen stays where it was when no row found room.
                if (rows.Bottom >= rows.Top)
                    pen.SetY(rect.Bottom + 3);
                if (rows.Bottom + 1 >= rowCount)
                    return;
                rows.Top = rows.Bottom + 1;
                rows.Bottom = rows.Top - 1;
                if (!newPage())
                    return;
            }
        };

        // Title.
        paper->SetFontStyle(PaperStyle::Title);
        const QString caption = GetPrintCaption();
        TPaperRect title{area.Left, pen.Y(), area.Right, pen.Y() + 30};
        paper->DrawTextMM(caption, title, PaperText::Centre | PaperText::SingleLine);
        // The height has to be measured while the Title style is still set, so Body comes back
        // only after this.
        pen.Down(paper->TextHeightMM(caption) + 4);
        paper->SetFontStyle(PaperStyle::Body);

        auto cust = query<ICustElement>(GetCust());
        auto organ = query<IOrganElement>(cust);
        auto place = query<IElement>(GetSalePlace());
        // This line and the next use the same columns, so their labels stand below each other. A
        // missing customer, place or date leaves the value empty, but its label is still printed.
        pen.Line({{QStringLiteral("客　户:"), GetCustName()},
                  {QStringLiteral("电　话:"), organ ? organ->GetPhone() : QString(), PaperStyle::Body, AtQuarter},
                  {QStringLiteral("合同日期:"), GetVrDate().isValid() ? ShortDateText(GetVrDate().date()) : QString(),
                   PaperStyle::Body, AtRightQuarter}},
                 3);
        pen.Line({{QStringLiteral("网　点:"), place ? place->GetCaption() : QString()},
                  {QStringLiteral("我签人:"), record_.EmployeeName, PaperStyle::Body, AtQuarter},
                  {QStringLiteral("合同编号:"), GetSN(), PaperStyle::Body, AtRightQuarter}},
                 3);
        pen.Rule();
        pen.Down(5);

        // 1. The price.
        const auto& r = record_;
        pen.Line({{QStringLiteral("1.价格约定:"), FormatMoneyShort(GetTotalPrice()), PaperStyle::Larger},
                  {QStringLiteral("型　号:"), GetModelName(), PaperStyle::Body, AtCentre},
                  {QStringLiteral("机　号:"), GetHostNo(), PaperStyle::Body, AtRightQuarter}},
                 3);
        // Indents by the width of the section number, so the details stand under the heading's
        // text. The later sections use the same "1." and so get the same indent.
        pen.Indent(QStringLiteral("1."));
        auto host = HostObject();
        // The split is printed only when there are charges, for example 105,000 = 100,000 host +
        // 5,000 charges. The charge list comes from the host's charge agreement; without one a
        // note is printed, while a list with no rows prints nothing.
        if (!r.ChargePrice.IsZero()) {
            pen.Line({{QStringLiteral("价　格:"), FormatMoneyShort(GetTotalPrice()), PaperStyle::Larger},
                      {QStringLiteral("＝主机:"), FormatMoneyShort(r.HostPrice), PaperStyle::Larger, AtQuarter},
                      {QStringLiteral("＋费用"), FormatMoneyShort(r.ChargePrice), PaperStyle::Larger, AtCentre}},
                     2);
            auto charge = query<IHostChargeAgreementElement>(host ? host->GetDocument(TavKinds::HostChargeAgreement) : nullptr);
            auto cells = charge ? CellSetOf(charge->LoadChargeSet()) : nullptr;
            if (cells) {
                drawTable(cells);
            } else {
                pen.Line({{QString(), QStringLiteral("(无费用清单)")}}, 2);
            }
        }
        pen.Down(2);
        // Without a host these four sums are zero, and the full prices then show as still due.
        const Currency hostReceived = host ? host->GetReceivedHostPart() : Currency();
        const Currency chargeReceived = host ? host->GetReceivedChargePart() : Currency();
        const Currency advanceOwed = host ? host->GetAdvanceReceivable() : Currency();
        const Currency advanceRepaid = host ? host->GetAdvanceReceived() : Currency();
        auto moneyLine = [&](const QString& label, Currency agreed, Currency received, Currency due) {
            pen.Line({{label, FormatMoneyShort(agreed), PaperStyle::Larger},
                      {QStringLiteral("　已收:"), FormatMoneyShort(received), PaperStyle::Body, AtQuarter},
                      {QStringLiteral("应收:"), FormatMoneyShort(due), PaperStyle::Body, AtCentre}},
                     2);
        };
        moneyLine(QStringLiteral("主机款 约定:"), r.HostPrice, hostReceived, r.HostPrice - hostReceived);
        moneyLine(QStringLiteral("费　用 约定:"), r.ChargePrice, chargeReceived, r.ChargePrice - chargeReceived);
        // Advances are known as what is still owed and what was repaid, so the amount that arose
        // is their sum: 2,000 owed and 3,000 repaid print as 5,000, 3,000 and 2,000. The line is
        // left out when that sum is zero.
        if (!(advanceOwed + advanceRepaid).IsZero())
            moneyLine(QStringLiteral("垫　款 发生:"), advanceOwed + advanceRepaid, advanceRepaid, advanceOwed);
        // The due amount adds up the dues of the lines above, while the received amount starts
        // from the host's own total. The three figures balance when that total equals the host
        // part plus the charge part.
        moneyLine(QStringLiteral("合　计　　 :"), GetTotalPrice() + advanceRepaid + advanceOwed,
                  (host ? host->GetReceivedAmount() : Currency()) + advanceRepaid,
                  (r.HostPrice - hostReceived) + (r.ChargePrice - chargeReceived) + advanceOwed);
        pen.Outdent();
        pen.Rule();
        pen.Down(4);

        // 2. The pay terms.
        const QString& scheduleText = r.PayStyleEx == PayStyles::Instalments ? r.Instalment_Xml : r.Initial_Instalment_XML;
        // The schedule is built only when its stored text is not blank. With none, keepWithTable
        // has nothing to keep together and just the pay description is printed.
        auto schedule = scheduleText.trimmed().isEmpty() ? nullptr : CellSetOf(GetStyleSchedule());
        // Has to come before the heading is drawn, since a heading already on the old page could
        // not follow its table.
        if (!keepWithTable(schedule))
            return E_FAIL;
        pen.Line({{QStringLiteral("2.付款约定:"), GetPayDescription()}}, 2);
        pen.Indent(QStringLiteral("1."));
        if (schedule)
            drawTable(schedule);
        pen.Outdent();

        // 3. The payments, over as many pages as they need.
        auto money = host ? host->GetReceiveMoneyView() : nullptr;
        auto cells = CellSetOf(money);
        if (!keepWithTable(cells))
            return E_FAIL;
        // The heading's sum covers the host and charge parts; repaid advances are not in it and
        // appear in sections 1 and 4.
        pen.Line({{QStringLiteral("3.付款清单:"), FormatMoneyShort(hostReceived + chargeReceived)}}, 2);
        pen.Indent(QStringLiteral("1."));
        const int rowCount = cells && cells->GetRows() ? cells->GetRows()->Count() : 0;
        if (rowCount == 0) {
            pen.Line({{QString(), QStringLiteral("(无清单)")}}, 2);
        } else {
            drawTable(cells);
        }
        // drawTable returns nothing, so this flag is how a page it failed to open becomes known.
        if (failed)
            return E_FAIL;
        pen.Outdent();
        pen.Rule();
        pen.Down(4);

        // 4. The financing.
        auto back = query<IHostMortgageBackElement>(host ? host->GetMortgageBack() : nullptr);
        // The loan step is looked up only when there is no mortgage-back document, so that
        // document takes precedence and the step's progress shows only until it exists. With
        // neither, the section says so.
        auto step = back ? nullptr : query<IHostLoanStepElement>(host ? host->GetLoanStep() : nullptr);
        if (back) {
            pen.Line({{QStringLiteral("4.融资情况:"),
                       QStringLiteral("%1 期 %2 ").arg(back->GetLoanMonth()).arg(FormatMoneyShort(back->GetLoanAmount()))}},
                     2);
            pen.Indent(QStringLiteral("1."));
            pen.Line({{QStringLiteral("扣　款:"), back->GetBackStatusText(), PaperStyle::Larger}}, 2);
            // The advance line appears from the first advanced period on. Its first text varies in
            // length, so the two amounts take the next free quarter instead of fixed columns.
            if (back->GetLeasingCnt() >= 1)
                pen.Line({{QStringLiteral("垫　款:"),
                           QStringLiteral("%1期　计%2").arg(back->GetLeasingCnt()).arg(FormatMoneyShort(back->GetLeasingTotal()))},
                          {QStringLiteral("已还:"), FormatMoneyShort(advanceRepaid), PaperStyle::Body, AtNextQuarter},
                          {QStringLiteral("待还:"), FormatMoneyShort(advanceOwed), PaperStyle::Body, AtNextQuarter}},
                         2);
        } else if (step) {
            pen.Line({{QStringLiteral("4.融资情况:"), GetPayDescription()}}, 2);
            pen.Indent(QStringLiteral("1."));
            pen.Line({{QStringLiteral("融资进度:"), step->GetProgressText()},
                      {QStringLiteral("融资机构:"), step->GetBankName(), PaperStyle::Body, AtQuarter}},
                     2);
        } else {
            pen.Line({{QStringLiteral("4.融资情况:"), QString()}}, 2);
            pen.Indent(QStringLiteral("1."));
            pen.Line({{QString(), QStringLiteral("(无)")}}, 2);
        }
        pen.Outdent();

        // Drawn once, on the page where the statement ends. A footer above 0 implies that book is
        // set. PrintHeader takes a canvas, so the strip kept free is converted from millimetres to
        // device units.
        if (footer > 0) {
            const TPaperRect foot = paper->RectMMToRect({area.Left, area.Bottom - footer, area.Right, area.Bottom});
            paper->SetFontSize(footer);
            book->PrintHeader(paper->GetCanvas(), QRectF(foot.Left, foot.Top, foot.Width(), foot.Height()));
            paper->SetFontSize(body);
        }
        return printer->EndDoc();
    });
}
