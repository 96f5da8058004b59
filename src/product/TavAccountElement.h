// A user of the account book (a row of Audit) as the product sees it: rights
// checks by right GUID and operation, the sale-place range and its SQL
// condition, password change and the password-safety check.
#pragma once

#include <QDateTime>
#include <optional>

#include "core/AccountBookElement.h"
#include "core/AggregateParentUniqueElement.h"
#include "core/AuthorityElement.h"
#include "data/DataConn.h"

class ITavAccountElement : public virtual IAccountElement {
public:
    // 0 changed, 1 the old password was wrong, E_FAIL failed.
    virtual HResult ChangePassword(const QString& oldPassword, const QString& newPassword) = 0;
    // Sets a new password without the old one (the administrator's reset).
    virtual HResult ResetPassword(const QString& newPassword) = 0;
    // True with a warning when the password is empty or older than 90 days.
    virtual bool CheckPasswordSafe(QString& warning) = 0;
    // "(1=1)" for every sale place; else one "(column in (list))" per column, joined by " Or ".
    virtual QString GetSalePlaceCondition(const QStringList& columns) = 0;
    virtual bool InSalePlaceRange(const QUuid& salePlace) = 0;
    virtual bool IsAllSalePlace() = 0;
    virtual QString GetSalePlaceRangeText() = 0;
};

class TTavAccountElement : public TAggregateParentUniqueElement, public virtual ITavAccountElement, public virtual IElement {
public:
    // The built-in administrator.
    static const QUuid AdministratorIID;
    // ARangeSet flag: the user works only at the listed sale places.
    static constexpr quint32 SalePlaceRangeFlag = 8;
    // The columns read for a user.
    static QString FieldList();

    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    // Binds the user to a book; the right items are refilled from its catalogue.
    void SetAccountBook(const Ref<IInterface>& book);
    // Reads the user's row; 0 read, 1 no such row, E_FAIL failed.
    HResult Load();

    // IElement
    QString GetCaption() override { return GetDisplayName(); }
    QString GetTypeName() override { return QStringLiteral("帐户"); }

    // IAccountElement
    Ref<IInterface> GetAccountBook() override { return book_; }
    QString GetUserName() override { return userName_; }
    QString GetNikeName() override { return nikeName_; }
    QString GetComments() override { return userName_; }
    QUuid GetLinkManIID() override { return linkManIID_; }
    QString GetDisplayName() override { return nikeName_.isEmpty() ? userName_ : nikeName_; }
    int GetStatus() override { return status_; }
    Ref<IInterfaceList> GetAuthorityList() override;
    bool HasRight(const QUuid& right) override;
    bool CheckRight(const QUuid& right, int operation) override;
    bool HasAnyRight(const QUuid& right) override;

    // ITavAccountElement
    HResult ChangePassword(const QString& oldPassword, const QString& newPassword) override;
    HResult ResetPassword(const QString& newPassword) override;
    bool CheckPasswordSafe(QString& warning) override;
    QString GetSalePlaceCondition(const QStringList& columns) override;
    bool InSalePlaceRange(const QUuid& salePlace) override;
    bool IsAllSalePlace() override { return (rangeSet_ & SalePlaceRangeFlag) == 0; }
    QString GetSalePlaceRangeText() override;

    QString GetMD5PassWrd() const { return md5_; }
    QString GetAuthorityXML() const { return authorityXml_; }
    void SetRange(quint32 rangeSet, const QString& rangeXml);
    // The sale places listed in the range text, in document order; malformed entries are skipped.
    QList<QUuid> RangeSalePlaces() const;

private:
    Ref<ISqlDataConn> Conn();
    void ApplyRights();
    Ref<IAuthorityELement> FindRight(const QUuid& right);

    Ref<IInterface> book_;
    Ref<IInterfaceList> rights_;
    QString userName_, nikeName_, comments_, md5_, authorityXml_, rangeXml_;
    QUuid linkManIID_;
    int status_ = 0;
    quint32 rangeSet_ = 0;
    QDateTime establishTime_, modifiedTime_;
    std::optional<QString> rangeList_;
};
