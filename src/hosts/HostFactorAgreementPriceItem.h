// One price row of a provider agreement's card: the host settlement price,
// the freight or the earnest money, beside the host's price adjustments in
// the same four columns ("结算项目", "调价项目", "金额", "备注").
#pragma once

#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"

class THostFactorAgreementPriceItem : public TInterfacedElement, public virtual IPriorityListItem {
public:
    THostFactorAgreementPriceItem(const QString& caption, Currency amount, const QString& remarks)
        : caption_(caption), amount_(amount), remarks_(remarks)
    {
    }

    // The captions the price rows and the adjustment rows share.
    static QString PriceColumnCaption(int index);
    // The amount (column 2) is money with a column total; the others text.
    static unsigned PriceColumnFlags(int index);

    int GetColumnCount() override { return 4; }
    QString GetColumnCaption(int index) override { return PriceColumnCaption(index); }
    // The caption, nothing (no adjustment), the amount, the remarks.
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return PriceColumnFlags(index); }

private:
    QString caption_;
    Currency amount_;
    QString remarks_;
};
