/*
 * Keeps the column layout of a list: the order, captions and visibility of its columns, its sort
 * columns and the column to sum in print. EnsureLoaded fills the layout on first need, from the
 * stored options if there are any and otherwise from the source through DoLoadColumns, which the
 * variants at the end supply. Stored text is applied on top of freshly loaded columns, since it
 * rearranges and marks columns but does not create them. The menus and the design dialog work on
 * the same list, and loaded_ tells whether it can be used as it is.
 */
#include "grid/ColumnsAbleOp.h"

#include <QActionGroup>
#include <QPointer>
#include <QRegularExpression>

#include "core/Guid.h"
#include "core/Option.h"
#include "core/Program.h"
#include "core/SmartElement.h"
#include "core/TagScanner.h"
#include "grid/FmDesignColumns.h"
#include "grid/GridLog.h"

namespace {

// A name's place here is the index that GetAttrValue and SetAttrValue switch on, so names and
// cases must stay in step. The other values are lists by position in the arranged layout, which is
// why the sequence is written first.
const char* const kAttrNames[] = {"AbsoluteIndexSequence", "DisplayCaptions", "Captions", "VisibleSet", "VisibleList"};

// The user options: the process's, or a fresh object over the program's key.
std::unique_ptr<TOption> OwnOption()
{
    auto program = GetProgram();
    return std::make_unique<TOption>(program ? program->GetRegistryKey() : QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0"));
}

// The reference may point into `holder`, so the caller must keep the holder alive for as long as
// it uses the options.
TOption& Options(std::unique_ptr<TOption>& holder)
{
    if (TOption* global = GlobalOption())
        return *global;
    holder = OwnOption();
    return *holder;
}

// A caption kept on one line of the stored text.
QString OneLine(const QString& text)
{
    // Captions are stored one to a line. A break inside a caption would add a line, and
    // SetAttrValue would then refuse the whole list because the count is off.
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

}  // namespace

TColumnsAbleOp::TColumnsAbleOp(IInterface* controller) : TContainedObject(controller)
{
    // GetOptionKey falls back on this interface when the owner has no column key of its own.
    Q_ASSERT_X(query<IParentUniqueElement>(controller), "TColumnsAbleOp",
               "the owner of a column layout must answer IParentUniqueElement");
}

TColumnsAbleOp::~TColumnsAbleOp() = default;

TTagXmlOp& TColumnsAbleOp::TagOp()
{
    // Made on first use, as a layout that applies no stored text has no need of it.
    if (!tagOp_)
        tagOp_ = std::make_unique<TTagXmlOp>(static_cast<IColumnsAble*>(this));
    return *tagOp_;
}

void TColumnsAbleOp::SetColumnList(const TCellColumns& columns)
{
    columns_ = columns;
    // An empty list does not count as loaded, so the next EnsureLoaded still fetches the columns.
    if (!columns_.isEmpty())
        loaded_ = true;
}

bool TColumnsAbleOp::IsVisible(int index)
{
    // The index is a place in columns_, hidden columns included; it is neither a source index nor
    // a visible position.
    return index >= 0 && index < columns_.size() && columns_[index].Visible;
}

void TColumnsAbleOp::SetVisible(int index, bool visible)
{
    if (index >= 0 && index < columns_.size())
        columns_[index].Visible = visible;
}

int TColumnsAbleOp::GetVisibleCount()
{
    int count = 0;
    for (const auto& c : columns_)
        count += c.Visible ? 1 : 0;
    return count;
}

// Positions count visible columns alone. With the sources 2, 0, 1 and source 0 hidden, position 1
// gives 1. A position out of range gives 0, which is also a valid source, so callers check the
// range first.
int TColumnsAbleOp::GetSourceIndex(int position)
{
    int seen = 0;
    for (const auto& c : columns_) {
        if (!c.Visible)
            continue;
        if (seen == position)
            return c.SourceIndex;
        ++seen;
    }
    return 0;
}

HResult TColumnsAbleOp::ApplyToListColumns(QStringList& columns)
{
    // The captions are filled in from whatever columns there are, even when loading failed; the
    // result tells the caller which it was.
    const HResult loaded = EnsureLoaded();
    // One list column per visible column, in order: the list's first columns
    // are recaptioned, missing ones added and surplus ones dropped.
    columns.clear();
    for (const auto& c : columns_)
        if (c.Visible)
            columns << (c.DisplayCaption.isEmpty() ? c.Caption : c.DisplayCaption);
    return loaded;
}

QString TColumnsAbleOp::GetVisibleCaption(int position)
{
    int seen = 0;
    for (const auto& c : columns_) {
        if (!c.Visible)
            continue;
        if (seen == position)
            return c.DisplayCaption.isEmpty() ? c.Caption : c.DisplayCaption;
        ++seen;
    }
    return QString();
}

// The reverse of GetSourceIndex: from the sort column's source index to its visible position, or
// -1 when that column is hidden or none is set.
int TColumnsAbleOp::GetSortColumnPosition()
{
    if (sortColumn_ < 0)
        return -1;
    int seen = 0;
    for (const auto& c : columns_) {
        if (!c.Visible)
            continue;
        if (c.SourceIndex == sortColumn_)
            return seen;
        ++seen;
    }
    return -1;
}

void TColumnsAbleOp::SetSortColumnAt(int position)
{
    // Without this check a position past the end would sort by source column 0.
    if (position < 0 || position >= GetVisibleCount())
        return;
    SetSortColumn(GetSourceIndex(position));
}

// Choosing the first sort column again switches the order between 1 and 2; another column moves to
// the front with order 1. Choosing 3, 3, 5, 3 leaves the columns 3, 5 and the order 1, the earlier
// columns staying behind as further keys.
void TColumnsAbleOp::SetSortColumn(int source)
{
    sortColumn_ = source;
    if (sortColumns_.isEmpty()) {
        sortColumns_ = {source};
        sortOrder_ = 1;
    } else if (sortColumns_.first() == source) {
        sortOrder_ = sortOrder_ == 1 ? 2 : 1;
    } else {
        // An older place of the column could never decide an order again:
        // it leaves the list, so that keys do not pile up with every click.
        sortOrder_ = 1;
        sortColumns_.removeAll(source);
        sortColumns_.prepend(source);
    }
}

QString TColumnsAbleOp::GetPrintSumCaption()
{
    // A negative printSumColumn_ means that no column is chosen, and the general caption is used.
    for (const auto& c : columns_)
        if (c.SourceIndex == printSumColumn_ && printSumColumn_ >= 0)
            return c.Caption;
    return QStringLiteral("合计");
}

HResult TColumnsAbleOp::LoadColumns()
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        const HResult result = DoLoadColumns();
        // The sort keys start afresh from the source's sort column, but only after a full load; a
        // failed one leaves them alone. loaded_ is left to the callers, which may still have
        // stored text to apply.
        if (result == S_OK) {
            sortColumns_.clear();
            if (sortColumn_ >= 0)
                sortColumns_.append(sortColumn_);
        }
        return result;
    });
}

