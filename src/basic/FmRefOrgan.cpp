/*
 * Builds the form for one TRefOrganElement and moves values between its boxes and that element.
 * The constructor lays out the widgets, and the overrides serve as hooks for the base dialog.
 * LoadFields keeps the element in unit_, which the number button, the hold menu and the name check
 * consult later, so those three cope with a null unit_. SaveFields writes to the element it is
 * handed instead.
 */
#include "basic/FmRefOrgan.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/RefOrganElement.h"
#include "grid/HoldMenuButton.h"

TFmRefOrgan::TFmRefOrgan() : TFmBaseElement(QStringLiteral("业务单位"), QStringLiteral("保存后,继续新增业务单位"))
{
    setObjectName(QStringLiteral("FmRefOrgan"));
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildNameArea(grid);
    Body()->addLayout(grid);
    // The hold button and the tab order need cbContinue and the other base buttons, so
    // BuildButtons runs before both.
    BuildButtons();
    BuildHoldButton();
    SetTabOrder();
}

void TFmRefOrgan::BuildNumberArea(QGridLayout* grid)
{
    AcSetSN = new QAction(QStringLiteral("编号    "), this);
    AcSetSN->setObjectName(QStringLiteral("AcSetSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    LSerialCode = new QToolButton(this);
    LSerialCode->setObjectName(QStringLiteral("LSerialCode"));
    LSerialCode->setDefaultAction(AcSetSN);
    LSerialCode->setAutoRaise(true);
    LSerialCode->setFocusPolicy(Qt::NoFocus);
    ESerialCode = new QLineEdit(this);
    ESerialCode->setObjectName(QStringLiteral("ESerialCode"));
    ESerialCode->setMaxLength(TRefOrganElement::TextWidth);
    grid->addWidget(LSerialCode, 0, 0);
    grid->addWidget(ESerialCode, 0, 1);
}

void TFmRefOrgan::BuildNameArea(QGridLayout* grid)
{
    auto* caption = new QLabel(QStringLiteral("单位名称"), this);
    ERefOrganName = new QLineEdit(this);
    ERefOrganName->setObjectName(QStringLiteral("ERefOrganName"));
    ERefOrganName->setMaxLength(TRefOrganElement::TextWidth);
    caption->setBuddy(ERefOrganName);
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    grid->addWidget(caption, 1, 0);
    grid->addWidget(ERefOrganName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(EComments, 2, 1);
}

void TFmRefOrgan::BuildHoldButton()
{
    // The lambda reads unit_ when it is called, because no unit is loaded yet at construction and
    // a later LoadFields may switch to another.
    BtHold = new THoldMenuButton(
        cbContinue, [this] { return unit_ ? unit_->GetHoldContextMenu() : nullptr; }, this);
    BtHold->setObjectName(QStringLiteral("BtHold"));
    ButtonRow()->insertWidget(1, BtHold);
}

void TFmRefOrgan::SetTabOrder()
{
    // Each setTabOrder call links one pair, so the pairs run front to back: comments, continue
    // box, OK, Cancel, name, number.
    const QList<QWidget*> order{EComments, cbContinue, BtOK, BtCancel, ERefOrganName, ESerialCode};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool TFmRefOrgan::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TRefOrganElement>(element) != nullptr;
}

void TFmRefOrgan::PrepareNew(const Ref<IInterface>& element)
{
    auto unit = std::dynamic_pointer_cast<TRefOrganElement>(element);
    if (!unit)
        return;
    // The number goes into the element, not the box, so it appears once LoadFields copies it. With
    // automatic numbering off no number is requested, and if the request fails the unit keeps the
    // number it had.
    QString code;
    if (unit->AutoNumbers() && unit->GetNewSerialCode(code) == S_OK)
        unit->SetSerialCode(code);
}

void TFmRefOrgan::LoadFields(const Ref<IInterface>& element)
{
    unit_ = std::dynamic_pointer_cast<TRefOrganElement>(element);
    if (!unit_)
        return;
    ERefOrganName->setText(unit_->GetName());
    ESerialCode->setText(unit_->GetSerialCode());
    EComments->setPlainText(unit_->GetComments());
}

void TFmRefOrgan::SaveFields(const Ref<IInterface>& element)
{
    auto unit = std::dynamic_pointer_cast<TRefOrganElement>(element);
    if (!unit)
        return;
    unit->SetName(ERefOrganName->text());
    unit->SetSerialCode(ESerialCode->text());
    unit->SetComments(EComments->toPlainText());
    // The form has no box for the type, so a save sets it to 0 whatever the unit held before.
    unit->SetRefOrganType(0);
}

bool TFmRefOrgan::CheckFields()
{
    const QString field = QStringLiteral("单位名称");
    const QString name = ERefOrganName->text();
    if (name.isEmpty()) {
        RequireBalloon(ERefOrganName, QStringLiteral("%1 不能为空。").arg(field),
                       QStringLiteral("提示:在本系统中,凡带*号的项为必填项"));
        return false;
    }
    bool taken = false;
    // The answer in taken counts only together with S_OK. A missing unit or a failed lookup also
    // refuses the name, with its own hint, so an unconfirmed name is not accepted.
    if (!unit_ || unit_->IsNameTaken(name, taken) != S_OK) {
        RequireBalloon(ERefOrganName, QStringLiteral("%1 不能重复。").arg(field),
                       QStringLiteral("无法确认该单位名称是否已经存在,请稍后再试。"));
        return false;
    }
    if (taken) {
        RequireBalloon(ERefOrganName, QStringLiteral("%1 不能重复。").arg(field),
                       QStringLiteral("该单位名称已经存在,请输入其他名称。"));
        return false;
    }
    return true;
}

void TFmRefOrgan::SetSN()
{
    if (unit_)
        FillProposedCode(ESerialCode, [this](QString& code) { return unit_->GetNewSerialCode(code); });
}

#include "moc_FmRefOrgan.cpp"
