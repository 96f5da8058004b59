// The delivery note as a row of its lists: twenty-one columns of its own
// before the five common document columns, among them the stock period of
// the host in days, months and years ("?" before an estimate).
#pragma once

#include "hosts/HostToCustElement.h"

class TAdvHostToCustElement : public THostToCustElement {
public:
    int GetOwnColumnCount() override { return 21; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 (hidden) for the engine model and number, the configuration, the
    // responsible person and the three stock-period columns.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
