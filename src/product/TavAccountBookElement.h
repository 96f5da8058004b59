// The product's account book: the user check against Audit, the login-log
// rows, the 50 rights, the module tree, the 15 register tables, the version
// check and the sale-place conditions of the document kinds.
#pragma once

#include "core/AuthoritySet.h"
#include "data/RvAccountBookElement.h"

class ITavAccountBookElement : public virtual IRvAccountBookElement {
public:
    // Whether the book's version row names the data-base version of this program.
    virtual bool IsDataBaseVersionCurrent() = 0;
    // The link man (ILinkManElement) and the sale place (ISalePlaceElement)
    // of an identity, as their registers offer them; null when none.
    virtual Ref<IInterface> GetLinkMan(const QUuid& id) = 0;
    virtual Ref<IInterface> GetSalePlace(const QUuid& id) = 0;
};

class TTavAccountBookElement : public TRvAccountBookElement,
                               public virtual ITavAccountBookElement,
                               public virtual IAuthorityBook {
public:
    // The data-base version this program works with.
    static const QUuid DataBaseVersionIID;

    // ISimpleAccountBookElement
    bool CheckBookVersion() override { return IsDataBaseVersionCurrent(); }
    // IOrvikAccountBookElement
    HResult GetAuthorityElements(Ref<IInterfaceList>& rights) override;
    Ref<IElement> CreateMyCompany() override;
    // IRvAccountBookElement
    bool GetSalePlaceCondition(const QUuid& kind, QString& condition) override;
    bool GetSalePlaceRangeText(const QUuid& kind, QString& text) override;
    // ITavAccountBookElement
    bool IsDataBaseVersionCurrent() override;
    Ref<IInterface> GetLinkMan(const QUuid& id) override;
    Ref<IInterface> GetSalePlace(const QUuid& id) override;
    // IAuthorityBook
    Ref<IInterfaceList> GetAuthorityItems() override;
    Ref<IInterfaceList> GetAuthoritySets() override;

    QUuid CheckUser(const QString& userName, const QString& password) override;
    void UnLoad() override;

    // Watches a list of this book (an ISqlReadAbleCollection) from now to the
    // logout: rows that another program adds are announced. 0 watched, 1 not
    // (nobody logged in, or no such list).
    HResult AdviseListWatch(const Ref<IInterface>& list);

    // The sale-place columns of a document kind; empty for kinds not limited by sale place.
    static QStringList SalePlaceColumns(const QUuid& kind);
    // The 15 register tables.
    static QList<TBTable> RegisterTables();
    // The 16 bytes of a GUID as the server stores a uniqueidentifier (the
    // first three groups low byte first).
    static QByteArray ServerGuidBytes(const QUuid& id);

protected:
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override;
    HResult WriteLoginLog(const Ref<IAccountElement>& account) override;
    // The logout row and the end of the login row, as one batch.
    HResult WriteLogoutLog() override;
    HResult FillBTables(QList<TBTable>& tables) override;
    HResult BuildModuleTree(const Ref<IAccountElement>& account, ISyntaxManage& manager) override;

private:
    // The element a register offers under "<register>.items[<IID>]"; null when none.
    Ref<IInterface> RegisterElement(const QUuid& kind, const QUuid& id);

    Ref<IInterfaceList> authoritySets_;
};
