/*
 * Connects column positions to the fields of the product's data records. The basic-data records
 * pass each value to the matching register's table, which finds the field for the index, so the
 * column order is kept there and not here. Account has no such register in use here and carries
 * its own column table.
 */
#include "product/TavDataView.h"

#include "product/RegisterKindTables.h"

namespace TTavDataView {


void Model::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::Model().SetOwnField(*this, index, v);
}

// Account and price headings both inherit this method, so both are filled through the account
// heading table and their own columns must stay in the same order.
void Heading::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::AccountHeading().SetOwnField(*this, index, v);
}

void HostCharge::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::HostCharge().SetOwnField(*this, index, v);
}

void WorkProcess::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::WorkProcess().SetOwnField(*this, index, v);
}

void Cust::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::Cust().SetOwnField(*this, index, v);
}

void Provider::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::Provider().SetOwnField(*this, index, v);
}

void Bank::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::Bank().SetOwnField(*this, index, v);
}

void SalePlace::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::SalePlace().SetOwnField(*this, index, v);
}

void linkMan::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::LinkMan().SetOwnField(*this, index, v);
}

const TRowColumns<Account>& Account::Columns()
{
    // Built once, on first use. Skip lets IID occupy position 0, so Status is column 1 and
    // ARangeXML column 11. The order here must follow the query's columns; the order of the
    // struct's members differs and does not matter.
    static const TRowColumns<Account> columns = TRowColumns<Account>()
        .Skip("IID")
        ("Status", &Account::Status)
        ("Comments", &Account::Comments)
        ("EstablishTime", &Account::EstablishTime)
        ("ModifiedTime", &Account::ModifiedTime)
        ("UserName", &Account::UserName)
        ("NikeName", &Account::NikeName)
        ("LinkMan_IID", &Account::LinkMan_IID)
        ("MD5PassWrd", &Account::MD5PassWrd)
        ("AuthorityXML", &Account::AuthorityXML)
        ("ARangeSet", &Account::ARangeSet)
        ("ARangeXML", &Account::ARangeXML);
    return columns;
}

}  // namespace TTavDataView
