// The boxes the invoice forms share, received and issued alike: the other
// side's six particulars ("客户名称", "纳税人识别号", "地址", "电话", "开户行",
// "账号"), the price without tax, the tax and their total (read only, in
// units of ten thousand like the two it adds up), and the invoice type; how
// they are read from an invoice's party and written back.
#pragma once

#include <functional>

#include "product/TavDataViewMoney.h"

class QButtonGroup;
class QGridLayout;
class QLineEdit;
class QWidget;
class TMoneyEdit;

class TInvoicePartyBoxes {
public:
    // 0 name, 1 taxpayer number, 2 address, 3 telephone, 4 bank, 5 account.
    QLineEdit* Party[6] = {};
    TMoneyEdit* Price = nullptr;
    TMoneyEdit* Tax = nullptr;
    TMoneyEdit* Total = nullptr;
    // Built by the form, read and written here.
    QButtonGroup* Type = nullptr;

    // The six boxes with their labels, two a row from `row` on.
    void BuildParty(QWidget* form, QGridLayout* grid, int row);
    // "不含税价" and "税金" at `row`, "价税合计" (the box named `totalName`) below.
    void BuildAmounts(QWidget* form, QGridLayout* grid, int row, const QString& totalName);
    // The six particulars into their boxes.
    void ShowParty(const TTavDataView::InvoiceParty& r);
    // The price, tax and type into the boxes; the total follows.
    void Read(const TTavDataView::InvoiceParty& r);
    // The particulars (trimmed), price, tax and type back into the party.
    void Write(TTavDataView::InvoiceParty& r) const;
    void UpdateTotal();
};
