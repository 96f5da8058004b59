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
#include "product/TavVoucherKinds.h"

// The type GUIDs of the managers (and rights) the navigator names; a document
// kind's is its type GUID.
namespace NavigatorKinds {
inline const QUuid ReqCentre{QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}")};
inline const QUuid& HostToCustRequests = TavKinds::HostToCustRequest;
inline const QUuid& FeesRequests = TavKinds::FeesRequest;
inline const QUuid& CommRequests = TavKinds::CommRequest;
inline const QUuid& HostInStorage = TavKinds::HostInStorage;
inline const QUuid& HostMoveStorage = TavKinds::HostMoveStorage;
inline const QUuid& HostToCust = TavKinds::HostToCust;
inline const QUuid& CRMRelationship = TavKinds::CRMRelationship;
inline const QUuid& CRMIntention = TavKinds::CRMIntention;
inline const QUuid& CRMDebt = TavKinds::CRMDebt;
inline const QUuid& CRMHostCheck = TavKinds::CRMHostCheck;
inline const QUuid& PreReceived = TavKinds::PreReceived;
inline const QUuid& HostCustAgreement = TavKinds::HostCustAgreement;
inline const QUuid& HostChargeAgreement = TavKinds::HostChargeAgreement;
inline const QUuid HostChargeAgreementWithChild{QStringLiteral("{C842905F-0DCA-4901-B4D4-DF4AC32062A6}")};
inline const QUuid& HostReceiveMoney = TavKinds::HostReceiveMoney;
inline const QUuid& HostInVocieOut = TavKinds::HostInVocieOut;
inline const QUuid& HostLoanStepLog = TavKinds::HostLoanStepLog;
inline const QUuid& HostMortgageAgreement = TavKinds::HostMortgageAgreement;
inline const QUuid& HostMortgageReceiveMoney = TavKinds::HostMortgageReceiveMoney;
inline const QUuid& HostLeasingReceived = TavKinds::HostLeasingReceived;
inline const QUuid& HostProviderAgreement = TavKinds::HostProviderAgreement;
inline const QUuid& HostFactorExtPrice = TavKinds::HostFactorExtPrice;
inline const QUuid& Prepaid = TavKinds::Prepaid;
inline const QUuid& HostPayMoney = TavKinds::HostPayMoney;
inline const QUuid& HostInVocieReceived = TavKinds::HostInVocieReceived;
inline const QUuid& FreightInVocieReceived = TavKinds::FreightInVocieReceived;
inline const QUuid& HostJournalAccount = TavKinds::HostJournalAccount;
inline const QUuid& CommJournalAccount = TavKinds::CommJournalAccount;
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

// Every manager GUID the navigator may show: the ones above and every
// document kind's that its row places in a module folder.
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
