// The nodes of the navigator tree ("我的办公室" and its module folders): folders
// held in memory that compute their children when they load, from the
// managers the product account book registered, some only when the
// logged-in user holds a right for them. Managers are found by their type
// GUID through the book's path syntax; one the book did not register is
// left out, and a folder that ends up empty is not shown.
#pragma once

#include <QList>
#include <QUuid>

#include "core/AccountBookElement.h"
#include "data/DBSimpleFolder.h"

// The type GUIDs of the managers (and rights) the navigator names.
namespace NavigatorKinds {
inline const QUuid ReqCentre{QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}")};
inline const QUuid HostToCustRequests{QStringLiteral("{9D6E391D-7785-49EA-B502-D7F3B16FFE80}")};
inline const QUuid FeesRequests{QStringLiteral("{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}")};
inline const QUuid CommRequests{QStringLiteral("{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}")};
inline const QUuid HostInStorage{QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")};
inline const QUuid HostMoveStorage{QStringLiteral("{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}")};
inline const QUuid HostToCust{QStringLiteral("{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}")};
inline const QUuid CRMRelationship{QStringLiteral("{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}")};
inline const QUuid CRMIntention{QStringLiteral("{A15A83C9-3931-47A6-80BF-8DB72998BF38}")};
inline const QUuid CRMDebt{QStringLiteral("{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}")};
inline const QUuid CRMHostCheck{QStringLiteral("{E1B6D30D-10EA-4B3D-8A53-2151A6614144}")};
inline const QUuid PreReceived{QStringLiteral("{1F492B35-9FF2-47C0-81F2-55099CC360A1}")};
inline const QUuid HostCustAgreement{QStringLiteral("{871492D4-C25F-4384-9D0B-0E730D556BE5}")};
inline const QUuid HostChargeAgreement{QStringLiteral("{C65759BA-BA13-43AD-8369-622A4402BCE7}")};
inline const QUuid HostChargeAgreementWithChild{QStringLiteral("{C842905F-0DCA-4901-B4D4-DF4AC32062A6}")};
inline const QUuid HostReceiveMoney{QStringLiteral("{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}")};
inline const QUuid HostInVocieOut{QStringLiteral("{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}")};
inline const QUuid HostLoanStepLog{QStringLiteral("{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}")};
inline const QUuid HostMortgageAgreement{QStringLiteral("{042D169E-58E6-45B5-8F45-BCCFB7335BB1}")};
inline const QUuid HostMortgageReceiveMoney{QStringLiteral("{CA6CF96A-6527-4141-8F78-94C153E0D1BB}")};
inline const QUuid HostLeasingReceived{QStringLiteral("{E5D35836-A88F-4ADE-AA72-CE290928BA71}")};
inline const QUuid HostProviderAgreement{QStringLiteral("{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}")};
inline const QUuid HostFactorExtPrice{QStringLiteral("{656A19D9-C8F7-44D3-94A8-FE83106F60EE}")};
inline const QUuid Prepaid{QStringLiteral("{8A0D685C-836C-4BA8-8C19-F52ECB65053F}")};
inline const QUuid HostPayMoney{QStringLiteral("{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}")};
inline const QUuid HostInVocieReceived{QStringLiteral("{E2E575E8-E8FD-4368-8874-B2B983A46B1E}")};
inline const QUuid FreightInVocieReceived{QStringLiteral("{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}")};
inline const QUuid HostJournalAccount{QStringLiteral("{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}")};
inline const QUuid CommJournalAccount{QStringLiteral("{C95B2E89-5EA4-4991-9D31-9112DD31B182}")};
inline const QUuid HostStorage{QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}")};
inline const QUuid ReceivePayAble{QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}")};
inline const QUuid ReceiveAbleRight{QStringLiteral("{E557D67F-03A9-46A5-80D6-B3BE9E3C560A}")};
inline const QUuid PayAbleRight{QStringLiteral("{05D009FE-7787-471A-9CDB-994F295E52D4}")};
inline const QUuid BizChart{QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}")};
inline const QUuid Models{QStringLiteral("{9AA366A9-6B25-4FFB-8C14-29D28B19F8D1}")};
inline const QUuid AccountHeadings{QStringLiteral("{71BC63AD-E287-448D-B45B-74E0BDCD23B1}")};
inline const QUuid PriceHeadings{QStringLiteral("{DC840D7C-2078-42A3-90A4-42A9D575BAC8}")};
inline const QUuid HostCharges{QStringLiteral("{8E3AEBBD-D604-4505-B47B-190F343E28BB}")};
inline const QUuid CapitalAccounts{QStringLiteral("{5F174869-4891-48DE-BFF9-D505D6EC8EF7}")};
inline const QUuid WorkProcesses{QStringLiteral("{43F34AFC-A5CB-4624-94BC-11F06D9C4048}")};
inline const QUuid LinkMen{QStringLiteral("{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}")};
inline const QUuid OrganView{QStringLiteral("{EDD86C2E-9D63-4F77-B7E3-4B58BBF37D12}")};
inline const QUuid SalePlaces{QStringLiteral("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}")};
inline const QUuid Providers{QStringLiteral("{CDE41DB1-0CA4-4CA9-B812-6B77AE8A5DBB}")};
inline const QUuid Customers{QStringLiteral("{A875479A-A9A5-435D-AF5A-035B662ABFCF}")};
inline const QUuid Banks{QStringLiteral("{A5448F4C-8669-420D-BB7E-7FE219903EE2}")};
inline const QUuid ReferenceOrgans{QStringLiteral("{2F8BB5FD-F6C0-43A4-A019-054636278155}")};
inline const QUuid Accounts{QStringLiteral("{FD00657F-ADA2-4C4F-B0F2-7E5BC749AB35}")};
inline const QUuid LoginLog{QStringLiteral("{F1514A57-A4A9-4F90-949F-5D050C4092D8}")};

// Every manager GUID above that the navigator may show.
const QList<QUuid>& Managers();
}  // namespace NavigatorKinds

class TNavigatorTreeNode : public TDBSimpleFolder {
public:
    // `typeIID` picks the node's picture; a null one shows it as a folder.
    TNavigatorTreeNode(const QString& caption, const QString& hint, const QUuid& typeIID = QUuid());

    QString GetTitleText() override { return caption_; }
    QString GetHint() override { return hint_; }
    QUuid GetTypeIID() override;
    int GetState() override { return 0; }
    // The path of the node below the navigator root: the root's IID, then
    // ".FOLDERS[<IID>]" per level.
    QString GetHref() override;
    // The page: a titled table of the children, each a link that opens it.
    void GetViewData(QVariant& data) override;

    // Where the node hangs in the navigator (its parent's path).
    void SetParentHref(const QString& href) { parentHref_ = href; }

protected:
    HResult DoLoad() override;
    // Adds the node's children (the child list is empty when it is called).
    virtual void AddChildren() = 0;

    Ref<IAccountElement> Account();
    // The object the book registered under the type GUID; null when none.
    Ref<IInterface> LookUp(const QUuid& type);
    // Appends the manager when the book has one.
    bool AddManager(const QUuid& type);
    // Binds the folder to this node's book, loads it and appends it when it
    // then holds at least one child.
    bool AddFolder(const Ref<TNavigatorTreeNode>& folder);
    // The user's rights (false without a logged-in user).
    bool CheckView(const QUuid& right);
    bool HasAnyRight(const QUuid& right);

private:
    QString caption_;
    QString hint_;
    QUuid typeIID_;
    QString parentHref_;
};