HResult TColumnsAbleOp::LoadStoredOptions()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // Cleared first, so that any way out before the end leaves the layout to be loaded again.
        loaded_ = false;
        std::unique_ptr<TOption> holder;
        QString text;
        if (!Options(holder).ReadColumnOption(GetOptionKey(), text))
            return S_FALSE;
        // The source's columns must be there before the text is applied: SetAttrValue compares the
        // text's counts with them and arranges them by source index.
        if (LoadColumns() != S_OK)
            return S_FALSE;
        ApplyStoredText(text);
        loaded_ = true;
        return S_OK;
    });
}

HResult TColumnsAbleOp::EnsureLoaded()
{
    if (loaded_)
        return S_OK;
    // Stored options come first and the source's plain columns second. When both fail loaded_
    // stays false, so the next call tries again.
    if (LoadStoredOptions() == S_OK)
        return S_OK;
    if (LoadColumns() == S_OK)
        loaded_ = true;
    return loaded_ ? S_OK : S_FALSE;
}

HResult TColumnsAbleOp::DeleteStoredOptions()
{
    std::unique_ptr<TOption> holder;
    return Options(holder).DeleteColumnOption(GetOptionKey());
}

HResult TColumnsAbleOp::StoreOptions()
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        std::unique_ptr<TOption> holder;
        Options(holder).WriteColumnOption(GetOptionKey(), GetStoredText());
        return S_OK;
    });
}

