/*
 * Reads a table once and keeps, per visible column, the few texts that decide how wide it must be.
 * The reading goes over the cells row by row, sorts each formatted value into texts kept whole or
 * texts that may wrap, and offers the pieces to small lists of the widest. The result is
 * remembered in one process-wide slot, so a continued page with the same cell set and counts gets
 * the same shared object without another pass.
 */
#include "grid/TableContents.h"

#include <cmath>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "grid/GridLog.h"

namespace {

// Surrogates count as narrow one by one, so a pair still weighs two in all.
bool IsWideChar(char16_t c)
{
    return c >= 0x1100 && !(c >= 0xD800 && c <= 0xDFFF);
}

bool IsBlankChar(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000;
}

// The last table read, for the pages that follow its first.
struct TLastContents {
    // Weak, so that remembering a table does not keep its cell set alive; once that is gone,
    // lock() gives null and cannot match.
    std::weak_ptr<ICellSet> cellSet;
    int rows = -1;
    int columns = -1;
    std::shared_ptr<const TTableContents> contents;
};

TLastContents& LastContents()
{
    static TLastContents last;
    return last;
}

}  // namespace

int TLongestTexts::Weight(QStringView text)
{
    int weight = 0;
    for (const QChar c : text)
        weight += IsWideChar(c.unicode()) ? 2 : 1;
    return weight;
}

// Keeps the list free of duplicates and unsorted. When full, a text must be strictly heavier than
// the lightest to replace it: with weights 5, 8 and 6 kept, a new 6 replaces the 5, while another
// 5 is dropped.
void TLongestTexts::Offer(QStringView text)
{
    if (text.isEmpty())
        return;
    const int weight = Weight(text);
    int lightest = -1;
    for (int i = 0; i < count_; ++i) {
        if (weights_[i] == weight && texts_[i] == text)
            return;
        if (lightest < 0 || weights_[i] < weights_[lightest])
            lightest = i;
    }
    int at = -1;
    if (count_ < Kept)
        at = count_++;
    else if (weight > weights_[lightest])
        at = lightest;
    else
        return;
    texts_[at] = text.toString();
    weights_[at] = weight;
}

QList<QString> TLongestTexts::Texts() const
{
    QList<QString> texts;
    for (int i = 0; i < count_; ++i)
        texts << texts_[i];
    return texts;
}

std::shared_ptr<const TTableContents> TTableContents::Of(const Ref<ICellSet>& cellSet, bool continued)
{
    auto contents = std::make_shared<TTableContents>();
    if (!cellSet)
        return contents;
    auto rows = cellSet->GetRows();
    auto columns = cellSet->GetColumns();
    const int rowCount = rows ? rows->Count() : 0;
    const int visible = columns ? columns->GetVisibleCount() : 0;
    TLastContents& last = LastContents();
    // Only identity and the two counts are compared, so a value changed in place between pages is
    // not noticed here.
    if (continued && last.contents && last.cellSet.lock() == cellSet && last.rows == rowCount && last.columns == visible)
        return last.contents;
    GuardedRun(lcGrid(), [&] {
        contents->Read(*cellSet);
    });
    last = {cellSet, rowCount, visible, contents};
    return contents;
}

void TTableContents::Read(ICellSet& cellSet)
{
    auto columns = cellSet.GetColumns();
    auto rows = cellSet.GetRows();
    const int visible = columns ? columns->GetVisibleCount() : 0;
    const int rowCount = rows ? rows->Count() : 0;
    QList<double> sums(visible, 0.0);
    for (int p = 0; p < visible; ++p) {
        TColumnContents column;
        column.caption = columns->GetVisibleCaption(p);
        column.flags = cellSet.GetCellFlags(p, 0);
        Columns << column;
    }
    const auto cells = cellSet.NewCellReader();
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p < visible; ++p) {
            const quint32 flags = cells->Flags(p, r);
            const QVariant value = cells->Value(p, r);
            const QString text = FormatCellText(flags, value);
            if (text.isEmpty())
                continue;
            TColumnContents& column = Columns[p];
            column.empty = false;
            // Sizes are added without sign, so that the sum bounds what any page can reach: 500,
            // -400 and 300 give 1200, where the signed sum of 400 would be less than a page
            // holding just 500 and 300.
            if ((flags & CellBit::Summed) && IsNumericVariant(value))
                sums[p] += std::fabs(value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().ToDouble()
                                                                                         : value.toDouble());
            if (flags & (CellBit::DateTime | CellBit::Number | CellBit::Money)) {
                column.wholes.Offer(text);
                continue;
            }
            // Lines, and the runs between blanks and wide characters (where
            // a line may break) within them.
            const QStringView all(text);
            qsizetype lineStart = 0, runStart = -1;
            for (qsizetype i = 0; i <= all.size(); ++i) {
                // A line break is assumed past the end, which closes the last run and line: "AB12
                // 中文" offers the word "AB12" at the blank and the whole line at the end.
                const char16_t c = i < all.size() ? all[i].unicode() : u'\n';
                const bool breaks = IsBlankChar(c) || IsWideChar(c);
                if (breaks && runStart >= 0) {
                    column.words.Offer(all.mid(runStart, i - runStart));
                    runStart = -1;
                } else if (!breaks && runStart < 0) {
                    runStart = i;
                }
                if (c == u'\n') {
                    column.lines.Offer(all.mid(lineStart, i - lineStart).trimmed());
                    lineStart = i + 1;
                }
            }
        }
    }
    // A sum of zero leaves the total empty, so it asks for no width.
    for (int p = 0; p < visible; ++p)
        if (sums[p] > 0)
            Columns[p].total = FormatCellText(Columns[p].flags, QVariant(sums[p]));
}
