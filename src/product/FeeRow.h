// One fee of a fee request: the expense heading, the number of receipts,
// the amount and a remark. Stored as
//   <FeeRow IID="…" AccountHeadingIID="…" Number="2" Amount="150" Comments=""/>
#pragma once

#include "product/XmlRow.h"

class TFeeRow : public TXmlRow, public virtual IFeeRow {
public:
    // IFeeRow
    Ref<IAccountHeadingElement> GetAccountHeading() override;
    void SetAccountHeading(const Ref<IAccountHeadingElement>& heading) override;
    int GetNumber() override { return number_; }
    void SetNumber(int number) override { number_ = number; }
    Currency GetAmount() override { return amount_; }

    // IRow: "费用类型", "单据张数", "费用金额", "备注". The caption names the
    // heading and the amount ("差旅费=1,234.50"), so that the summary the
    // request stores says what the fees were.
    QString GetCaption() override;
    quint32 GetColumnFlags(int column) override;
    // Column 0: the root folder of the expense headings (the picker starts
    // there); the others their captions.
    QVariant GetDisplayHtml(int column) override;
    QVariant GetValue(int column) override;
    // Column 0 binds a heading (an element, or a heading name of direction
    // 0), 1 the receipt count, 2 the amount (AmountRule), 3 the remark.
    void SetValue(int column, const QVariant& value) override;
    bool HasContent() override { return !heading_.Id().isNull(); }
    bool Validate(int& column, QString& message) override;
    // Unbinds the heading and empties the remark.
    void Clear() override;

    // IXmlAttrObject
    QVariant GetAttrValue(int index) override;
    void SetAttrValue(int index, const QVariant& value) override;

    // The amount a typed text gives: money ("1,234.5"), else the value of an
    // arithmetic expression ("100*3"); an empty text gives 0, anything else
    // keeps `amount`.
    static Currency AmountRule(const QString& text, Currency amount);

protected:
    const QStringList& ColumnCaptions() const override;
    QString TagName() const override { return QStringLiteral("FeeRow"); }
    const QStringList& AttrNames() const override;
    bool HasTaggedText() const override { return false; }
    QString RowText() override;

private:
    QString HeadingName();

    QString typed_;
    TRowElementRef<IAccountHeadingElement> heading_;
    int number_ = 0;
    Currency amount_;
    QString remark_;
    Ref<IInterface> headingRoot_;
    bool rootAsked_ = false;
};
