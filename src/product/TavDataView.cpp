#include "product/TavDataView.h"

using namespace FieldValue;

namespace TTavDataView {


void Model::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: ModelName = ToText(v); break;
    case 1: Factory_Name = ToText(v); break;
    case 2: ProductName = ToText(v); break;
    case 3: EngineModelList = ToText(v); break;
    case 4: DisposeList = ToText(v); break;
    case 5: StandPrice = ToCurrency(v); break;
    case 6: Provider_IID = ToGuid(v); break;
    default: break;
    }
}

void Heading::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SerialCode = ToText(v); break;
    case 1: HeadingName = ToText(v); break;
    case 2: Direction = ToBool(v); break;
    default: break;
    }
}

void HostCharge::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SN = ToText(v); break;
    case 1: ChargeName = ToText(v); break;
    case 2: Formula = ToText(v); break;
    case 3: Amount = ToCurrency(v); break;
    case 4: ReceiveCompany = ToText(v); break;
    default: break;
    }
}

void WorkProcess::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SN = ToText(v); break;
    case 1: WorkProcessName = ToText(v); break;
    case 2: NextAvableProcessTxt = ToText(v); break;
    case 3: NextAvableProcessXML = ToText(v); break;
    default: break;
    }
}

void Cust::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SerialCode = ToText(v); break;
    case 1: Cust_Type = ToInt(v); break;
    case 2: CustomerName = ToText(v); break;
    case 3: Spokesman_Name = ToText(v); break;
    case 4: Address = ToText(v); break;
    case 5: Phone = ToText(v); break;
    case 6: ZIP = ToText(v); break;
    case 7: Fax = ToText(v); break;
    case 8: Email = ToText(v); break;
    case 9: IDCard = ToText(v); break;
    case 10: HomePage = ToText(v); break;
    default: break;
    }
}

void Provider::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SerialCode = ToText(v); break;
    case 1: ProviderName = ToText(v); break;
    case 2: Spokesman_Name = ToText(v); break;
    case 3: Address = ToText(v); break;
    case 4: Phone = ToText(v); break;
    case 5: ZIP = ToText(v); break;
    case 6: Fax = ToText(v); break;
    case 7: Email = ToText(v); break;
    case 8: TaxCode = ToText(v); break;
    case 9: Bankofdeposit = ToText(v); break;
    case 10: Acount = ToText(v); break;
    case 11: FactorIIDInProvider = ToGuid(v); break;
    case 12: AccountServerURL = ToText(v); break;
    default: break;
    }
}

void Bank::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: ShortName = ToText(v); break;
    case 1: FullName = ToText(v); break;
    case 2: Address = ToText(v); break;
    case 3: Phone = ToText(v); break;
    case 4: Spokesman_Name = ToText(v); break;
    case 5: Fax = ToText(v); break;
    case 6: Financing_Channe = ToText(v); break;
    default: break;
    }
}

void SalePlace::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SerialCode = ToText(v); break;
    case 1: SalePlaceName = ToText(v); break;
    case 2: Spokesman_Name = ToText(v); break;
    case 3: Address = ToText(v); break;
    case 4: Phone = ToText(v); break;
    case 5: ZIP = ToText(v); break;
    case 6: Fax = ToText(v); break;
    case 7: Email = ToText(v); break;
    case 8: Employees = ToText(v); break;
    default: break;
    }
}

void linkMan::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SN = ToText(v); break;
    case 1: LinkName = ToText(v); break;
    case 2: Mobile = ToText(v); break;
    case 3: Phone = ToText(v); break;
    case 4: QQ = ToText(v); break;
    case 5: Email = ToText(v); break;
    case 6: Address = ToText(v); break;
    case 7: ZIP = ToText(v); break;
    case 8: IDCard = ToText(v); break;
    case 9: CatalogKey = ToText(v); break;
    case 10: Organ_IID = ToGuid(v); break;
    case 11: OrganType = ToInt(v); break;
    case 12: ImgURL = ToText(v); break;
    default: break;
    }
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
