// The own company of the account book: one record kept as tag XML in the
// settings row {44C7E98F-...} of DbValue (whose StrValue is the company
// name), shown as an HTML card and edited in the form TFmMyCompany.
#pragma once

#include <QStringList>
#include <optional>

#include "core/AccountBookElement.h"
#include "core/AccountBookSyntax.h"
#include "core/BaseElement.h"
#include "core/Currency.h"
#include "core/TextRoutines.h"
#include "data/DataConn.h"
#include "data/SqlCollectionOp.h"

class TMyCompanyElement : public TInfoElement,
                          public virtual IMyCompanyElement,
                          public virtual IPublishedSettings,
                          public virtual IHrefElement,
                          public virtual IHrefIconElement,
                          public virtual IDoc,
                          public virtual IViewElement,
                          public virtual ISynchronizationAble,
                          public virtual IEditable,
                          public virtual IADvEdit,
                          public virtual ISyntax {
public:
    static const QUuid CompanyIID;
    // Field indexes.
    enum Field { CompanyName, SpokesmanName, Address, Phone, MailCode, Fax, Email, Employees, InitialMoney, TaxCode,
                 BankOfDeposit, Account, FieldCount };

    TMyCompanyElement();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TInfoElement::GetIID(); }

    // IElement
    QString GetCaption() override { return GetField(CompanyName); }
    QString GetHint() override { return QStringLiteral("关于本公司"); }
    QString GetTypeName() override { return QStringLiteral("本公司信息"); }
    // IHrefElement, IHrefIconElement
    QString GetHref() override;
    QString GetIconUrl() override { return QStringLiteral("res://RizER.dll/MyCompanyELEMENT.BMP"); }

    // IMyCompanyElement: the stored texts as they are.
    Ref<ISynchronizationAble> GetSynchronizationAble() override;
    QString GetCompanyName() override { return GetField(CompanyName); }
    QString GetSpokesmanName() override { return GetField(SpokesmanName); }
    QString GetPhone() override { return GetField(Phone); }
    QString GetFax() override { return GetField(Fax); }
    QString GetAddress() override { return GetField(Address); }
    QString GetTaxCode() override { return GetField(TaxCode); }
    QString GetBankOfDeposit() override { return GetField(BankOfDeposit); }
    QString GetAccount() override { return GetField(Account); }
    // The slogan, or the maker line of the program when there is none.
    QString GetSlogan() override;
    QUuid GetReservedIID() override { return QUuid(); }
    Currency GetInitialMoney() const { return money_; }
    void SetInitialMoney(Currency value) { money_ = value; }

    // Field texts by index; index 8 is the initial capital as text ('.' always).
    QString GetField(int index) const;
    void SetField(int index, const QString& value);
    // The free text the form shows; it is not stored.
    QString GetComments() const { return comments_; }
    void SetComments(const QString& text) { comments_ = text; }

    // IPublishedSettings: the "__" properties, in ascending order of their names.
    QStringList GetSettingNames() override;
    QString GetSettingText(const QString& name) override;
    void SetSettingText(const QString& name, const QString& value) override;

    // IDoc and IViewElement: the company card, an HTML page.
    QString GetDocHtml() override { return GetHtml(); }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = GetHtml(); }
    // ISynchronizationAble: kind 0 reads, kind 1 writes, others answer 1.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return IsLoaded() ? 1 : 0; }
    void SetSyncState(int state) override { SetLoaded(state == 1); }
    bool IsChanged() override { return false; }
    // IEditable: the edit form, then the save; 0 when saved.
    int Edit() override { return TInfoElement::Edit(); }
    // IADvEdit: the framework's edit cycle with a given form.
    void ResetLoad() override { UnLoad(); }
    Ref<IInterface> CreateEditor() override { return GetEditUI(); }
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    HResult EditAndSave(bool& another, const Ref<IInterface>& editor) override
    {
        return TInfoElement::EditAndSave(another, query<IEditUI>(editor));
    }
    // ISyntax: "edit" is the card's command that opens the edit form.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }

    // The stored text of the record.
    QString ToXml();
    // Writes the record; the settings row is made when the book lacks it. A
    // record another user saved since this copy was read is not written: he
    // is told, the copy read again, and 1 answered.
    HResult Save() override;
    // "本公司信息没有保存。" with the data base's reason.
    void TellNotSaved() override;
    // Empties the texts but the slogan (and the capital) and marks the record unread.
    void UnLoad() override;
    // Copies identity, loaded state, book link, the twelve fields and the comments.
    void Assign(TMyCompanyElement& destination);
    // The form that edits the record.
    Ref<IEditUI> GetEditUI() override;
    // The company card: the template "MyCompany.htm" of the resources, or a built-in card.
    QString GetHtml();

    static QString PropertyName(int index);
    // Money text with '.' or the locale's ',' as decimal separator; 0 when it is no number.
    static Currency ParseMoney(const QString& text);

protected:
    HResult DoLoad() override;

private:
    Ref<ISqlDataConn> Conn();
    // The statement that reads the stored record.
    QString StoredXmlSql(ISqlDataConn& conn);
    TAccountBookSyntax* Syntax();

    QString fields_[FieldCount];
    QString comments_;
    Currency money_;
    std::unique_ptr<TAccountBookSyntax> syntax_;
    Ref<IInterface> editCommand_;
    std::int64_t lastAccess_ = 0;
    // The stored text as this copy last read or wrote it; none when the
    // book had no row then (or it was never read).
    std::optional<QString> read_;
};
