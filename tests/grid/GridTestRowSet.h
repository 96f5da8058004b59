// A small editable row set for the grid tests. Columns: 0 name (text),
// 1 amount (money, totalled), 2 done (check box with a caption), 3 kind
// (pick list of "name=value" lines), 4 partner (ellipsis: picked elements).
#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"

// A pickable element with a caption.
class TGridTestPartner : public TInterfacedObject, public virtual IElement, public virtual IUniqueObject {
public:
    explicit TGridTestPartner(const QString& name) : iid_(NewGUID()), name_(name) {}
    QString GetCaption() override { return name_; }
    QUuid GetIID() override { return iid_; }

private:
    QUuid iid_;
    QString name_;
};

// One row, holding its cells as variants in `values`. SetValue converts on the way in (amount to
// Currency, partner to a caption), while GetValue hands the stored variant out unchanged, so code
// that fills `values` directly has to put in what SetValue would have stored.
class TGridTestRow : public TInterfacedObject, public virtual IRow {
public:
    static constexpr int kColumns = 5;
    QVariant values[kColumns];
    // The object behind column 4, of which values[4] keeps just the caption or text. SetValue and
    // Clear change both together; a direct write to one leaves them out of step.
    Ref<IInterface> partner;

    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return values[0].toString(); }
    int GetColumnCount() override { return kColumns; }
    QString GetColumnCaption(int column) override { return column == 2 ? QStringLiteral("已完成") : QString(); }
    std::uint32_t GetColumnFlags(int column) override
    {
        switch (column) {
        case 1: return CellBit::Money | CellBit::Summed;
        case 2: return CellBit::CheckBox | CellBit::CheckCaption;
        case 3: return CellBit::Text | CellBit::PickList;
        case 4: return CellBit::Text | CellBit::Ellipsis;
        default: return CellBit::Text;
        }
    }
    QVariant GetDisplayHtml(int) override { return QVariant(); }
    QVariant GetValue(int column) override { return column >= 0 && column < kColumns ? values[column] : QVariant(); }
    void SetValue(int column, const QVariant& value) override
    {
        if (column < 0 || column >= kColumns)
            return;
        // The caption is copied now, so a later change of the element's caption does not reach the
        // cell. A value that yields no IElement is stored as its plain text.
        if (column == 4) {
            partner = VariantToInterface(value);
            auto element = query<IElement>(partner);
            values[4] = element ? element->GetCaption() : value.toString();
            return;
        }
        if (column == 1) {
            Currency c;
            // Either conversion will do: the first takes the variant as it is, the second its
            // text. When both fail the text itself is kept, so the cell reads back what was
            // entered and GetColumnSum passes it over by its type.
            values[1] = VariantToCurrency(value, c) || TryTextToCurrency(value.toString(), c) ? QVariant::fromValue(c)
                                                                                          : QVariant(value.toString());
            return;
        }
        values[column] = value;
    }
    bool HasContent() override
    {
        // The text "0" counts as blank, so a row whose one filled cell is a done value of 0 has no
        // content, while -1 does count.
        for (const auto& v : values)
            if (!v.toString().isEmpty() && v.toString() != QLatin1String("0"))
                return true;
        return false;
    }
    bool Validate(int&, QString&) override { return true; }
    void Clear() override
    {
        for (auto& v : values)
            v = QVariant();
        partner.reset();
    }

private:
    QUuid iid_ = NewGUID();
};

// Cell reads and writes go through Line to a TGridTestRow, and the public fields let a test
// prepare answers and look at what was asked. `items` has to hold TGridTestRow objects: Line
// answers null for another kind of row, and its cells then read as invalid variants.
class TGridTestRowSet : public TInterfacedObject, public virtual IRowSet {
public:
    Ref<TInterfaceList> items = std::make_shared<TInterfaceList>();
    Ref<IInterface> partners;                  // what the ellipsis picks from
    Ref<IInterfaceList> picked;                // what the picker answers
    Ref<IProgressTaskCallback> progress;
    QString lastSearch;
    // Counts the SetCellValue calls that found their row, whatever the column; writes made on a
    // row itself do not show here.
    int writes = 0;

