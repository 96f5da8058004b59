// One model of a model set: the machine model with its engine model,
// configuration, quantity and a remark. Stored as
//   <ModelRow IID="…" ModelIID="…" EngineMode="…" Number="2" Disposition="标准" Comments=""/>
#pragma once

#include "product/XmlRow.h"

class TModelRow : public TXmlRow, public virtual IModelRow {
public:
    // IModelRow
    Ref<IModelElement> GetModel() override;
    void SetModel(const Ref<IModelElement>& model) override;
    int GetNumber() override { return number_; }
    void SetNumber(int number) override { number_ = number; }
    QString GetComments() override { return remark_; }

    // IRow: "主机型号", "产品名称", "发动机型号", "配置", "数量", "备注"; the
    // cells of columns 1 to 4 are empty while the model cannot be read. The
    // caption is "model name=quantity".
    QString GetCaption() override;
    quint32 GetColumnFlags(int column) override;
    // The column captions.
    QVariant GetDisplayHtml(int column) override;
    QVariant GetValue(int column) override;
    // Column 0 binds the model of that name, 2 the engine model, 3 the
    // configuration, 4 the quantity (unchanged when no whole number), 5 the
    // remark; 1 is the model's and is not set.
    void SetValue(int column, const QVariant& value) override;
    bool HasContent() override { return !model_.Id().isNull(); }
    // Fails at the model, then at a quantity that is not above 0.
    bool Validate(int& column, QString& message) override;
    // Unbinds the model and empties the engine model, configuration and remark.
    void Clear() override;

    // IXmlAttrObject
    QVariant GetAttrValue(int index) override;
    void SetAttrValue(int index, const QVariant& value) override;

protected:
    const QStringList& ColumnCaptions() const override;
    QString TagName() const override { return QStringLiteral("ModelRow"); }
    const QStringList& AttrNames() const override;
    QString RowText() override;

private:
    QString typed_;
    TRowElementRef<IModelElement> model_;
    QString engine_;
    int number_ = 0;
    QString disposition_;
    QString remark_;
};
