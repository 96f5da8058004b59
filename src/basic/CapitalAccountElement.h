// Capital accounts ("资金账户"): the dealer's own money accounts, into which
// customers' money is received and from which payments leave, kept in the
// table ECapitalAccount as one flat list (no folders: PathIID is the null
// GUID). An account that a posted money-received document names cannot be
// deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TCapitalAccountElement : public TTavBaseElement, public virtual ICapitalAccountElement {
public:
    static const QUuid CapitalAccountTypeIID;
    // The column list of every select of an account (no PathIID, no Frequency).
    static QString ColumnList();

    QUuid GetKindIID() override { return TavRegisters::CapitalAccounts; }
    QString GetTableName() override { return QStringLiteral("ECapitalAccount"); }
    QString GetFieldList() override { return ColumnList(); }
    QString GetTypeName() override { return QStringLiteral("资金账户"); }
    QUuid GetTypeIID() override { return CapitalAccountTypeIID; }
    int GetState() override { return 0; }
    // No folder path: the register's caption.
    QString GetPathText() override { return GetTypeName(); }

    TTavDataView::CapitalAccount& Fields() { return account_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    QString GetCaptionText() override { return account_.CapitalAccountName; }
    QString GetHintText() override { return account_.CapitalAccountName + QStringLiteral("\r\n") + account_.SN; }
    QString GetSearchText() override { return GetHintText(); }

    // ICapitalAccountElement
    QString GetName() override { return account_.CapitalAccountName; }
    QString GetHtmlLink() override { return GetHrefHtml(); }
    HResult SetFrequency(int frequency) override { return TTavBaseElement::SetFrequency(frequency); }

    // Columns by ColumnList: 0 IID, 1 Status, 2 Comments, 3 EstablishTime,
    // 4 ModifiedTime, 5 Internal, then name, short name, bank, account.
    void SetFieldFromRow(int column, const QVariant& value) override;
    // Name, short name, bank, account (columns 6 to 9).
    void SetOwnField(int index, const QVariant& value) override;
    // The reset hook clears the four texts.
    void Changed() override;
    QString GetSelectSql() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    QString GetUnchangedSql() override;

    QString GetCardName() override { return QStringLiteral("CapitalAccount.htm"); }
    // Short name, name, bank, account, comments.
    QStringList GetCardValues() override;
    QString GetIconName() override { return QStringLiteral("BRANCHOFFICEELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;

    static const QList<TRegisterColumn<TCapitalAccountElement>>& ListColumns();

private:
    TTavDataView::CapitalAccount account_;
};

// A capital account as a list row.
class TAdvCapitalAccountElement : public TAdvRegisterElement<TCapitalAccountElement> {};
