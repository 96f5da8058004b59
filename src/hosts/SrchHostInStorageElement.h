// The receipt into storage as a row of the list of one host's documents:
// the fifteen host-document columns, the provider as the company.
#pragma once

#include "hosts/HostInStorageElement.h"

class TSrchHostInStorageElement : public THostInStorageElement {
public:
    int GetColumnCount() override { return GetHostColumnCount(); }
    QString GetColumnCaption(int index) override { return GetHostColumnCaption(index); }
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return GetHostColumnKind(index); }
    unsigned GetColumnFlags(int index) override { return GetHostColumnAttr(index); }
};