void TColumnsAbleOp::ShowAllColumns()
{
    for (auto& c : columns_)
        c.Visible = true;
}

bool TColumnsAbleOp::HasOwnColumnKey()
{
    return query<IColumnUniqueElement>(Controller()) != nullptr;
}

QString TColumnsAbleOp::GetOptionKey()
{
    // A key of the owner's own wins. Otherwise the key is made of class name and interface id, so
    // owners with the same two share one stored layout.
    if (auto own = query<IColumnUniqueElement>(Controller()))
        return own->GetColumnOptionKey();
    auto element = query<IParentUniqueElement>(Controller());
    if (!element)
        return QString();
    return ClassNameOf(element->GetClassType()) + GUIDToString(element->GetIID());
}

// ---- Stored text ---------------------------------------------------------------

QString TColumnsAbleOp::GetAttrName(int index)
{
    return index >= 0 && index < 5 ? QString::fromLatin1(kAttrNames[index]) : QString();
}

QVariant TColumnsAbleOp::GetAttrValue(int index)
{
    QStringList lines;
    switch (index) {
    case 0:
        for (const auto& c : columns_)
            lines << QString::number(c.SourceIndex);
        return lines.join(QStringLiteral("\r\n"));
    case 1:
        for (const auto& c : columns_)
            lines << OneLine(c.DisplayCaption);
        return lines.join(QStringLiteral("\r\n"));
    case 2:
        for (const auto& c : columns_)
            lines << OneLine(c.Caption);
        return lines.join(QStringLiteral("\r\n"));
    case 3: {
        // Bit i stands for column i: visible, hidden, visible gives 5. The loop stops at 32
        // because a longer shift is undefined. The number is written signed, so 32 visible columns
        // give -1.
        quint32 bits = 0;
        for (int i = 0; i < columns_.size() && i < 32; ++i)
            if (columns_[i].Visible)
                bits |= (1u << i);
        return QString::number(qint32(bits));
    }
    case 4: {
        // Every column's visibility, beyond the 32 the number holds.
        QString flags;
        for (const auto& c : columns_)
            flags += c.Visible ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    default:
        return QVariant();
    }
}

void TColumnsAbleOp::SetAttrValue(int index, const QVariant& value)
{
    const QString text = value.toString();
    const int n = columns_.size();
    switch (index) {
    case 0: {
        TIntegerArray order;
        if (!TextToIntegerArray(text, order))
            return;
        // The order is taken only when it names every index from 0 to n - 1 once. For three
        // columns 2, 0, 1 passes, while 2, 2, 1 is dropped and the present order stays.
        if (order.size() == n) {
            QList<bool> seen(n, false);
            bool complete = true;
            for (int v : order) {
                if (v < 0 || v >= n || seen[v]) {
                    complete = false;
                    break;
                }
                seen[v] = true;
            }
            if (complete) {
                TCellColumns arranged;
                // Columns are looked up by source index, not by place, so this also works on a
                // layout that is already rearranged. Sources 0, 1, 2 with the order 2, 0, 1 become
                // 2, 0, 1.
                for (int v : order)
                    for (const auto& c : columns_)
                        if (c.SourceIndex == v) {
                            arranged << c;
                            break;
                        }
                // A source index missing from the layout would leave the new list short, and a
                // column would be lost.
                if (arranged.size() == n)
                    columns_ = arranged;
            }
        }
        loaded_ = true;
        return;
    }
    case 1: {
        // Split exactly as written, so an empty last caption keeps its line.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Splitting an empty text gives one empty line. That is right for a single column with an
        // empty caption, but for any other number it means no lines.
        if (text.isEmpty())
            lines = n == 1 ? QStringList{QString()} : QStringList{};
        if (lines.size() != n) {
            // Second try for text with other line breaks or a closing one: "A\nB\n" for two
            // columns splits into three pieces, and the empty last one is dropped. The pair comes
            // first in the pattern so that it counts as one break.
            lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
        }
        if (lines.size() != n)
            return;
        for (int i = 0; i < n; ++i)
            columns_[i].DisplayCaption = lines[i];
        return;
    }
    case 2:
        return;  // captions always come from the source
    case 3: {
        bool ok = false;
        // Read as 64 bits, so that the signed and the unsigned spelling both fit: -1 and
        // 4294967295 give the same 32 set bits.
        const qint64 bits = text.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        const quint32 word = quint32(bits);
        // The number has no bit for columns from the 33rd on, so they are hidden here; the flags
        // of index 4 carry theirs.
        for (int i = 0; i < n; ++i)
            columns_[i].Visible = i < 32 && (word & (1u << i));
        return;
    }
    case 4: {
        const QString flags = text.trimmed();
        // One character per column, or the text is ignored as a whole and the visibility stays as
        // it was.
        if (flags.size() != n || flags.contains(QRegularExpression(QStringLiteral("[^01]"))))
            return;
        for (int i = 0; i < n; ++i)
            columns_[i].Visible = flags.at(i) == QLatin1Char('1');
        return;
    }
    default:
        return;
    }
}

QString TColumnsAbleOp::GetStoredText()
{
    // Line lists keep their plain line breaks, so that the text reads as it
    // always did; only markup characters are escaped.
    QStringList pieces;
    for (int i = 0; i < GetAttrCount(); ++i) {
        // Both values go in with a single arg call, so a caption that itself contains %1 is not
        // taken for a placeholder.
        pieces << QStringLiteral("<%1>%2</%1>").arg(GetAttrName(i), XmlEscapeMarkup(GetAttrValue(i).toString()));
    }
    return pieces.join(QStringLiteral("\r\n"));
}

void TColumnsAbleOp::ApplyStoredText(const QString& text)
{
    TagOp().Set_XMLValue(text);
}

// ---- Synchronisation, menus -------------------------------------------------------

HResult TColumnsAbleOp::Synchronize(int kind, const Ref<IInterface>&)
{
    // Kind 0 reads the stored options and kind 1 writes them; the second argument plays no part.
    if (kind == 0)
        return LoadStoredOptions();
    if (kind == 1)
        return StoreOptions();
    return S_FALSE;
}

Ref<ISynchronizationAble> TColumnsAbleOp::GetSynchronizationAble()
{
    return std::dynamic_pointer_cast<ISynchronizationAble>(SelfRef());
}

Ref<IContextMenuAble> TColumnsAbleOp::GetContextMenuAble()
{
    return std::dynamic_pointer_cast<IContextMenuAble>(SelfRef());
}

HResult TColumnsAbleOp::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    // With an empty callback a click still changes the columns, but nobody is told.
    return BuildColumnsMenu(menu, TMenuCallback());
}

