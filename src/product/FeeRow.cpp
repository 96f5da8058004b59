/*
 * Holds one fee as a grid row and as a set of XML attributes over the same fields. The grid side
 * goes through SetValue, which looks up headings by name and evaluates typed amounts; the
 * attribute side sets the heading by its id. Both sides pass amounts through AmountRule. The
 * heading is kept as an id and read from the book when it is needed, with the typed text standing
 * in for its name while none is bound.
 */
#include "product/FeeRow.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/ViewElement.h"
#include "grid/ExpressionEvaluator.h"
#include "product/TavAccountBookElement.h"
#include "product/XmlRowText.h"

namespace {

// The root folder of the expense headings in the book's path syntax.
const QString kExpenseHeadingRoot = QStringLiteral("{422E64B5-E571-4FB5-8735-361B1A97E392}");

// The numbers are the grid's column positions and must keep the order of ColumnCaptions.
enum FeeColumn { FeeColHeading = 0, FeeColNumber = 1, FeeColAmount = 2, FeeColRemark = 3 };
// The numbers index AttrNames, so both lists must change together.
enum FeeAttr { FeeAttrIID = 0, FeeAttrHeading, FeeAttrNumber, FeeAttrAmount, FeeAttrComments };

}  // namespace

const QStringList& TFeeRow::AttrNames() const
{
    // These are the attribute names in the stored XML; a renamed one no longer matches rows
    // already stored.
    static const QStringList names{QStringLiteral("IID"), QStringLiteral("AccountHeadingIID"), QStringLiteral("Number"),
                                   QStringLiteral("Amount"), QStringLiteral("Comments")};
    return names;
}

Ref<IAccountHeadingElement> TFeeRow::GetAccountHeading()
{
    return heading_.Read([this](const QUuid& id) {
        auto book = Book();
        return book ? book->GetAccountHeading(id) : nullptr;
    });
}

// When Rebind answers true the receipt count starts again at 1, so a caller that sets both must
// set the heading first and the number after it.
void TFeeRow::SetAccountHeading(const Ref<IAccountHeadingElement>& heading)
{
    if (heading_.Rebind(heading))
        number_ = 1;
}

// Without a bound heading the typed text is shown, so a name that was not found stays visible in
// the cell.
QString TFeeRow::HeadingName()
{
    auto heading = GetAccountHeading();
    return heading ? heading->GetHeadingName() : typed_;
}

QString TFeeRow::GetCaption()
{
    const QString name = HeadingName();
    return name.isEmpty() ? QString() : name + u'=' + FormatMoney(amount_, 2, 2);
}

const QStringList& TFeeRow::ColumnCaptions() const
{
    static const QStringList captions{QStringLiteral("费用类型"), QStringLiteral("单据张数"), QStringLiteral("费用金额"), QStringLiteral("备注")};
    return captions;
}

quint32 TFeeRow::GetColumnFlags(int column)
{
    switch (column) {
    case FeeColHeading:
        return ElementFlags(GetAccountHeading() != nullptr, typed_);
    case FeeColNumber:
        return CellBit::Number | CellBit::Summed;
    case FeeColAmount:
        return CellBit::Money | CellBit::Summed;
    default:
        return CellBit::Text;
    }
}

QVariant TFeeRow::GetDisplayHtml(int column)
{
    if (column == FeeColHeading) {
        if (!rootAsked_) {
            // Set before the book is asked, so the root folder is looked up once per row and the
            // result is kept, found or not.
            rootAsked_ = true;
            if (auto book = Book())
                book->GetSyntax(kExpenseHeadingRoot, headingRoot_);
        }
        return InterfaceToVariant(headingRoot_);
    }
    if (column > FeeColHeading && column < GetColumnCount())
        return GetColumnCaption(column);
    return QString();
}

