// The product's program object: its constants and the making of its account
// book on an opened data base.
#pragma once

#include "data/SrvProgram.h"

class TTav11Program : public TSrvProgram {
public:
    static const QUuid ProgramIID;
    static const QUuid AccountBookTypeIID;
    static QString VersionText() { return QStringLiteral("11.33"); }
    static QString Title() { return QStringLiteral("天达利经销商管理系统"); }
    // The data base of a "SRV:" locator that names none, and the SQL login
    // with which the program reaches every SQL Server book.
    static QString DefaultDbName() { return QStringLiteral("tav11Data"); }
    static QString SqlLoginName() { return QStringLiteral("tavop"); }
    static QString SqlLoginPassword() { return QStringLiteral("qzkrmvtdwhnpb"); }

protected:
    void InitConstants(TProgConst& constants) override;
    Ref<IInterface> InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>& info) override;
    // Asks the maker's web service (the service host of the settings).
    bool ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address) override;
};
