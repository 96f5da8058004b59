/*
 * Shows an instalment schedule as a table, with a spin box for the number of instalments and a
 * small editor for the selected row. Selecting a row copies its date and amount into the editor,
 * and editing there writes straight back into the row. A changed count calls refill_, which leaves
 * building the new schedule to the owner. The flag showing_ is up while the code itself fills the
 * controls, so that their signals are not taken for user input. Edits and fills by the user clear
 * followsTotal_.
 */
#include "hosts/InstalmentTableBox.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ListItemCollection.h"
#include "grid/CellView.h"
#include "grid/MoneyEdit.h"
#include "hosts/HostsLog.h"
#include "product/RowSetInterfaces.h"

TInstalmentTableBox::TInstalmentTableBox(QWidget* parent, const QString& name, const QString& countName,
                                         std::function<QString(const Ref<IInstallmentElement>&)> rowCaption)
    : QWidget(parent), rowCaption_(std::move(rowCaption))
{
    setObjectName(name);
    table_ = new TCellView(this);
    table_->setObjectName(name + QStringLiteral("Table"));
    table_->setMinimumHeight(120);
    count_ = new QSpinBox(this);
    count_->setObjectName(countName);
    count_->setRange(1, 99);
    count_->setValue(3);
    // The number changes by steps only. If it could be typed, entering 12 would pass through 1 and
    // refill the schedule with a single row on the way.
    if (auto* text = count_->findChild<QLineEdit*>())
        text->setReadOnly(true);
    rowBox_ = new QGroupBox(this);
    rowBox_->setObjectName(name + QStringLiteral("Row"));
    auto* rowForm = new QFormLayout(rowBox_);
    rowDate_ = new QDateEdit(rowBox_);
    rowDate_->setCalendarPopup(true);
    rowAmount_ = new TMoneyEdit(rowBox_);
    rowForm->addRow(QStringLiteral("日期"), rowDate_);
    rowForm->addRow(QStringLiteral("付款金额"), rowAmount_);
    rowBox_->hide();
    auto* side = new QVBoxLayout;
    side->addWidget(count_);
    side->addWidget(rowBox_);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addLayout(side);
    connect(count_, &QSpinBox::valueChanged, this, [this] {
        if (showing_ || !refill_)
            return;
        GuardedRun(lcHosts(), [&] {
            refill_();
        });
    });
    connect(rowDate_, &QDateEdit::dateChanged, this, [this] { RowEdited(); });
    // textEdited fires for typing but not when the program sets the text, whereas dateChanged
    // above fires for both and relies on showing_.
    connect(rowAmount_, &QLineEdit::textEdited, this, [this] { RowEdited(); });
    // The table keeps its selection model whatever schedule it shows.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TInstalmentTableBox::RowSelected);
    // A click on the row that is already current raises no currentRowChanged, so clicks are
    // connected as well; they bring back an editor that was hidden.
    connect(table_, &QAbstractItemView::clicked, this, &TInstalmentTableBox::RowSelected);
    connect(table_, &TCellView::RowActivated, this, &TInstalmentTableBox::OpenRow);
    table_->installEventFilter(this);
}

