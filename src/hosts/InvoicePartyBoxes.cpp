/*
 * Puts an invoice's party and amount boxes on a form and moves their contents to and from the
 * party record. Both build methods must have run, and the form must have set Type, before a record
 * is read or written, since the pointers are used unchecked. Filling is split between ShowParty
 * and Read, while Write takes everything back at once except the total, which is derived from the
 * other two amounts.
 */
#include "hosts/InvoicePartyBoxes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "grid/MoneyEdit.h"
#include "hosts/ProviderFormBoxes.h"

namespace {
// The index ties a caption to its object name, to Party[i] and to the field lists in ShowParty and
// Write; a change of order has to be made in all of them.
const char* const kInvoicePartyCaptions[] = {"客户名称", "纳税人识别号", "地址", "电话", "开户行", "账号"};
const char* const kInvoicePartyNames[] = {"ECust_Name",  "ECust_taxCode",       "ECust_Address",
                                          "ECust_Phone", "ECust_Bankofdeposit", "ECust_Acount"};
} // namespace

void TInvoicePartyBoxes::BuildParty(QWidget* form, QGridLayout* grid, int row)
{
    for (int i = 0; i < 6; ++i) {
        Party[i] = new QLineEdit(form);
        Party[i]->setObjectName(QLatin1String(kInvoicePartyNames[i]));
        Party[i]->setMaxLength(200);
        // Two label and box pairs share a row: i = 3 lands on row + 1, with its label in column 2
        // and its box in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(kInvoicePartyCaptions[i]), form), row + i / 2, (i % 2) * 2);
        grid->addWidget(Party[i], row + i / 2, (i % 2) * 2 + 1);
    }
}

void TInvoicePartyBoxes::BuildAmounts(QWidget* form, QGridLayout* grid, int row, const QString& totalName)
{
    Price = NewTenThousandBox(form, QStringLiteral("EPurePrice"));
    Tax = NewTenThousandBox(form, QStringLiteral("ETax"));
    Total = NewTenThousandBox(form, totalName);
    Total->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("不含税价"), form), row, 0);
    grid->addWidget(Price, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("税金"), form), row, 2);
    grid->addWidget(Tax, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("价税合计"), form), row + 1, 0);
    grid->addWidget(Total, row + 1, 1);
    // The form is the context, so the connections end with it; this object must outlive any change
    // of the two boxes.
    QObject::connect(Price, &QLineEdit::textChanged, form, [this] { UpdateTotal(); });
    QObject::connect(Tax, &QLineEdit::textChanged, form, [this] { UpdateTotal(); });
}

void TInvoicePartyBoxes::UpdateTotal()
{
    Total->SetValue(Price->Value() + Tax->Value());
}

void TInvoicePartyBoxes::ShowParty(const TTavDataView::InvoiceParty& r)
{
    const QString texts[] = {r.Cust_Name, r.Cust_taxCode, r.Cust_Address, r.Cust_Phone, r.Cust_Bankofdeposit, r.Cust_Acount};
    for (int i = 0; i < 6; ++i)
        Party[i]->setText(texts[i]);
}

void TInvoicePartyBoxes::Read(const TTavDataView::InvoiceParty& r)
{
    Price->SetValue(r.PurePrice);
    Tax->SetValue(r.Tax);
    // textChanged stays silent when a text does not change, so the total is set here in any case.
    UpdateTotal();
    // A draft read again keeps its type.
    if (auto* item = Type->button(r.InvoiceType))
        item->setChecked(true);
}

void TInvoicePartyBoxes::Write(TTavDataView::InvoiceParty& r) const
{
    r.PurePrice = Price->Value().Rounded(4);
    r.Tax = Tax->Value().Rounded(4);
    QString* texts[] = {&r.Cust_Name, &r.Cust_taxCode, &r.Cust_Address, &r.Cust_Phone, &r.Cust_Bankofdeposit, &r.Cust_Acount};
    for (int i = 0; i < 6; ++i)
        *texts[i] = Party[i]->text().trimmed();
    // checkedId is -1 while no button is checked; type 0 is stored then.
    r.InvoiceType = Type->checkedId() >= 0 ? Type->checkedId() : 0;
}