void TColumnsAbleOp::AddColumnItems(QMenu& menu, const TCellColumns& columns, const TMenuCallback& callback)
{
    for (int i = 0; i < columns.size(); ++i) {
        const TCellColumn& c = columns[i];
        QAction* item = menu.addAction(c.DisplayCaption.isEmpty() ? c.Caption : c.DisplayCaption);
        item->setCheckable(true);
        item->setChecked(c.Visible);
        // The column's absolute index in the layout itself.
        int index = -1;
        // `columns` may be a rearranged copy, so an item's place in the menu says nothing about
        // its place in columns_. The source index is what both lists share.
        for (int k = 0; k < columns_.size(); ++k)
            if (columns_[k].SourceIndex == c.SourceIndex) {
                index = k;
                break;
            }
        item->setData(index);
        // The first item cannot be unticked, so this menu alone cannot hide every column.
        if (i == 0)
            item->setEnabled(false);
        // The connection ends with the menu. It holds a plain pointer to this layout and an index
        // fixed now, so the layout must outlive the menu and keep its order while the menu is
        // open.
        QObject::connect(item, &QAction::triggered, &menu, [this, item, index, callback](bool checked) {
            GuardedRun(lcGrid(), [&] {
                SetVisible(index, checked);
                if (callback)
                    callback(item);
            });
        });
    }
}