bool TInstalmentTableBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain F2 opens the row. It is consumed here, so the table's own handling of the key
    // does not run.
    if (watched == table_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        OpenRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int TInstalmentTableBox::Count() const
{
    return count_->value();
}

void TInstalmentTableBox::SetCount(int count)
{
    // Shows a count without calling refill_. The spin box clamps to its range: 0 appears as 1 and
    // 120 as 99, so Count() may differ from the number passed in.
    showing_ = true;
    count_->setValue(count);
    showing_ = false;
}

void TInstalmentTableBox::SetSchedule(const Ref<IInstallmentSet>& schedule)
{
    schedule_ = schedule;
    // The editor still shows a row of the earlier schedule, so it is hidden until a row of the new
    // one is selected.
    rowBox_->hide();
    // A null schedule, or one that is not a TLIstItemCollection, leaves the table without a cell
    // set.
    auto list = std::dynamic_pointer_cast<TLIstItemCollection>(schedule);
    table_->SetCellSet(list ? list->GetCellSet() : nullptr);
    if (auto* header = table_->horizontalHeader(); header && header->count() >= 3) {
        header->resizeSection(0, 70);
        header->resizeSection(1, 120);
        header->resizeSection(2, 120);
    }
}

void TInstalmentTableBox::Redraw()
{
    table_->SyncWithCellSet();
    table_->viewport()->update();
    // The row still selected shows its new date and amount.
    RowSelected();
}

void TInstalmentTableBox::SelectRow(int row)
{
    table_->setCurrentIndex(table_->model()->index(row, 0));
    RowSelected();
}

void TInstalmentTableBox::OpenRow()
{
    RowSelected();
    // Once the mouse is done with the table (a double click ends with a
    // release there), the cursor goes into the row's date.
    if (!rowBox_->isHidden())
        QMetaObject::invokeMethod(
            rowDate_, [date = QPointer<QDateEdit>(rowDate_)] {
                // The call runs later from the event queue, when the box may be gone or hidden
                // again; the QPointer and the visibility test cover both.
                if (date && date->isVisible())
                    date->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
}

Ref<IInstallmentElement> TInstalmentTableBox::SelectedRow()
{
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? query<IInstallmentElement>(table_->GetRowAt(current.row())) : nullptr;
}

void TInstalmentTableBox::RowSelected()
{
    try {
        auto row = SelectedRow();
        if (!row) {
            rowBox_->hide();
            return;
        }
        // Without the flag, setDate would raise dateChanged and run RowEdited while the editor
        // still holds the previous row's amount, writing that amount into this row and clearing
        // followsTotal_.
        showing_ = true;
        rowBox_->setTitle(rowCaption_ ? rowCaption_(row) : row->GetCaption());
        rowDate_->setDate(row->GetDueDate().date());
        rowAmount_->SetValue(row->GetAmount());
        rowBox_->show();
        showing_ = false;
    } catch (...) {
        // The flag must drop on this path too; left up, it would make the box ignore every later
        // edit and count change.
        showing_ = false;
        LogCaughtException(lcHosts());
    }
}

void TInstalmentTableBox::RowEdited()
{
    if (showing_)
        return;
    GuardedRun(lcHosts(), [&] {
        auto row = SelectedRow();
        if (!row)
            return;
        // Both fields are written whichever one changed. The due date is stored at midnight, so
        // any time of day it had is lost, and the amount is rounded to four decimals: 33.33335
        // cannot stay as typed.
        row->SetDueDate(QDateTime(rowDate_->date(), QTime(0, 0)));
        row->SetAmount(rowAmount_->Value().Rounded(4));
        followsTotal_ = false;
        table_->viewport()->update();
    });
}

void TInstalmentTableBox::AddFillButtons(const QString& amountCaption, const QString& dateCaption)
{
    // The cast holds because the constructor gave rowBox_ a QFormLayout. Call this once per box,
    // since each call adds another pair of buttons.
    auto* form = static_cast<QFormLayout*>(rowBox_->layout());
    fillAmount_ = new QPushButton(amountCaption, rowBox_);
    fillDate_ = new QPushButton(dateCaption, rowBox_);
    form->addRow(fillAmount_, fillDate_);
    connect(fillAmount_, &QPushButton::clicked, this, [this] { FillAmountsDown(); });
    connect(fillDate_, &QPushButton::clicked, this, [this] { FillDatesDown(); });
}

void TInstalmentTableBox::FillAmountsDown()
{
    auto row = SelectedRow();
    if (!row || !schedule_)
        return;
    // The amount comes from the editor and the selected row marks where the filling starts; the
    // schedule itself changes the rows, and the table only needs repainting.
    schedule_->SetAmountsFrom(row, rowAmount_->Value().Rounded(4));
    followsTotal_ = false;
    table_->viewport()->update();
}

void TInstalmentTableBox::FillDatesDown()
{
    auto row = SelectedRow();
    if (!row || !schedule_)
        return;
    // Uses midnight like RowEdited, so filled dates and dates edited by hand compare alike.
    schedule_->SetDueDatesFrom(row, QDateTime(rowDate_->date(), QTime(0, 0)));
    followsTotal_ = false;
    table_->viewport()->update();
}

#include "moc_InstalmentTableBox.cpp"
