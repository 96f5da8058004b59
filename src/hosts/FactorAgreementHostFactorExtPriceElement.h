// A price adjustment as a row of a provider agreement's price table: the
// adjustment's heading, its signed amount and the start of its reason, in
// the columns of the agreement's price rows.
#pragma once

#include "hosts/HostFactorAgreementPriceItem.h"
#include "hosts/HostFactorExtPriceElement.h"

class TFactorAgreementHostFactorExtPriceElement : public THostFactorExtPriceElement {
public:
    int GetColumnCount() override { return 4; }
    QString GetColumnCaption(int index) override { return THostFactorAgreementPriceItem::PriceColumnCaption(index); }
    // Nothing, the heading's name, the signed amount, the first ten characters of the reason.
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return THostFactorAgreementPriceItem::PriceColumnFlags(index); }
};