void TColumnsAbleOp::AddCommandItems(QMenu& menu, const TMenuCallback& callback)
{
    QAction* all = menu.addAction(QStringLiteral("显示所有列(&A)"));
    QObject::connect(all, &QAction::triggered, &menu, [this, all, callback] {
        GuardedRun(lcGrid(), [&] {
            ShowAllColumns();
            if (callback)
                callback(all);
        });
    });
    QAction* reset = menu.addAction(QStringLiteral("重置显示列(&D)"));
    QObject::connect(reset, &QAction::triggered, &menu, [this, reset, callback] {
        GuardedRun(lcGrid(), [&] {
            // The source's columns replace the current ones, and the stored text is deleted so
            // that the next load does not bring the old layout back.
            LoadColumns();
            DeleteStoredOptions();
            if (callback)
                callback(reset);
        });
    });
    QAction* design = menu.addAction(QStringLiteral("自定义显示列(&O)"));
    QObject::connect(design, &QAction::triggered, &menu, [this, design, callback] {
        GuardedRun(lcGrid(), [&] {
            // DesignColumns answers 0 when the dialog was accepted; after a cancelled one nothing
            // has to be refreshed.
            if (DesignColumns() == 0 && callback)
                callback(design);
        });
    });
}

HResult TColumnsAbleOp::BuildColumnsMenu(QMenu& menu, const TMenuCallback& callback)
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        EnsureLoaded();
        AddColumnItems(menu, columns_, callback);
        menu.addSeparator();
        QMenu* sums = menu.addMenu(QStringLiteral("设定打印合计列"));
        auto* group = new QActionGroup(sums);
        // Exclusive, because one column at most is summed.
        group->setExclusive(true);
        for (const auto& c : columns_) {
            QAction* item = sums->addAction(c.DisplayCaption.isEmpty() ? c.Caption : c.DisplayCaption);
            item->setCheckable(true);
            item->setChecked(c.SourceIndex == printSumColumn_);
            item->setData(10);
            group->addAction(item);
            // Copied out because `c` refers to a list element that may be gone or replaced by the
            // time of the click.
            const int source = c.SourceIndex;
            QObject::connect(item, &QAction::triggered, &menu, [this, item, source, callback] {
                SetPrintSumColumn(source);
                if (callback)
                    callback(item);
            });
        }
        menu.addSeparator();
        AddCommandItems(menu, callback);
        return S_OK;
    });
}

