// Providers ("供货商"): the suppliers from whom the dealer buys hosts, kept in
// the table EProvider with their contact, bank and tax data. A provider is an
// organisation of type 102. Two columns have no field in the dialog and are
// written back as they were read: a further identity of the provider and the
// address of its account server. A provider that a host names cannot be
// deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TProviderElement : public TTavBaseElement, public virtual IProviderElement {
public:
    // The type GUID of a provider (its picture).
    static const QUuid ProviderTypeIID;
    // The maker's own server: a stored account-server address that names it
    // is answered with DefaultAccountServerURL.
    static const QString MakerServerAddress;
    static const QString DefaultAccountServerURL;
    // The width of every text field but the comments.
    static constexpr int TextWidth = 50;

    QUuid GetKindIID() override { return TavRegisters::Providers; }
    QString GetTableName() override { return QStringLiteral("EProvider"); }
    QUuid GetTypeIID() override { return ProviderTypeIID; }

    // The fields of the provider's own columns.
    TTavDataView::Provider& Fields() { return provider_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // IOrganElement
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetOrganName() override { return provider_.ProviderName; }
    QString GetPhone() override { return provider_.Phone; }
    int GetOrganType() override { return OrganTypeCode::Provider; }
    // IProviderElement
    QString GetProviderName() override { return provider_.ProviderName; }
    QString GetAddress() override { return provider_.Address; }
    QString GetFax() override { return provider_.Fax; }
    QString GetZIP() override { return provider_.ZIP; }
    QString GetSpokesmanName() override { return provider_.Spokesman_Name; }
    QString GetTaxCode() override { return provider_.TaxCode; }
    QString GetBankofdeposit() override { return provider_.Bankofdeposit; }
    QString GetAcount() override { return provider_.Acount; }
    QString GetAccountServerURL() override { return AccountServerURLOf(provider_.AccountServerURL); }
    QUuid GetFactorIIDInProvider() override { return provider_.FactorIIDInProvider; }
    // The server-address rule over a stored address.
    static QString AccountServerURLOf(const QString& stored);

    // The name; the hint is the name, CR LF, the phone; the search text the
    // name, CR LF, the number.
    QString GetCaptionText() override { return provider_.ProviderName; }
    QString GetHintText() override { return provider_.ProviderName + QStringLiteral("\r\n") + provider_.Phone; }
    QString GetSearchText() override { return provider_.ProviderName + QStringLiteral("\r\n") + provider_.SerialCode; }

    QList<TCutField> CutFields() override;
    void SetOwnField(int index, const QVariant& value) override { provider_.SetValue(index, value); }
    // The reset hook clears every field but the tax code.
    void Changed() override;

    // The register's statements (the data base keeps ModifiedTime).
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The count of the hosts bought from the provider.
    QString GetInUseSql();
    // Built-in rows and providers that hosts name are refused; a count that
    // cannot be read refuses too.
    bool CanDelete(QString& reason) override;

    // Name, representative, address, phone, e-mail, ZIP, tax code, bank,
    // account and three empty texts.
    QString GetCardName() override { return QStringLiteral("Provider.htm"); }
    QStringList GetCardValues() override;
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TProviderElement>>& ListColumns();

private:
    TTavDataView::Provider provider_;
};

// A provider as a list row.
class TAdvProviderElement : public TAdvRegisterElement<TProviderElement> {};
