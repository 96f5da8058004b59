/*
 * Takes one check of a host, or the ending of its plan, and turns it into a trace entry. The
 * caller first hands over the last check through SetLastCheck and SetCheckIndex; these keep
 * priorValue_ and done_, on which the later steps rely. CheckFields then tests the hours against
 * priorValue_, and FillEntry numbers the check from done_. Both look at the active page first, as
 * page 1 ends the plan and needs none of the check's fields.
 */
#include "crm/FmCRMHostCheckTrace.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "crm/CrmFormParts.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"

// The id of the chosen button is saved as SettleBy, so the order of these items matters to stored
// entries. For ResultItems the text itself is saved.
const QStringList TFmCRMHostCheckTrace::SettleItems{QStringLiteral("厂家结算"), QStringLiteral("客户结算"),
                                                    QStringLiteral("公司承担")};
const QStringList TFmCRMHostCheckTrace::ResultItems{QStringLiteral("非常满意"), QStringLiteral("满意"),
                                                    QStringLiteral("基本满意"), QStringLiteral("不满意")};

TFmCRMHostCheckTrace::TFmCRMHostCheckTrace(QWidget* parent)
    : TCrmTraceForm(parent, QStringLiteral("主机点检"), QStringLiteral("主机点检"), QStringLiteral("点检日期"))
{
    setObjectName(QStringLiteral("FmCRMHostCheckTrace"));
    setSizeGripEnabled(true);
    BuildPages(BuildCheckPage());
}

QWidget* TFmCRMHostCheckTrace::BuildCheckPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // The five buttons start without captions; SetCheckIndex writes them once the number of checks
    // done is known.
    QStringList blanks(5);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("点检"), "ECheckIndex", blanks, check_), 0, 0, 1, 4);
    BuildPeople(page, grid, 1, QStringLiteral("点检人员+"));
    address_ = CrmLineEdit(page, "EUseAddress");
    hours_ = new QSpinBox(page);
    hours_->setObjectName(QStringLiteral("EUseHours"));
    hours_->setRange(0, 10000000);
    priorHours_ = new QLabel(page);
    priorHours_->setObjectName(QStringLiteral("LPriorHours"));
    priorHours_->setVisible(false);
    grid->addWidget(new QLabel(QStringLiteral("使用地点"), page), 2, 0);
    grid->addWidget(address_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("使用小时"), page), 2, 2);
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(hours_);
    hoursRow->addWidget(priorHours_);
    grid->addLayout(hoursRow, 2, 3);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("费用结算方式"), "ESettleBy", SettleItems, settle_), 3, 0, 1, 4);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("点检结果"), "EContactResult", ResultItems, result_), 4, 0, 1, 4);
    BuildNext(page, grid, 5, QStringLiteral("下期点检"));
    BuildInfo(page, grid, 6, QStringLiteral("点检说明:"));
    return page;
}

void TFmCRMHostCheckTrace::SetLastCheck(const QString& address, int hours)
{
    address_->setText(address);
    hours_->setValue(hours);
    // Kept apart from the box, which the user changes. As the box starts at this same value, the
    // form cannot be saved until the hours are raised.
    priorValue_ = hours;
    priorHours_->setText(QStringLiteral("上期点检 %1").arg(hours));
    priorHours_->setVisible(hours > 0);
}

void TFmCRMHostCheckTrace::SetCheckIndex(int done)
{
    done_ = done;
    const auto buttons = check_->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        // With done = 0 the captions are "首检", "2 检" up to "5 检"; with done = 3 they run from "4
        // 检" to "8 检".
        const int n = done + i + 1;
        buttons[i]->setText(n == 1 ? QStringLiteral("首检") : QStringLiteral("%1 检").arg(n));
    }
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
}

void TFmCRMHostCheckTrace::FillEntry(TTavDataView::CRMHostCheck::Trace& e)
{
    if (Page() == 1) {
        FillEndEntry(e);
        e.bHostCheck = false;
        // Ending the plan is not a check, so the number stays at the checks already done and the
        // fields of a check are reset.
        e.CheckIndex = done_;
        e.UseHours = 0;
        e.UseAddress.clear();
        e.SettleBy = 0;
        return;
    }
    e.ContactDate = ContactDay();
    e.bHostCheck = true;
    e.TraceStatus = TraceStatusCode::Followed;
    // Must match the captions of SetCheckIndex: with done_ = 3 the second button has id 1 and
    // gives 1 + 3 + 1 = 5, shown as "5 检".
    e.CheckIndex = check_->checkedId() + done_ + 1;
    FillPeopleAndNext(e, e, e.InfoTxt);
    e.UseHours = hours_->value();
    e.UseAddress = address_->text();
    e.SettleBy = settle_->checkedId();
    e.ContactType = CrmChosenText(check_);
    e.ContactResult = CrmChosenText(result_);
    e.Cust_LinkMansTxt.clear();
}

bool TFmCRMHostCheckTrace::CheckFields()
{
    if (Page() == 1)
        return true;
    const QString required = QStringLiteral("必录项");
    if (check_->checkedId() < 0)
        return Fail(check_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("点检")));
    if (!LinkManList()->HasElements())
        return Fail(LinkManList(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("点检人")));
    // Equal hours are refused too: after 500 the least accepted value is 501. Without an earlier
    // check priorValue_ is 0, so at least 1 is needed.
    if (hours_->value() <= priorValue_)
        return Fail(hours_, QStringLiteral("使用小时过小。"), QStringLiteral("提示:在本系统中,该项为必须大于上次点检使用时间项"));
    if (result_->checkedId() < 0)
        return Fail(result_->buttons().first(), required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访结果")));
    if (InfoBox()->toPlainText().trimmed().isEmpty())
        return Fail(InfoBox(), QStringLiteral("点检说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}

#include "moc_FmCRMHostCheckTrace.cpp"