HResult TColumnsAbleOp::BuildColumnsMenuOrdered(QMenu& menu, const TIntegerArray& order, const TMenuCallback& callback)
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        EnsureLoaded();
        // The order affects the menu alone; working on a copy leaves the layout as it is.
        TCellColumns copy = columns_;
        // An order that does not have one entry per visible column is left aside, and the menu
        // follows the layout.
        if (order.size() == GetVisibleCount()) {
            // Visible positions of the copy, as absolute indexes.
            auto absoluteOf = [&copy](int position) {
                // Hidden columns are passed over: with visible, hidden, visible, position 1 is
                // index 2. The copy is captured by reference, so earlier swaps are taken into
                // account.
                int seen = 0;
                for (int k = 0; k < copy.size(); ++k)
                    if (copy[k].Visible) {
                        if (seen == position)
                            return k;
                        ++seen;
                    }
                return -1;
            };
            QList<bool> consumed(order.size(), false);
            for (int i = 0; i < order.size(); ++i) {
                const int o = order[i];
                if (o == i || o < 0 || o >= order.size() || consumed[o])
                    continue;
                consumed[o] = true;
                const int a = absoluteOf(o);
                const int b = absoluteOf(i);
                if (a >= 0 && b >= 0)
                    copy.swapItemsAt(a, b);
            }
        }
        AddColumnItems(menu, copy, callback);
        menu.addSeparator();
        AddCommandItems(menu, callback);
        return S_OK;
    });
}

int TColumnsAbleOp::DesignColumns()
{
    // A failure answers 1 like a cancelled dialog, so the menu reports no change.
    return Guarded(lcGrid(), 1, [&] {
        const bool ownKey = HasOwnColumnKey();
        EnsureLoaded();
        TFmDesignColumns dialog(this, ownKey);
        return dialog.exec() == QDialog::Accepted ? 0 : 1;
    });
}

// ---- Variants ---------------------------------------------------------------------

HResult TDesignAbleCellsetColumnsAbleOp::DoLoadColumns()
{
    auto design = query<IDesignAbleCellset>(Controller());
    if (!design)
        return E_FAIL;
    const int n = design->GetColumnCount();
    // A source without columns leaves the present list untouched.
    if (n <= 0)
        return S_FALSE;
    TCellColumns columns;
    for (int i = 0; i < n; ++i) {
        TCellColumn c;
        c.Caption = design->GetColumnCaption(i);
        // Source indexes run from 0 to n - 1 without gaps, which the check of a stored order in
        // SetAttrValue relies on.
        c.SourceIndex = i;
        c.Visible = design->IsColumnHidden(i) == 0;
        columns << c;
    }
    // Assigned once the new list is complete, so a failure while reading the captions keeps the
    // old columns whole.
    columns_ = columns;
    sortColumn_ = design->GetSortColumn();
    sortOrder_ = design->GetSortOrder();
    return S_OK;
}

TMutiColumnsAbleOp::TMutiColumnsAbleOp(IInterface* controller, QList<Ref<IColumnsAble>> layouts)
    : TColumnsAbleOp(controller), layouts_(std::move(layouts))
{
}

void TMutiColumnsAbleOp::SetMode(int mode)
{
    if (mode != mode_) {
        mode_ = mode;
        // The columns of the former mode stay in place until the next EnsureLoaded replaces them;
        // setting the same mode again costs no reload.
        loaded_ = false;
    }
}

Ref<IColumnsAble> TMutiColumnsAbleOp::CurrentLayout()
{
    // A mode without a layout gives null, and DoLoadColumns then answers S_FALSE and changes
    // nothing.
    return mode_ >= 0 && mode_ < layouts_.size() ? layouts_[mode_] : nullptr;
}

HResult TMutiColumnsAbleOp::DoLoadColumns()
{
    auto layout = CurrentLayout();
    if (!layout)
        return S_FALSE;
    // The layout of the mode loads itself first, and its columns and sorting are then taken over
    // whatever the result. The result is passed on because LoadColumns resets the sort keys on
    // S_OK alone.
    const HResult result = layout->LoadColumns();
    columns_ = layout->GetColumnList();
    sortColumn_ = layout->GetSortColumn();
    sortOrder_ = layout->GetSortOrder();
    return result;
}
