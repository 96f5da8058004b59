// The own company of the account book: one record kept as tag XML in the
// settings row {44C7E98F-...} of DbValue (whose StrValue is the company name).
#pragma once

#include <QStringList>

#include "core/AccountBookElement.h"
#include "core/AccountBookSyntax.h"
#include "core/Currency.h"
#include "core/TextRoutines.h"
#include "core/UniqueElement.h"
#include "data/DataConn.h"

class TMyCompanyElement : public TUniqueElement,
                          public virtual IMyCompanyElement,
                          public virtual IPublishedSettings,
                          public virtual IHrefElement {
public:
    static const QUuid CompanyIID;
    // Field indexes.
    enum Field { CompanyName, SpokesmanName, Address, Phone, MailCode, Fax, Email, Employees, InitialMoney, TaxCode,
                 BankOfDeposit, Account, FieldCount };

    TMyCompanyElement();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TUniqueElement::GetIID(); }

    // IElement
    QString GetCaption() override { return GetField(CompanyName); }
    QString GetHint() override { return QStringLiteral("关于本公司"); }
    QString GetTypeName() override { return QStringLiteral("本公司信息"); }
    // IHrefElement
    QString GetHref() override;

    // IMyCompanyElement
    QString GetCompanyName() override { return GetField(CompanyName); }
    QString GetAddress() override { return GetField(Address); }
    QString GetPhone() override { return GetField(Phone); }
    // The slogan, or the maker line of the program when there is none.
    QString GetHeaderText2() override;
    QString GetSpokesmanName() { return GetField(SpokesmanName); }
    QString GetFax() { return GetField(Fax); }
    QString GetTaxCode() { return GetField(TaxCode); }
    QString GetBankOfDeposit() { return GetField(BankOfDeposit); }
    QString GetAccount() { return GetField(Account); }
    Currency GetInitialMoney() const { return money_; }
    void SetInitialMoney(Currency value) { money_ = value; }

    // Field texts by index; index 8 is the initial capital as text ('.' always).
    QString GetField(int index) const;
    void SetField(int index, const QString& value);

    // IPublishedSettings: the "__" properties, in ascending order of their names.
    QStringList GetSettingNames() override;
    QString GetSettingText(const QString& name) override;
    void SetSettingText(const QString& name, const QString& value) override;

    // The stored text of the record.
    QString ToXml();
    // Writes the record; the settings row is made when the book lacks it.
    HResult Save();
    void UnLoad() override;
    // The company card: the template "MyCompany.htm" of the resources, or a built-in card.
    QString GetHtml();

    static QString PropertyName(int index);
    // Money text with '.' or the locale's ',' as decimal separator; 0 when it is no number.
    static Currency ParseMoney(const QString& text);

protected:
    HResult DoLoad() override;

private:
    Ref<ISqlDataConn> Conn();
    TAccountBookSyntax* Syntax();

    QString fields_[FieldCount];
    Currency money_;
    std::unique_ptr<TAccountBookSyntax> syntax_;
};
