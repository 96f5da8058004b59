/*
 * Holds one row of a model set and offers the same fields in two ways, as grid cells by column and
 * as stored attributes by index. Naming a model in the first cell goes through SetModel, which
 * resets the quantity and configuration when the binding changes. Loading attributes writes the
 * fields directly, so stored values survive. Product name and model name are read from the bound
 * model, while the row itself keeps the other cells.
 */
#include "product/ModelRow.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "product/TavAccountBookElement.h"
#include "product/XmlRowText.h"

namespace {

// The order must match ColumnCaptions, as the values index that list.
enum ModelColumn { ModelColName = 0, ModelColProduct, ModelColEngine, ModelColDisposition, ModelColNumber, ModelColRemark };
// The order must match AttrNames and differs from the columns: index 3 is the quantity here but
// the configuration there.
enum ModelAttr { ModelAttrIID = 0, ModelAttrModel, ModelAttrEngine, ModelAttrNumber, ModelAttrDisposition, ModelAttrComments };

}  // namespace

const QStringList& TModelRow::AttrNames() const
{
    static const QStringList names{QStringLiteral("IID"),    QStringLiteral("ModelIID"),    QStringLiteral("EngineMode"),
                                   QStringLiteral("Number"), QStringLiteral("Disposition"), QStringLiteral("Comments")};
    return names;
}

Ref<IModelElement> TModelRow::GetModel()
{
    return ReadModel(model_);
}

void TModelRow::SetModel(const Ref<IModelElement>& model)
{
    // When Rebind reports false, the quantity and configuration already entered stay.
    if (!model_.Rebind(model))
        return;
    number_ = 1;
    disposition_ = QStringLiteral("标准");
}

QString TModelRow::GetCaption()
{
    auto model = GetModel();
    return model ? QStringLiteral("%1=%2").arg(model->GetModelName()).arg(number_) : QString();
}

const QStringList& TModelRow::ColumnCaptions() const
{
    static const QStringList captions{QStringLiteral("主机型号"), QStringLiteral("产品名称"), QStringLiteral("发动机型号"), QStringLiteral("配置"), QStringLiteral("数量"), QStringLiteral("备注")};
    return captions;
}

quint32 TModelRow::GetColumnFlags(int column)
{
    if (column == ModelColName)
        return ElementFlags(GetModel() != nullptr, typed_);
    if (column == ModelColNumber)
        return CellBit::Number | CellBit::Summed | CellBit::LargeNumber;
    return CellBit::Text;
}

QVariant TModelRow::GetDisplayHtml(int column)
{
    return GetColumnCaption(column);
}

QVariant TModelRow::GetValue(int column)
{
    auto model = GetModel();
    // The name and remark come before the model check, so typed text that matches no model still
    // shows.
    if (column == ModelColName)
        return model ? model->GetModelName() : typed_;
    if (column == ModelColRemark)
        return remark_;
    if (!model || column < ModelColName || column > ModelColRemark)
        return QVariant();
    switch (column) {
    case ModelColProduct:
        return model->GetProductName();
    case ModelColEngine:
        return engine_;
    case ModelColDisposition:
        return disposition_;
    // Only the quantity column can arrive here; the other columns are handled above and the range
    // check removed the rest.
    default:
        return number_;
    }
}

void TModelRow::SetValue(int column, const QVariant& value)
{
    switch (column) {
    case ModelColName: {
        // The text is kept before the lookup, so the cell can show it even if no model is bound.
        typed_ = VariantToText(value);
        Ref<IModelElement> found;
        if (!IsModelNamed(model_, typed_, found))
            SetModel(found);
        return;
    }
    case ModelColEngine:
        engine_ = VariantToText(value);
        return;
    case ModelColDisposition:
        disposition_ = VariantToText(value);
        return;
    case ModelColNumber:
        TXmlRowText::ReadInteger(VariantToText(value), number_);
        return;
    case ModelColRemark:
        remark_ = VariantToText(value);
        return;
    default:
        return;
    }
}

bool TModelRow::Validate(int& column, QString&)
{
    // Only the id is tested, so a bound model that cannot be read at the moment still passes. The
    // message is left untouched.
    if (model_.Id().isNull()) {
        column = ModelColName;
        return false;
    }
    if (number_ <= 0) {
        column = ModelColNumber;
        return false;
    }
    return true;
}

void TModelRow::Clear()
{
    // With a null id HasContent is false. The quantity is not reset here; SetModel sets it to 1 on
    // the next new binding.
    model_.SetId(QUuid());
    engine_.clear();
    disposition_.clear();
    remark_.clear();
}

QVariant TModelRow::GetAttrValue(int index)
{
    switch (index) {
    case ModelAttrIID:
        return GetIID();
    case ModelAttrModel:
        // The id is stored, not the name, so the name shown follows the model.
        return model_.Id();
    case ModelAttrEngine:
        return engine_;
    case ModelAttrNumber:
        return number_;
    case ModelAttrDisposition:
        return disposition_;
    case ModelAttrComments:
        return remark_;
    default:
        return QVariant();
    }
}

void TModelRow::SetAttrValue(int index, const QVariant& value)
{
    // A null value leaves the field as it is.
    if (value.isNull())
        return;
    const QString text = VariantToText(value);
    switch (index) {
    case ModelAttrIID:
        SetIID(TXmlRowText::ReadStrictGuid(text, GetIID()));
        return;
    case ModelAttrModel:
        // SetId is used instead of SetModel, whose defaults could overwrite a quantity or
        // configuration loaded earlier.
        model_.SetId(TXmlRowText::ReadStrictGuid(text, model_.Id()));
        return;
    case ModelAttrEngine:
        engine_ = text;
        return;
    case ModelAttrNumber:
        TXmlRowText::ReadInteger(text, number_);
        return;
    case ModelAttrDisposition:
        disposition_ = text;
        return;
    case ModelAttrComments:
        remark_ = text;
        return;
    default:
        return;
    }
}

QString TModelRow::RowText()
{
    auto model = GetModel();
    return model ? ShortText(model->GetModelName(), QString::number(number_)) : QString();
}
