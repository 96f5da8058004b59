// One right: a module's fixed GUID, its caption and group, the names of up to
// 32 operations, and the granted operations as the bits of one integer (bit
// i - 1 for operation i). The bit order is stored in every user's rights text,
// so a right's operation list never changes order.
//
// It is also a row of the rights grid: column 0 is the right itself, columns
// 1 .. n its operations.
#pragma once

#include <QStringList>
#include <cstdint>

#include "core/AggregateParentUniqueElement.h"
#include "core/CellBits.h"
#include "core/RowInterface.h"
#include "core/XmlAble.h"

class IAuthorityELement : public virtual IElement, public virtual IUniqueObject {
public:
    virtual std::int32_t GetRights() = 0;
    virtual void SetRights(std::int32_t rights) = 0;
    virtual const QStringList& GetOperations() = 0;
    // True when some operation is granted and the right has a GUID.
    virtual bool HasRights() = 0;
    virtual QString GetGroup() = 0;
};

class TAuthorityElement : public TAggregateParentUniqueElement,
                          public virtual IAuthorityELement,
                          public virtual IRow,
                          public virtual IXmlNodeAble {
public:
    // Flag word of the right and operation columns; of any other column.
    static constexpr std::uint32_t OperationColumnFlags = CellBit::UseDisplay | CellBit::CheckBox | CellBit::CheckCaption;
    static constexpr std::uint32_t OtherColumnFlags = CellBit::Text;
    // The value of column 0 when some but not all operations are granted.
    static constexpr const char* PartlyGranted = "Graped";

    TAuthorityElement();

    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }

    // IElement
    // The class name until the right's own caption is set.
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("权限项"); }

    // IAuthorityELement
    std::int32_t GetRights() override { return rights_; }
    void SetRights(std::int32_t rights) override { rights_ = rights; }
    const QStringList& GetOperations() override { return operations_; }
    bool HasRights() override;
    QString GetGroup() override { return group_; }

    // All operations granted: bits 0 .. count - 1.
    std::int32_t AllRights() const;

    // IRow
    int GetColumnCount() override { return static_cast<int>(operations_.size()) + 1; }
    QString GetColumnCaption(int column) override;
    std::uint32_t GetColumnFlags(int column) override;
    QVariant GetDisplayHtml(int column) override;
    QVariant GetValue(int column) override;
    void SetValue(int column, const QVariant& value) override;
    bool HasContent() override { return true; }
    bool Validate(int& column, QString& message) override { return true; }
    void Clear() override {}

    // IXmlNodeAble: an element named by the braced GUID holding the rights.
    HResult LoadFromXmlNode(const QDomNode& node) override;
    QDomElement GetXmlNode(QDomDocument& document) override;

    // The same as text: "<{GUID}>rights</{GUID}>".
    QString GetXmlText();

    // Reads a variant as a Boolean: the texts True/False in any case, or a
    // number (0 false, any other true). False when it is neither.
    static bool TryVariantToBool(const QVariant& value, bool& out);
    // Reads stored rights: a decimal integer, signed or unsigned 32-bit.
    // False for anything else (the rights then stay as they are).
    static bool ParseRights(const QString& text, std::int32_t& out);

protected:
    // For the subclass of each module right (in its constructor).
    void SetOperations(const QStringList& names) { operations_ = names.mid(0, 32); }
    void SetCaption(const QString& caption)
    {
        caption_ = caption;
        captionFromClass_ = false;
    }
    void SetGroup(const QString& group) { group_ = group; }

private:
    bool OperationGranted(int operation) const;

    QStringList operations_;
    QString group_;
    QString caption_;
    std::int32_t rights_ = 0;
    bool captionFromClass_ = true;
};
