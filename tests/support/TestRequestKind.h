// A request kind of the tests' own on the test document kind's table, and
// an account book whose users have link men: the link men of the book (with
// their organisations), the link-man register the flow dialogs pick from,
// and the users' accounts read from Audit with their LinkMan_IID.
#pragma once

#include <functional>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "data/LinkManInterfaces.h"
#include "data/RaveltoRequest.h"
#include "support/TestDocumentKind.h"

class TTestOrgan : public TInterfacedObject, public virtual IOrganElement {
public:
    explicit TTestOrgan(QString name) : name_(std::move(name)) {}
    QString GetLinkHtml() override { return name_.toHtmlEscaped(); }
    QString GetOrganName() override { return name_; }
    QString GetPhone() override { return QString(); }
    int GetOrganType() override { return 106; }

private:
    QString name_;
};

class TTestLinkMan : public TInterfacedObject,
                     public virtual IUniqueObject,
                     public virtual IElement,
                     public virtual ILinkManElement {
public:
    TTestLinkMan(const QUuid& iid, QString name, const QString& organ = QString())
        : iid_(iid), name_(std::move(name)), organ_(organ.isEmpty() ? nullptr : std::make_shared<TTestOrgan>(organ))
    {
    }
    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return name_; }
    QString GetLinkHtml() override { return name_.toHtmlEscaped(); }
    Ref<IOrganElement> GetOrgan() override { return organ_; }
    QString GetLinkName() override { return name_; }
    QString GetPhone() override { return {}; }
    QString GetMobile() override { return {}; }
    QString GetQQ() override { return {}; }
    QString GetEmail() override { return {}; }
    QString GetCatalogKey() override { return {}; }
    HResult SetFrequency(int) override { return E_NOTIMPL; }

private:
    QUuid iid_;
    QString name_;
    Ref<IOrganElement> organ_;
};

// The link-man register as the pickers see it.
class TTestLinkManList : public TInterfacedObject, public virtual ICollection {
public:
    Ref<IInterfaceList> items = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> GetItems() override { return items; }
};

class TTestReqUser : public TTestDocUser {
public:
    QUuid linkMan;
    QUuid GetLinkManIID() override { return linkMan; }
};

class TTestReqBook : public TTestDocBook {
public:
    Ref<TTestLinkManList> linkMen;

    Ref<IInterface> GetLinkMan(const QUuid& id) override
    {
        for (int i = 0; linkMen && i < linkMen->items->Count(); ++i)
            if (auto man = query<IUniqueObject>(linkMen->items->Get(i)); man && man->GetIID() == id)
                return linkMen->items->Get(i);
        return nullptr;
    }
    HResult GetSyntax(const QString& path, Ref<IInterface>& out) override
    {
        if (path == GUIDToString(LinkManRegisterIID)) {
            out = linkMen;
            return S_OK;
        }
        return TTestDocBook::GetSyntax(path, out);
    }
    // Requests of the test kind are read from the book as another page would.
    Ref<IInterface> GetVoucher(const QUuid& kind, const QUuid& iid) override;

protected:
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override
    {
        auto user = std::make_shared<TTestReqUser>();
        user->iid = userIID;
        user->rights = userRights;
        auto conn = GetDataConn();
        const QString where = QStringLiteral(" From Audit where IID=") + conn->GuidToSql(userIID);
        user->name = conn->QueryValue(QStringLiteral("select UserName") + where).toString();
        const QVariant man = conn->QueryValue(QStringLiteral("select LinkMan_IID") + where);
        user->linkMan = man.isNull() ? QUuid() : QUuid(man.toString());
        return user;
    }
};

// A request of the test kind: it records its LReqLog row when it is stored.
class TTestRequest : public TTestDocOf<TRaveltoRequest> {
public:
    bool executed = false;
    QString reasons;
    // Runs after the design dialog was confirmed, before the flow is stored
    // (what another program does in between).
    std::function<void()> designed;
    bool IsExecuted() override { return executed; }
    bool DesignFlow(TFlowDesign& design) override
    {
        const bool confirmed = TRaveltoRequest::DesignFlow(design);
        if (confirmed && designed)
            designed();
        return confirmed;
    }
    QString GetReasonList() override { return reasons; }
    QString GetInsertSql() override { return JoinSql({TTestDocOf::GetInsertSql(), WriteReqLog()}); }
};

inline Ref<IInterface> TTestReqBook::GetVoucher(const QUuid& kind, const QUuid& iid)
{
    if (kind != kTestDocKind)
        return TTestDocBook::GetVoucher(kind, iid);
    auto request = std::make_shared<TTestRequest>();
    request->SetAccountBook(SelfRef());
    request->SetIID(iid);
    auto sync = query<ISynchronizationAble>(request);
    return sync && sync->Synchronize(0, nullptr) == S_OK ? request : nullptr;
}
