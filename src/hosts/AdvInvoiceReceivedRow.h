// An invoice received as a row of its lists: fourteen columns of its own
// (number, issuer, host, total, price, tax, the receiving unit hidden, date,
// comments) before the five common document columns.
#pragma once

template <class TKind>
class TAdvInvoiceReceivedRow : public TKind {
public:
    int GetOwnColumnCount() override { return 14; }
    QString GetOwnColumnCaption(int column) override { return TKind::InvoiceColumnCaption(column); }
    QVariant GetOwnColumnValue(int column) override { return this->InvoiceColumnValue(column); }
    int GetOwnColumnKind(int column) override { return TKind::InvoiceColumnKind(column); }
    unsigned GetOwnColumnFlags(int column) override { return TKind::InvoiceColumnFlags(column); }
};
