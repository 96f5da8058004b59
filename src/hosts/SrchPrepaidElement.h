// The prepayment to a provider as a row of a search result: the eleven
// shared document columns with the provider as the company, what is left
// as the amount and the kind's caption as the type.
#pragma once

#include "hosts/PrepaidElement.h"

class TSrchPrepaidElement : public TPrepaidElement {
public:
    int GetColumnCount() override { return GetListFieldCount(); }
    QString GetColumnCaption(int index) override { return GetListFieldCaption(index); }
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return GetListFieldKind(index); }
};
