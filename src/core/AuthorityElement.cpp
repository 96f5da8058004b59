/*
 * Keeps a right's granted operations as bits of one integer and shows them as check-box cells.
 * Grid column numbers equal operation numbers, so column 1 stands for bit 0, while column 0 sums
 * up the whole right. Edits and stored text both end in the same integer, and input that cannot be
 * read leaves it unchanged.
 */
#include "core/AuthorityElement.h"

#include "core/Guid.h"

TAuthorityElement::TAuthorityElement() = default;

QString TAuthorityElement::GetCaption()
{
    return captionFromClass_ ? ClassNameOf(typeid(*this)) : caption_;
}

bool TAuthorityElement::HasRights()
{
    return rights_ != 0 && !GetIID().isNull();
}

std::int32_t TAuthorityElement::AllRights() const
{
    const int n = static_cast<int>(operations_.size());
    // Shifting a 32-bit value by 32 is undefined, so a full list gets its mask directly. With 3
    // operations the formula below gives 8 - 1 = 7.
    if (n >= 32)
        return static_cast<std::int32_t>(0xFFFFFFFFu);
    return static_cast<std::int32_t>((1u << n) - 1u);
}

bool TAuthorityElement::OperationGranted(int operation) const
{
    if (operation < 1 || operation > 32)
        return false;
    // Rights of 5 (binary 101) grant operations 1 and 3, but not 2.
    return (static_cast<std::uint32_t>(rights_) >> (operation - 1)) & 1u;
}

QString TAuthorityElement::GetColumnCaption(int column)
{
    if (column == 0)
        return GetCaption();
    if (column >= 1 && column <= operations_.size())
        return operations_.at(column - 1);
    return QString();
}

std::uint32_t TAuthorityElement::GetColumnFlags(int column)
{
    return column >= 0 && column <= operations_.size() ? OperationColumnFlags : OtherColumnFlags;
}

QVariant TAuthorityElement::GetDisplayHtml(int column)
{
    if (column == 0)
        return QStringLiteral("<strong>%1</strong>").arg(GetCaption().toHtmlEscaped());
    if (column >= 1 && column <= operations_.size()) {
        const QString name = operations_.at(column - 1).toHtmlEscaped();
        if (OperationGranted(column))
            return name;
        return QStringLiteral("<div style=\"color: #C0C0C0\">%1</div>").arg(name);
    }
    return QString(QLatin1String(""));
}

QVariant TAuthorityElement::GetValue(int column)
{
    if (column == 0) {
        // A partial grant answers a text instead of a Boolean: with 3 operations, 5 is partial, 7
        // gives true and 0 false. Written back through SetValue, that text is no Boolean and
        // changes nothing.
        if (rights_ != 0 && rights_ != AllRights())
            return QString::fromLatin1(PartlyGranted);
        return rights_ != 0;
    }
    if (column >= 1 && column <= operations_.size())
        return OperationGranted(column);
    return QString(QLatin1String(""));
}

bool TAuthorityElement::TryVariantToBool(const QVariant& value, bool& out)
{
    if (value.typeId() == QMetaType::Bool) {
        out = value.toBool();
        return true;
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    bool ok = false;
    // An empty value fails here as well, so SetValue ignores it instead of clearing the right.
    const double number = text.toDouble(&ok);
    if (!ok)
        return false;
    out = number != 0;
    return true;
}

void TAuthorityElement::SetValue(int column, const QVariant& value)
{
    bool on = false;
    if (!TryVariantToBool(value, on))
        return;
    if (column == 0) {
        rights_ = on ? AllRights() : 0;
        return;
    }
    if (column < 1 || column > operations_.size() || column > 32)
        return;
    // Unsigned arithmetic lets operation 32 use the sign bit. Clearing operation 2 in rights of 7
    // leaves 5.
    const std::uint32_t bit = 1u << (column - 1);
    std::uint32_t bits = static_cast<std::uint32_t>(rights_);
    bits = on ? (bits | bit) : (bits & ~bit);
    rights_ = static_cast<std::int32_t>(bits);
}

bool TAuthorityElement::ParseRights(const QString& text, std::int32_t& out)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // The range takes both spellings of the same bits: -1 and 4294967295 each mean that all 32 are
    // set. The output is written only after this check.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return true;
}

HResult TAuthorityElement::LoadFromXmlNode(const QDomNode& node)
{
    return ParseRights(node.toElement().text(), rights_) ? S_OK : E_FAIL;
}

QDomElement TAuthorityElement::GetXmlNode(QDomDocument& document)
{
    QDomElement element = document.createElement(GUIDToString(GetIID()));
    element.appendChild(document.createTextNode(QString::number(rights_)));
    return element;
}

QString TAuthorityElement::GetXmlText()
{
    return QStringLiteral("<%1>%2</%1>").arg(GUIDToString(GetIID()), QString::number(rights_));
}
