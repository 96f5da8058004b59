// A host document as a row of the list of one host's documents: the fifteen
// host-document columns, with the kind's company (公司名称) and amount (金额)
// in columns 6 and 7 and its caption as the type (column 9).
#pragma once

#include "core/Currency.h"
#include "product/TavVoucher.h"

template <class TKind>
class TSrchHostVoucherRow : public TKind {
public:
    int GetColumnCount() override { return TTavHostVoucher::GetHostColumnCount(); }
    QString GetColumnCaption(int index) override { return TTavHostVoucher::GetHostColumnCaption(index); }
    QVariant GetValue(int index) override
    {
        switch (index) {
        case 6: return this->SearchCompany();
        case 7: return QVariant::fromValue(this->SearchAmount());
        case 9: return this->GetTypeName();
        default: return this->GetHostColumnValue(index);
        }
    }
    int GetColumnKind(int index) override { return TTavHostVoucher::GetHostColumnKind(index); }
    unsigned GetColumnFlags(int index) override { return TTavHostVoucher::GetHostColumnAttr(index); }
};
