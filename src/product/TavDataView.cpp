#include "product/TavDataView.h"

#include "product/RegisterKindTables.h"

using namespace FieldValue;

namespace TTavDataView {


void Model::SetValue(int index, const QVariant& v)
{
    RegisterKindTables::Model().SetOwnField(*this, index, v);
}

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

void Account::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 1: Status = ToInt(v); break;
    case 2: Comments = ToText(v); break;
    case 3: EstablishTime = ToDateTime(v); break;
    case 4: ModifiedTime = ToDateTime(v); break;
    case 5: UserName = ToText(v); break;
    case 6: NikeName = ToText(v); break;
    case 7: LinkMan_IID = ToGuid(v); break;
    case 8: MD5PassWrd = ToText(v); break;
    case 9: AuthorityXML = ToText(v); break;
    case 10: ARangeSet = ToInt64(v); break;
    case 11: ARangeXML = ToText(v); break;
    default: break;
    }
}

void LoginLog::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 1: EstablishTime = ToDateTime(v); break;
    case 2: LastOnlineTime = ToDateTime(v); break;
    case 3: UserIID = ToGuid(v); break;
    case 4: UserName = ToText(v); break;
    case 5: Action = ToText(v); break;
    case 6: Computer_IID = ToGuid(v); break;
    case 7: ComputerCode = ToText(v); break;
    case 8: Client = ToText(v); break;
    case 9: Online = ToBool(v); break;
    default: break;
    }
}

}  // namespace TTavDataView
