// The line of the mortgage-back kanbans: the host's mortgage-back row with
// nineteen columns (sale place, customer, loan, what was deducted, the
// overdue count and the next three due dates); the cell of the next due
// date is the action that prepares the next deduction (NewBackAction).
#pragma once

#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "product/HostMortgageBackElement.h"

class TAdvHostMortgageBackElement : public THostMortgageBackElement,
                                    public virtual IPriorityListItem,
                                    public virtual IRichListItem {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    int GetColumnCount() override { return 19; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // 0 shown, -1 hidden until the user shows the column.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;

private:
    // "%s期 %s" of the period after `ahead` more (0 the next), or empty past the loan.
    QString DueText(int ahead);
    bool DuePassed(int ahead);
};
