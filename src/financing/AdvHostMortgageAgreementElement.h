// The mortgage agreement as a row of its lists: twenty-two columns of its
// own before the common document columns; the deduction state of the host
// ("还款情况") is read once per row.
#pragma once

#include "financing/HostMortgageAgreementElement.h"

class TAdvHostMortgageAgreementElement : public THostMortgageAgreementElement {
public:
    int GetOwnColumnCount() override { return 22; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 (hidden) for the engine model, engine number and configuration.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
    // The first screen's rows: their hosts, and their hosts' deduction
    // states, read together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    bool backRead_ = false;
    QString backText_;
};
