// What the account headings and the price headings share: a number, a name
// and a direction fixed when the heading is made, the caption "<direction> -
// <name>", the card of five values, the update statement, the 50-character
// columns and the two hold flags. Each register supplies its table, its
// direction words, its statements that differ and its folder kinds.
#pragma once

#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "product/TavDataView.h"

class THeadingElement : public TTavBaseElement, public virtual IHoldMenuAble {
public:
    // The type GUID of both heading registers (their pictures by direction).
    static const QUuid HeadingTypeIID;
    // The column list of every select of a heading row.
    static QString ColumnList();
    // The width of the number and the name.
    static constexpr int TextWidth = 50;

    QString GetSerialCode() const { return heading_.SerialCode; }
    void SetSerialCode(const QString& code) { heading_.SerialCode = code; }
    QString GetName() const { return heading_.HeadingName; }
    void SetName(const QString& name) { heading_.HeadingName = name; }
    bool Direction() const { return heading_.Direction; }
    void SetDirection(bool direction) { heading_.Direction = direction; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // "收入"/"支出" or "加价"/"降价".
    virtual QString DirectionWord(bool direction) = 0;
    // What the form's kind field shows: "收入科目"/"支出科目" or "加价科目"/"降价科目".
    virtual QString DirectionKindText(bool direction) = 0;
    // The folder kind of a direction's tree.
    virtual QUuid FolderKindOf(bool direction) = 0;
    QUuid GetFolderKindIID() override { return FolderKindOf(Direction()); }
    // The number the form proposes for a new heading.
    virtual HResult ProposeSerialCode(QString& code) = 0;

    QString GetCaptionText() override { return DirectionWord(Direction()) + QStringLiteral(" - ") + GetName(); }
    QString GetHintText() override { return GetName() + QStringLiteral("\r\n") + GetSerialCode(); }
    QString GetSearchText() override { return GetHintText(); }
    // ITypedElement: the heading picture; 0 for income or raising, 1 otherwise.
    QUuid GetTypeIID() override { return HeadingTypeIID; }
    int GetState() override { return Direction() ? 0 : 1; }

    // The remarks, the number and the name.
    QList<TCutField> CutFields() override;
    void SetOwnField(int index, const QVariant& value) override { heading_.SetValue(index, value); }
    // The reset hook clears the name and the number.
    void Changed() override;
    // Number, name, direction word, comments and an empty text.
    QStringList GetCardValues() override;
    // The register's table (account or price headings).
    virtual const TRegisterTable<TTavDataView::Heading>& HeadingTable() = 0;
    // The register's insert, and its update: comments, name and number (the
    // data base keeps ModifiedTime).
    QString GetInsertSql() override;
    QString GetUpdateSql() override;

    // IHoldMenuAble: "自动编号" and "保持报价方式", both on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return NumberingHold::IsDefault(index); }
    int GetHoldCount() override { return NumberingHold::Count; }

private:
    TTavDataView::Heading heading_;
};