QVariant TFeeRow::GetValue(int column)
{
    switch (column) {
    case FeeColHeading:
        return HeadingName();
    case FeeColNumber:
        return number_;
    case FeeColAmount:
        return QVariant::fromValue(amount_);
    case FeeColRemark:
        return remark_;
    default:
        return QVariant();
    }
}

void TFeeRow::SetValue(int column, const QVariant& value)
{
    switch (column) {
    case FeeColHeading: {
        // A picked element is bound directly; any other value is treated as a typed name.
        if (auto heading = query<IAccountHeadingElement>(VariantToInterface(value))) {
            SetAccountHeading(heading);
            return;
        }
        typed_ = VariantToText(value);
        auto current = GetAccountHeading();
        // Retyping the name of the bound heading stops here, which keeps the receipt count: a row
        // with 5 receipts stays at 5 and does not go back to 1.
        if (current && current->GetHeadingName() == typed_)
            return;
        auto book = Book();
        // An empty or unknown name, or a missing book, passes no heading on.
        SetAccountHeading(book && !typed_.isEmpty() ? book->FindAccountHeadingByNameAndDirection(typed_) : nullptr);
        return;
    }
    case FeeColNumber:
        TXmlRowText::ReadInteger(VariantToText(value), number_);
        return;
    case FeeColAmount:
        amount_ = AmountRule(VariantToText(value), amount_);
        return;
    case FeeColRemark:
        remark_ = VariantToText(value);
        return;
    default:
        return;
    }
}

bool TFeeRow::Validate(int& column, QString& message)
{
    // The id is tested, not the text, so a typed name that found no heading fails on this column.
    if (heading_.Id().isNull()) {
        column = FeeColHeading;
        message.clear();
        return false;
    }
    if (number_ <= 0) {
        column = FeeColNumber;
        return false;
    }
    return true;
}

// Once the heading is gone HasContent answers false; the number and the amount keep their values.
void TFeeRow::Clear()
{
    heading_.SetId(QUuid());
    remark_.clear();
}

QVariant TFeeRow::GetAttrValue(int index)
{
    switch (index) {
    case FeeAttrIID:
        return GetIID();
    case FeeAttrHeading:
        return heading_.Id();
    case FeeAttrNumber:
        return number_;
    case FeeAttrAmount:
        return QVariant::fromValue(amount_);
    case FeeAttrComments:
        return remark_;
    default:
        return QVariant();
    }
}

void TFeeRow::SetAttrValue(int index, const QVariant& value)
{
    // A null value leaves the field as it is.
    if (value.isNull())
        return;
    const QString text = VariantToText(value);
    switch (index) {
    case FeeAttrIID:
        SetIID(TXmlRowText::ReadStrictGuid(text, GetIID()));
        return;
    case FeeAttrHeading:
        // Sets the id without SetAccountHeading, so the receipt count is not put back to 1 and a
        // Number already read survives.
        heading_.SetId(TXmlRowText::ReadStrictGuid(text, heading_.Id()));
        return;
    case FeeAttrNumber:
        TXmlRowText::ReadInteger(text, number_);
        return;
    case FeeAttrAmount:
        amount_ = AmountRule(text, amount_);
        return;
    case FeeAttrComments:
        remark_ = text;
        return;
    default:
        return;
    }
}

// Unlike the caption, this ignores typed text: without a bound heading it is empty.
QString TFeeRow::RowText()
{
    auto heading = GetAccountHeading();
    return heading ? ShortText(heading->GetHeadingName(), QString::number(number_)) : QString();
}

// Plain money is tried first, then an expression whose result must itself read as money. With an
// amount of 50, "100*3" gives 300, "abc" leaves 50 and an empty text gives 0.
Currency TFeeRow::AmountRule(const QString& text, Currency amount)
{
    Currency parsed;
    if (TryTextToCurrency(text, parsed))
        return parsed;
    QString result;
    if (EvaluateExpression(text, result) && TryTextToCurrency(result, parsed))
        return parsed;
    return text.isEmpty() ? Currency() : amount;
}
