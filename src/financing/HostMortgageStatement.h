// The printed statement of a mortgage agreement (<company>融资对账单): the
// customer, sale place, bank and contract in the head, the loan and its
// terms, and, for a host with a mortgage-back row, the advance account and
// the repayment plan as grids (continued on the next page when they do not
// fit), or "(无清单)" for an empty one; then the book's header lines at the
// foot of every page.
#pragma once

#include "core/PrintInterfaces.h"
#include "core/ProgressTaskCallback.h"

class THostMortgageAgreementElement;

class THostMortgageStatement {
public:
    explicit THostMortgageStatement(THostMortgageAgreementElement& agreement) : agreement_(agreement) {}
    // "<own company's caption>融资对账单".
    QString Title();
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress);

private:
    // Label and value pairs on one line at the fractions of the width.
    void Row(IPagePaper& paper, const QList<QPair<QString, QString>>& cells, const QList<double>& at, int indentMM = 0);
    void Advance(IPagePaper& paper, int extraMM);
    // A grid from the current position on, page after page; "(无清单)" when empty.
    void Grid(const Ref<IPrinter>& printer, Ref<IPagePaper>& paper, const Ref<IInterface>& list, int flags, int indentMM);

    // The book's header lines in the band at the bottom of the page.
    void Footer(IPagePaper& paper);

    THostMortgageAgreementElement& agreement_;
    int y_ = 0;
    // The height of the footer band (mm), 0 without one.
    int footer_ = 0;
    TPaperRect area_;
};