    explicit TGridTestRowSet(int rows = 0)
    {
        // With rows = 3 the names are 行1 to 行3, the amounts 10, 20 and 30 (sum 60) and the done
        // cells 0, -1 and 0. The cells are filled directly, so `writes` stays 0.
        for (int i = 0; i < rows; ++i) {
            auto row = NewRow();
            row->values[0] = QStringLiteral("行%1").arg(i + 1);
            row->values[1] = QVariant::fromValue(Currency::FromInt(10 * (i + 1)));
            row->values[2] = i % 2 ? -1 : 0;
            items->Add(row);
        }
    }
    static Ref<TGridTestRow> NewRow() { return std::make_shared<TGridTestRow>(); }
    Ref<TGridTestRow> Line(int index)
    {
        // The index is checked before the list is asked, so a caller may pass a row that does not
        // exist and test for null.
        return index >= 0 && index < items->Count() ? std::dynamic_pointer_cast<TGridTestRow>(items->Get(index)) : nullptr;
    }

    Ref<IInterfaceList> GetItems() override { return items; }
    QString GetCaption() override { return QStringLiteral("测试明细"); }
    QUuid GetIID() override { return iid_; }
    HResult SelectElements(const Ref<IInterface>& source, const QString& text, Ref<IInterfaceList>& list) override
    {
        // The search text is noted even when nothing is found. Without a source, or with `picked`
        // unset, the list comes back null with S_FALSE.
        lastSearch = text;
        list = source ? picked : nullptr;
        return list ? S_OK : S_FALSE;
    }
    Ref<IProgressTaskCallback> GetProgressCallback() override { return progress; }
    int GetColumnCount() override { return TGridTestRow::kColumns; }
    QString GetColumnCaption(int column) override
    {
        static const QStringList captions{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("完成"),
                                          QStringLiteral("类别"), QStringLiteral("往来")};
        return column >= 0 && column < captions.size() ? captions[column] : QString();
    }
    QVariant GetColumnSum(int column) override
    {
        if (column != 1)
            return QString();
        Currency total;
        for (int i = 0; i < items->Count(); ++i)
            if (auto row = Line(i); row && row->values[1].metaType() == QMetaType::fromType<Currency>())
                total = total + row->values[1].value<Currency>();
        // A zero total is answered as empty text, so amounts of 10 and -10 give the same blank sum
        // as an empty list.
        return total.Raw() == 0 ? QVariant(QString()) : QVariant::fromValue(total);
    }
    quint32 GetColumnFlags(int column) override { return TGridTestRow().GetColumnFlags(column); }
    QVariant GetCellValue(int column, int row) override
    {
        auto line = Line(row);
        return line ? line->GetValue(column) : QVariant();
    }
    QVariant GetCellDisplay(int column, int row) override
    {
        // The two picking columns answer their choices here, not the cell's own content, and these
        // are the same for every row.
        if (column == 3)
            return QStringLiteral("甲类=A\r\n乙类=B\r\n丙类=C");
        if (column == 4)
            return InterfaceToVariant(partners);
        return QVariant();
    }
    void SetCellValue(int column, int row, const QVariant& value) override
    {
        if (auto line = Line(row)) {
            ++writes;
            line->SetValue(column, value);
        }
    }
    quint32 GetCellFlags(int column, int) override { return GetColumnFlags(column); }
    QString GetCellHint(int column, int row) override
    {
        // A negative column asks for the hint of the row itself. That one counts from 1 (row 0
        // gives 第1行), while a cell's hint shows the indices as passed: column 1, row 0 gives 格1,0.
        return column < 0 ? QStringLiteral("第%1行").arg(row + 1) : QStringLiteral("格%1,%2").arg(column).arg(row);
    }
    Ref<IRow> GetRow(int index) override { return Line(index); }
    Ref<IRow> AddRow() override
    {
        auto row = NewRow();
        items->Add(row);
        return row;
    }
    Ref<IRow> InsertRow(int index) override
    {
        auto row = NewRow();
        // With three rows, index -1 inserts at the front and 99 is cut to 3, which appends.
        items->Insert(std::clamp(index, 0, items->Count()), row);
        return row;
    }
    int PasteElements(int, const Ref<IInterfaceList>&) override { return 0; }
    int PasteData(int, const QMimeData*) override { return 0; }

private:
    QUuid iid_ = NewGUID();
};
