/*
 * Creates the contact boxes page by page and later fills them from a customer. BuildPage stores
 * the widgets in arrays indexed by page and ShowCustomer writes through the same pointers, so the
 * page a customer falls on must be built first. TakePlan is static and works only on the widgets
 * handed to it.
 */
#include "hosts/CustContactBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/LinkManInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"

void TCustContactBoxes::BuildPage(int page, QWidget* sheet, const TNewBox& newBox)
{
    auto* grid = new QGridLayout(sheet);
    // The running row lets both pages share the code below: the three common boxes land in rows 0
    // to 2 on page 0, and in rows 1 to 3 on page 1.
    int row = 0;
    if (page == 1) {
        Linkman = newBox(sheet, "Linkman");
        grid->addWidget(new QLabel(QStringLiteral("负责人"), sheet), row, 0);
        grid->addWidget(Linkman, row++, 1);
    }
    IDCard[page] = newBox(sheet, "IDCard");
    Address[page] = newBox(sheet, "Address");
    Phone[page] = newBox(sheet, "Phone");
    grid->addWidget(new QLabel(QStringLiteral("身份证号"), sheet), row, 0);
    grid->addWidget(IDCard[page], row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("地址"), sheet), row, 0);
    grid->addWidget(Address[page], row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("电话"), sheet), row, 0);
    grid->addWidget(Phone[page], row, 1);
}

int TCustContactBoxes::ShowCustomer(ICustElement& cust)
{
    // A type other than 0, say 2, gives page 1, which keeps the index inside the two-element
    // arrays.
    const int page = cust.GetCustType() == 0 ? 0 : 1;
    IDCard[page]->setText(cust.GetIDCard());
    Phone[page]->setText(cust.GetPhone());
    Address[page]->setText(cust.GetAddress());
    if (page == 1)
        Linkman->setText(cust.GetSpokesmanName());
    return page;
}

void TCustContactBoxes::TakePlan(ICustElement& cust, const std::function<void(ICRMRelationshipElement&)>& takePlace,
                                 QComboBox* employee, QComboBox* trade)
{
    Ref<IInterface> plan;
    cust.GetCRMRelationship(plan);
    auto relationship = query<ICRMRelationshipElement>(plan);
    if (!relationship)
        return;
    takePlace(*relationship);
    if (auto rep = query<ILinkManElement>(relationship->GetBusinessRep()))
        employee->setCurrentText(rep->GetLinkName());
    // findText gives -1 for a trade that is not listed, and the current choice then stays.
    if (const int found = trade->findText(relationship->GetWhatTrade()); found >= 0)
        trade->setCurrentIndex(found);
}
