// The product's catalogue of rights: 50 rights in a fixed order (the order of
// the rights grid and of every user's stored rights text), each with its GUID,
// caption, group and named operations.
#pragma once

#include "core/AuthorityElement.h"
#include "core/CoreInterfaces.h"
#include "product/TavVoucherKinds.h"

// Families of rights.
enum class TAuthorityFamily {
    Direct,    // operations of its own
    Document,  // "查阅,新建,编辑,作废,复核,反核"
    BasicData, // "查阅,新建,编辑(禁启用),删除,查看禁用,批量导入"; always offered as a module
};

// One right of the catalogue.
class TTavAuthorityElement : public TAuthorityElement {
public:
    TTavAuthorityElement(const QString& className, const QUuid& iid, const QString& caption, const QString& group,
                         TAuthorityFamily family, const QStringList& operations = {});
    bool HasRights() override;
    TAuthorityFamily Family() const { return family_; }
    // The class name of the right ("TCustAuthorityElement").
    QString ClassName() const { return className_; }

    static QStringList DocumentOperations();
    static QStringList BasicDataOperations();

private:
    QString className_;
    TAuthorityFamily family_;
};

namespace TavRights {
inline const QUuid ToDo1{QStringLiteral("{F75C161B-CCE5-4F5B-BC5F-02F8609C0414}")};
inline const QUuid ToDo2{QStringLiteral("{AD2FBE3E-8BF7-4055-9B9A-92FD814450EE}")};
inline const QUuid ToCheck{QStringLiteral("{989A4C5D-40BA-4A15-B007-10E3968183CE}")};
inline const QUuid HostToCustRequestFlow{QStringLiteral("{DFA00916-E728-48F3-B4A9-B5EFC0558373}")};
inline const QUuid& HostToCust = TavKinds::HostToCust;
inline const QUuid& HostCustAgreement = TavKinds::HostCustAgreement;
inline const QUuid LoginLog{QStringLiteral("{F1514A57-A4A9-4F90-949F-5D050C4092D8}")};
inline const QUuid Accounts{QStringLiteral("{FD00657F-ADA2-4C4F-B0F2-7E5BC749AB35}")};
inline const QUuid& HostMoveStorage = TavKinds::HostMoveStorage;
} // namespace TavRights

// The 50 rights, new and with mask 0, in catalogue order.
Ref<IInterfaceList> NewTavAuthorityList();
// The rights text that grants every operation of every right.
QString FullTavAuthorityXml();
