// One host of a host list: named by its model and its serial number, with
// an amount and a remark. Stored as
//   <HostRow IID="…" HostIID="…" SrvHostIID="…" Amount="5000" Comments=""/>
// where HostIID is the host found for the model and serial number (zeros
// when none) and SrvHostIID a copy of it that is not read back.
#pragma once

#include "product/XmlRow.h"

class THostRow : public TXmlRow, public virtual IHostRow {
public:
    // IHostRow
    Ref<IModelElement> GetModel() override;
    void SetModel(const Ref<IModelElement>& model) override;
    Currency GetAmount() override { return amount_; }

    // The host of the row's model and serial number, found through the
    // account book and kept while it is that host.
    Ref<IHostElement> GetHost();

    // IRow: "主机型号", "主机号", "金额", "备注"; the caption is the host's.
    QString GetCaption() override;
    quint32 GetColumnFlags(int column) override;
    QVariant GetValue(int column) override;
    // Column 0 binds the model of that name, 1 sets the serial number, 2
    // the amount (unchanged when the text is no money), 3 the remark.
    void SetValue(int column, const QVariant& value) override;
    // True when the model can be read.
    bool HasContent() override { return GetModel() != nullptr; }
    // Fails at the model, then at a host that is not found, then at an
    // amount that is not above 0.
    bool Validate(int& column, QString& message) override;
    // Empties the remark only.
    void Clear() override { remark_.clear(); }

    // IXmlAttrObject
    QVariant GetAttrValue(int index) override;
    // "HostIID" names a host: the row takes its model and serial number.
    void SetAttrValue(int index, const QVariant& value) override;

protected:
    const QStringList& ColumnCaptions() const override;
    QString TagName() const override { return QStringLiteral("HostRow"); }
    const QStringList& AttrNames() const override;
    QString RowText() override;

private:
    QUuid HostIID();

    QString typed_;
    TRowElementRef<IModelElement> model_;
    QString serial_;
    Currency amount_;
    QString remark_;
    Ref<IHostElement> host_;
    QUuid hostModel_;
    QString hostSerial_;
    bool hostAsked_ = false;
};
