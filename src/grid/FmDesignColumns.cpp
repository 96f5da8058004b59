/*
 * Lets the user choose, order and rename the columns of a layout. Fill copies the layout's columns
 * into columns_ and shows them in list_, where row i stands for columns_[i]. Order and captions
 * change in both at once, but check marks live in the list until Swap or Confirm copies them into
 * Visible. Confirm hands the edited copy to the layout; SystemDefault instead acts on the layout
 * at once.
 */
#include "grid/FmDesignColumns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/ColumnsAbleOp.h"

// The reference leads to one function object shared by all dialogs, so a replacement stays in
// force until it is set again. The result, not the name, tells whether the user confirmed.
std::function<bool(const QString&, QString&)>& TFmDesignColumns::NameAsker()
{
    static std::function<bool(const QString&, QString&)> asker = [](const QString& caption, QString& name) {
        bool ok = false;
        name = QInputDialog::getText(nullptr, QStringLiteral("显示名称"), QStringLiteral("请输入新的显示名称"),
                                     QLineEdit::Normal, caption, &ok);
        return ok;
    };
    return asker;
}

TFmDesignColumns::TFmDesignColumns(TColumnsAbleOp* layout, bool allowDefault, QWidget* parent)
    : QDialog(parent), layout_(layout)
{
    setWindowTitle(QStringLiteral("自定义显示列"));
    resize(388, 460);
    list_ = new QListWidget(this);
    up_ = new QPushButton(QStringLiteral("上移"), this);
    down_ = new QPushButton(QStringLiteral("下移"), this);
    reset_ = new QPushButton(QStringLiteral("重置数据"), this);
    system_ = new QPushButton(QStringLiteral("系统缺省"), this);
    rename_ = new QPushButton(QStringLiteral("更改列名"), this);
    rename_->setToolTip(QStringLiteral("更改列名称"));
    default_ = new QCheckBox(QStringLiteral("设为默认值"), this);
    default_->setEnabled(allowDefault);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {up_, down_, reset_, system_, rename_})
        side->addWidget(b);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(default_);
    bottom->addStretch();
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(bottom);

    connect(up_, &QPushButton::clicked, this, &TFmDesignColumns::MoveUp);
    connect(down_, &QPushButton::clicked, this, &TFmDesignColumns::MoveDown);
    connect(reset_, &QPushButton::clicked, this, &TFmDesignColumns::ResetData);
    connect(system_, &QPushButton::clicked, this, &TFmDesignColumns::SystemDefault);
    connect(rename_, &QPushButton::clicked, this, &TFmDesignColumns::Rename);
    connect(ok_, &QPushButton::clicked, this, &TFmDesignColumns::Confirm);
    connect(cancel_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The first column always stays shown.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Setting the mark fires itemChanged again; that second call finds the item checked and
        // ends there.
        if (list_->row(item) == 0 && item->checkState() != Qt::Checked)
            item->setCheckState(Qt::Checked);
    });
    // The layout is read already here, so it must not be null.
    Fill(layout_->GetColumnList(), true);
}

void TFmDesignColumns::Fill(const TCellColumns& columns, bool useDisplayCaptions)
{
    columns_ = columns;
    QSignalBlocker block(list_);
    list_->clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const TCellColumn& c = columns_[i];
        auto* item = new QListWidgetItem(useDisplayCaptions && !c.DisplayCaption.isEmpty() ? c.DisplayCaption : c.Caption);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.Visible || i == 0 ? Qt::Checked : Qt::Unchecked);
        list_->addItem(item);
    }
}

void TFmDesignColumns::Swap(int a, int b)
{
    if (a < 0 || b < 0 || a >= columns_.size() || b >= columns_.size())
        return;
    // Keep the check marks with their columns.
    for (int i = 0; i < columns_.size(); ++i)
        columns_[i].Visible = list_->item(i)->checkState() == Qt::Checked;
    columns_.swapItemsAt(a, b);
    QSignalBlocker block(list_);
    for (int i : {a, b}) {
        const TCellColumn& c = columns_[i];
        list_->item(i)->setText(c.DisplayCaption.isEmpty() ? c.Caption : c.DisplayCaption);
        // Row 0 is shown checked whatever its column says. A hidden column moved to the top is
        // therefore checked, and the next Swap reads that mark back as Visible, so it stays
        // visible when it moves down again.
        list_->item(i)->setCheckState(c.Visible || i == 0 ? Qt::Checked : Qt::Unchecked);
    }
    // Row b holds the moved column now, so repeated clicks carry the same column on.
    list_->setCurrentRow(b);
}

void TFmDesignColumns::MoveUp()
{
    // currentRow is -1 when no row is current, so that case and the top row both do nothing.
    const int row = list_->currentRow();
    if (row > 0)
        Swap(row, row - 1);
}

void TFmDesignColumns::MoveDown()
{
    const int row = list_->currentRow();
    if (row >= 0 && row < list_->count() - 1)
        Swap(row, row + 1);
}

void TFmDesignColumns::ResetData()
{
    Fill(layout_->GetColumnList(), true);
}

void TFmDesignColumns::SystemDefault()
{
    layout_->LoadColumns();
    layout_->DeleteStoredOptions();
    // Fill reads the layout, so it has to follow LoadColumns. Here it shows Caption even for a
    // column that has a DisplayCaption.
    Fill(layout_->GetColumnList(), false);
}

void TFmDesignColumns::Rename()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= columns_.size())
        return;
    QString name;
    if (!NameAsker()(columns_[row].Caption, name))
        return;
    // A CRLF pair becomes two blanks. An empty name is accepted, and the list then falls back to
    // Caption.
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    columns_[row].DisplayCaption = name;
    list_->item(row)->setText(name.isEmpty() ? columns_[row].Caption : name);
}

void TFmDesignColumns::Confirm()
{
    for (int i = 0; i < columns_.size(); ++i)
        columns_[i].Visible = i == 0 || list_->item(i)->checkState() == Qt::Checked;
    // StoreOptions takes no columns, so the layout must have received them before. A disabled box
    // does not store even when it is checked.
    layout_->SetColumnList(columns_);
    if (default_->isEnabled() && default_->isChecked())
        layout_->StoreOptions();
    done(QDialog::Accepted);
}

#include "moc_FmDesignColumns.cpp"
