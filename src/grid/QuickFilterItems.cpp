/*
 * Turns one cell into a set of ready filter conditions, each behind a menu entry. The cell's
 * value, flags and display text are read once, and every entry carries its own copy of a condition
 * built from them. Choosing an entry, or pressing Enter in the edit field, passes that condition
 * to apply. Only the first cell kind that matches adds its special entries.
 */
#include "grid/QuickFilterItems.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidgetAction>

#include "core/FormatRoutines.h"

void AddQuickFilterItems(QMenu& menu, const Ref<ICellSet>& cellSet, int column, int row, const TCellTextFormat& format,
                         const TApplyFilter& apply, QObject* context)
{
    const QVariant value = cellSet->GetCellValue(column, row);
    const quint32 flags = cellSet->GetCellFlags(column, row);
    TCellsetFilterData base;
    base.Column = column;
    base.Flags = flags;
    base.DisplayValue = cellSet->GetCellDisplay(column, row);
    auto addFilter = [&](const QString& caption, TCellsetFilterData data) {
        QAction* item = menu.addAction(caption);
        // apply and data are captured by value because the action fires after this function has
        // returned. The connection ends when context is destroyed.
        QObject::connect(item, &QAction::triggered, context, [apply, data] { apply(data); });
    };
    TCellsetFilterData eq = base;
    eq.Kind = FilterEqual;
    eq.Value = value;
    addFilter(QStringLiteral("按选定内容筛选(&S)"), eq);
    TCellsetFilterData ne = eq;
    ne.Kind = FilterNotEqual;
    addFilter(QStringLiteral("内容排除筛选(&X)"), ne);
    // The typed condition.
    auto* edit = new QLineEdit(&menu);
    edit->setFixedWidth(130);
    // The field starts with the cell's own value, so the user can edit it into a condition.
    edit->setText(format(flags, value));
    auto columns = cellSet->GetColumns();
    edit->setPlaceholderText(columns ? columns->GetVisibleCaption(column) : QString());
    edit->setToolTip(edit->placeholderText());
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(edit);
    menu.addAction(action);
    QMenu* owner = &menu;
    // The lambda uses edit and the menu by pointer; the menu owns the field. The text is parsed
    // before the menu is closed, and the condition is applied after that.
    QObject::connect(edit, &QLineEdit::returnPressed, context, [apply, edit, base, owner] {
        TCellsetFilterData typed = base;
        ParseFilterCondition(edit->text(), base.Flags, typed);
        owner->close();
        apply(typed);
    });
    // Flag and value must both fit: a cell flagged as a number whose value is not numeric gets no
    // bounds and goes on to the later kinds.
    if ((flags & (CellBit::Money | CellBit::Number)) && IsNumericVariant(value)) {
        TCellsetFilterData ge = eq;
        ge.Kind = FilterGreaterEqual;
        addFilter(QStringLiteral(">= %1").arg(format(flags, value)), ge);
        TCellsetFilterData le = eq;
        le.Kind = FilterLessEqual;
        addFilter(QStringLiteral("<= %1").arg(format(flags, value)), le);
    } else if ((flags & CellBit::DateTime) && value.metaType() == QMetaType::fromType<QDateTime>()
               && value.toDateTime().isValid()) {
        const QDate d = value.toDateTime().date();
        const QDate first(d.year(), d.month(), 1);
        TCellsetFilterData in = base;
        in.Kind = FilterBetween;
        in.LowValue = first.startOfDay();
        // The last day is found from the first of the next month, which handles leap years and
        // December. For 15 February 2024 the range runs from the 1st at 00:00 to the 29th at
        // 23:59:59.998.
        in.HighValue = QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59, 998));
        const QString month = QStringLiteral("%1年%2月").arg(d.year()).arg(d.month());
        addFilter(QStringLiteral("=  %1").arg(month), in);
        TCellsetFilterData out = in;
        out.Kind = FilterNotBetween;
        addFilter(QStringLiteral("<>%1").arg(month), out);
    } else if ((flags & CellBit::CheckBox) && value.metaType() == QMetaType::fromType<bool>()) {
        TCellsetFilterData yes = base;
        yes.Value = true;
        addFilter(QStringLiteral("= 是(True)"), yes);
        TCellsetFilterData no = base;
        no.Value = false;
        addFilter(QStringLiteral("= 否(False)"), no);
    } else if ((flags & CellBit::Text) && (flags & CellBit::QuickFilterLines)) {
        // The two-character break comes first in the pattern, so it splits once and leaves no
        // empty line between.
        const QStringList lines = base.DisplayValue.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        // Only the first three lines are offered; an empty line among them counts as one.
        for (int i = 0; i < lines.size() && i < 3; ++i) {
            TCellsetFilterData line = base;
            line.Value = lines[i];
            addFilter(QStringLiteral("=  %1").arg(lines[i]), line);
        }
    }
}
