// One charge of a charge agreement: the charge item, its description, the
// amount in 元 and a remark. Stored as
//   <HostChargeRow IID="…" HostChargeIID="…" Formula="…" Amount="200" Comments=""/>
#pragma once

#include "product/XmlRow.h"

class THostChargeRow : public TXmlRow, public virtual IHostChargeRow, public virtual ISumAble {
public:
    static constexpr quint32 Red = 255;
    static constexpr quint32 Green = 0x8000;

    // IHostChargeRow
    Ref<IHostChargeElement> GetHostCharge() override;
    void SetHostCharge(const Ref<IHostChargeElement>& charge) override;
    Currency GetAmount() override { return amount_; }
    // ISumAble: the amount.
    Currency GetSum() override { return amount_; }

    // IRow: "费用名称", "费用说明", "金额", "单位" ("元"), "备注".
    quint32 GetColumnFlags(int column) override;
    // Column 0: the root of the host charge kind register, where the
    // picker starts; the other columns none.
    QVariant GetDisplayHtml(int column) override;
    QVariant GetValue(int column) override;
    // Column 0 binds a picked charge kind (its name and default amount come
    // with it); an empty text unbinds the charge item and empties the
    // description; 1 the description, 2 the amount (unchanged
    // when the text is no money), 4 the remark.
    void SetValue(int column, const QVariant& value) override;
    bool HasContent() override { return !charge_.Id().isNull(); }
    bool Validate(int& column, QString& message) override;
    void Clear() override;
    // The amount cell: green at 0, red below 0.
    quint32 GetColor(int column) override;

    // IXmlAttrObject
    QVariant GetAttrValue(int index) override;
    void SetAttrValue(int index, const QVariant& value) override;

protected:
    const QStringList& ColumnCaptions() const override;
    QString TagName() const override { return QStringLiteral("HostChargeRow"); }
    const QStringList& AttrNames() const override;
    QString RowText() override;

private:
    TRowElementRef<IHostChargeElement> charge_;
    QString formula_;
    Currency amount_;
    QString remark_;
    Ref<IInterface> chargeRoot_;
    bool rootAsked_ = false;
};
