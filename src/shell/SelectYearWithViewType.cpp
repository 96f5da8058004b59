/*
 * Extends the year dialog with two exclusive radio buttons whose group ids are the view values
 * themselves. Ask uses year and view both as presets and as results, and RegisterYearViewAsker
 * hands it to the data lists as a callback, so they can ask without naming this dialog.
 */
#include "shell/SelectYearWithViewType.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/QueryDateRangeRvParamElementView.h"

TFmSelectYearwithViewType::TFmSelectYearwithViewType(QWidget* parent) : TFmSelectYear(parent)
{
    EViewType = new QGroupBox(QStringLiteral("显示方式"), this);
    EViewType->setObjectName(QStringLiteral("EViewType"));
    auto* row = new QHBoxLayout(EViewType);
    ViewTypeButtons = new QButtonGroup(this);
    auto* detail = new QRadioButton(QStringLiteral("明细数据"), EViewType);
    auto* pivot = new QRadioButton(QStringLiteral("月度透视"), EViewType);
    ViewTypeButtons->addButton(detail, 0);
    ViewTypeButtons->addButton(pivot, 1);
    row->addWidget(detail);
    row->addWidget(pivot);
    // One button is checked from the start, so checkedId() does not return -1 for "none".
    detail->setChecked(true);
    Body()->addWidget(EViewType);
}

int TFmSelectYearwithViewType::ViewType() const
{
    return ViewTypeButtons->checkedId();
}

void TFmSelectYearwithViewType::SetViewType(int index)
{
    // An index without a button leaves the choice as it was.
    if (auto* b = ViewTypeButtons->button(index))
        b->setChecked(true);
}

bool TFmSelectYearwithViewType::Ask(QWidget* parent, int& year, int& view)
{
    TFmSelectYearwithViewType form(parent);
    form.SetYear(year);
    form.SetViewType(view);
    // On cancel the caller's year and view stay untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    year = form.GetYear();
    view = form.ViewType();
    return true;
}

void TFmSelectYearwithViewType::RegisterYearViewAsker()
{
    // The parent is looked up at each request, so the dialog belongs to the window active then.
    TQueryDateRangeRvParamElementView::SetYearViewAsker(
        [](int& year, int& view) { return Ask(QApplication::activeWindow(), year, view); });
}

#include "moc_SelectYearWithViewType.cpp"
