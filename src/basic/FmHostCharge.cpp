/*
 * Builds the dialog of a host charge kind and copies its values to and from a THostChargeElement.
 * The two build methods fill one grid from top to bottom, and the constructor adds the buttons
 * below it. LoadFields remembers the element in charge_ so that SetSN can ask it for a new number.
 * CheckFields wants a name and an amount text, and SaveFields then reads the boxes as they stand.
 */
#include "basic/FmHostCharge.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/HostChargeElement.h"
#include "grid/MoneyEdit.h"

TFmHostCharge::TFmHostCharge()
    : TFmBaseElement(QStringLiteral("主机费用类型"), QStringLiteral("保存后,继续新增主机费用类型"))
{
    auto* grid = new QGridLayout;
    BuildNameArea(grid);
    BuildAmountArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

void TFmHostCharge::BuildNameArea(QGridLayout* grid)
{
    const int width = THostChargeElement::TextWidth;
    // AcSetSN is still null here and is filled in by this call, so the connect below has to come
    // after it.
    LSN = NewActionButton(AcSetSN, "AcSetSN", QStringLiteral("编号>>   "));
    LSN->setObjectName(QStringLiteral("LSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    ESN = NewLineEdit("ESN", width);
    grid->addWidget(LSN, 0, 0);
    grid->addWidget(ESN, 0, 1);
    EChargeName = NewLineEdit("EChargeName", width);
    AddFieldRow(grid, 1, QStringLiteral("费用名称"), EChargeName);
    EFormula = NewLineEdit("EFormula", width);
    AddFieldRow(grid, 2, QStringLiteral("费用类型"), EFormula);
}

// Continues the grid at row 3, since BuildNameArea takes rows 0 to 2; the row numbers of both
// methods must stay distinct.
void TFmHostCharge::BuildAmountArea(QGridLayout* grid)
{
    EAmount = new TMoneyEdit(this);
    EAmount->setObjectName(QStringLiteral("EAmount"));
    EAmount->setMaxLength(THostChargeElement::TextWidth);
    EAmount->SetShowMoneyUnit(true);
    AddFieldRow(grid, 3, QStringLiteral("金额"), EAmount);
    EReceiveCompany = NewLineEdit("EReceiveCompany", THostChargeElement::TextWidth);
    AddFieldRow(grid, 4, QStringLiteral("收取单位"), EReceiveCompany);
    EComments = NewMemo("EComments");
    AddFieldRow(grid, 5, QStringLiteral("备注"), EComments);
}

bool TFmHostCharge::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<THostChargeElement>(element) != nullptr;
}

// An element of another type leaves charge_ null and the boxes unchanged. Fields() is read only
// after that test.
void TFmHostCharge::LoadFields(const Ref<IInterface>& element)
{
    charge_ = std::dynamic_pointer_cast<THostChargeElement>(element);
    if (!charge_)
        return;
    const auto& f = charge_->Fields();
    EComments->setPlainText(charge_->GetComments());
    ESN->setText(f.SN);
    EChargeName->setText(f.ChargeName);
    EFormula->setText(f.Formula);
    EAmount->SetValue(f.Amount);
    EReceiveCompany->setText(f.ReceiveCompany);
}

void TFmHostCharge::SaveFields(const Ref<IInterface>& element)
{
    auto charge = std::dynamic_pointer_cast<THostChargeElement>(element);
    if (!charge)
        return;
    auto& f = charge->Fields();
    charge->SetComments(EComments->toPlainText());
    f.SN = ESN->text();
    f.ChargeName = EChargeName->text();
    f.Formula = EFormula->text();
    f.Amount = EAmount->Value();
    f.ReceiveCompany = EReceiveCompany->text();
}

bool TFmHostCharge::CheckFields()
{
    // Blanks alone count as empty here, but SaveFields stores the text untrimmed: "  " is refused,
    // while " A " is kept with its blanks.
    if (EChargeName->text().trimmed().isEmpty()) {
        RequireBalloon(EChargeName, QStringLiteral("费用类型不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
        return false;
    }
    // The amount is tested by its text, not its value, so the check does not compare the number
    // with zero.
    if (!EAmount->HasAmountText()) {
        RequireBalloon(EAmount, QStringLiteral("金额"), QStringLiteral("[金额]不是有效的金额。"));
        return false;
    }
    return true;
}

void TFmHostCharge::SetSN()
{
    // Any result other than S_OK leaves the number box as it was. The new number reaches the
    // element only through SaveFields.
    GuardedRun(lcBasic(), [&] {
        QString code;
        if (charge_ && charge_->GetNewSerialCode(code) == S_OK)
            ESN->setText(code);
    });
}

#include "moc_FmHostCharge.cpp"
