// The delivery note as a row of the list of one host's documents: the
// fifteen host-document columns, "customer(sale place)" as the company, no
// amount.
#pragma once

#include "hosts/HostToCustElement.h"

class TSrchHostToCustElement : public THostToCustElement {
public:
    int GetColumnCount() override { return GetHostColumnCount(); }
    QString GetColumnCaption(int index) override { return GetHostColumnCaption(index); }
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return GetHostColumnKind(index); }
    unsigned GetColumnFlags(int index) override { return GetHostColumnAttr(index); }
};
