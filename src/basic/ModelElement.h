// Machine models ("主机型号"): the models the dealer sells, kept in the table
// EModel. A model carries its designation (fixed once stored), the product
// name, the manufacturer, a main provider, a reference price, and the engine
// models and optional equipment it comes with (one per line). A model that
// a host names cannot be deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TModelElement : public TTavBaseElement, public virtual IModelElement {
public:
    // The type GUID of a model (its picture).
    static const QUuid ModelTypeIID;

    QUuid GetKindIID() override { return TavRegisters::Models; }
    QString GetTableName() override { return QStringLiteral("EModel"); }
    QUuid GetTypeIID() override { return ModelTypeIID; }

    // The fields of the model's own columns.
    TTavDataView::Model& Fields() { return model_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // IModelElement
    QString GetModelName() override { return model_.ModelName; }
    QString GetProductName() override { return model_.ProductName; }
    HResult ReadDispositions(QStringList& lines) override;
    HResult ReadEngineModels(QStringList& lines) override;
    // The provider last fetched while its IID is still Provider_IID,
    // otherwise the book's provider of Provider_IID.
    Ref<IProviderElement> GetProvider() override;
    // The main provider's name; empty without one.
    QString ProviderName();

    // "<product>(<model>)"; the hint is the model, CR LF, the product.
    QString GetCaptionText() override;
    QString GetHintText() override;
    QString GetSearchText() override { return GetHintText(); }

    QList<TCutField> CutFields() override;
    void SetOwnField(int index, const QVariant& value) override { model_.SetValue(index, value); }
    // The reset hook clears the names and the price.
    void Changed() override;

    // The register's statements: the update never names ModelName.
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The count of the hosts of the model.
    QString GetInUseSql();
    // Built-in rows and models that hosts name are refused; a count that
    // cannot be read refuses too.
    bool CanDelete(QString& reason) override;

    // IID, comments, model, product, manufacturer, date made.
    QString GetCardName() override { return QStringLiteral("Model.htm"); }
    QStringList GetCardValues() override;
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TModelElement>>& ListColumns();
    // The width the text columns are cut to.
    static constexpr int TextWidth = 50;

private:
    HResult ReadHostTexts(const QString& column, QStringList& lines);
    // The lines of the model's own list, then the distinct texts its hosts
    // carry in `column` that the list lacks; the read's result.
    HResult ReadChoiceLines(const QString& ownList, const QString& column, QStringList& lines);

    TTavDataView::Model model_;
    Ref<IProviderElement> provider_;
};

// A model as a list row.
class TAdvModelElement : public TAdvRegisterElement<TModelElement> {};
