/*
 * Takes one follow-up contact on a business plan, or the closing of that plan, and turns it into a
 * trace entry. The constructor builds the contact page and hands it to the base form;
 * SetCustLinkMan supplies the plan's contact person. CheckFields and FillEntry both branch on
 * Page(): page 1 is the closing page, whose entry the base form fills, and otherwise the contact
 * boxes count. The radio ids double as indexes into the two text lists. FillEntry refuses nothing
 * itself, so incomplete input is stopped only by CheckFields.
 */
#include "crm/FmCRMIntentionTrace.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Program.h"
#include "crm/CrmFormParts.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "grid/ElmentListEdit.h"
#include "platform/CaughtException.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

// A text's position is its radio id, while the entry stores the text itself.
const QStringList TFmCRMIntentionTrace::ContactTypes{QStringLiteral("电话拜访"), QStringLiteral("上门拜访"),
                                                     QStringLiteral("客户上门"), QStringLiteral("客户来电"),
                                                     QStringLiteral("其他沟通")};
// The order matters: FillEntry tests ids 0 (成交) and 4 (终止) by number. A text inserted before 终止
// would move it to id 5, and such a contact would be recorded as Followed.
const QStringList TFmCRMIntentionTrace::ContactResults{QStringLiteral("成交"), QStringLiteral("交定"),
                                                       QStringLiteral("希望较大"), QStringLiteral("希望较小"),
                                                       QStringLiteral("终止")};


TFmCRMIntentionTrace::TFmCRMIntentionTrace(QWidget* parent)
    : TCrmTraceForm(parent, QStringLiteral("业务跟进"), QStringLiteral("业务跟进"), QStringLiteral("拜访日期"))
{
    setObjectName(QStringLiteral("FmCRMIntentionTrace"));
    BuildPages(BuildContactPage());
}

QWidget* TFmCRMIntentionTrace::BuildContactPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("拜访方式"), "EContactType", ContactTypes, type_), 0, 0, 1, 4);
    BuildPeople(page, grid, 1, QStringLiteral("我方人员+"));
    custLinkMan_ = CrmLineEdit(page, "ECust_LinkMan");
    auto* pickCust = new QPushButton(QStringLiteral("客户人员+"), page);
    pickCust->setObjectName(QStringLiteral("SpeedButton1"));
    custButton_ = new QPushButton(QStringLiteral("  客户+"), page);
    custButton_->setObjectName(QStringLiteral("SbCust_LinkMan"));
    connect(pickCust, &QPushButton::clicked, this, [this] {
        GuardedRun(lcCrm(), [&] { PickCustLinkMan(custLinkMan_); });
    });
    // Reads custText_ at click time, so it puts the last text given to SetCustLinkMan over
    // whatever was typed or picked since.
    connect(custButton_, &QPushButton::clicked, this, [this] { custLinkMan_->setText(custText_); });
    grid->addWidget(pickCust, 2, 0);
    grid->addWidget(custButton_, 2, 1);
    grid->addWidget(custLinkMan_, 2, 2, 1, 2);
    grid->addWidget(CrmRadioRow(page, QStringLiteral("拜访结果"), "EContactResult", ContactResults, result_), 3, 0, 1, 4);
    BuildNext(page, grid, 4, QStringLiteral("约定下期拜访"));
    BuildInfo(page, grid, 5, QStringLiteral("拜访说明:"));
    return page;
}

void TFmCRMIntentionTrace::SetCustLinkMan(const QString& text)
{
    custText_ = text;
    custButton_->setText(text);
    custLinkMan_->setText(text);
}

void TFmCRMIntentionTrace::FillEntry(TTavDataView::CRMIntention::Trace& e)
{
    if (Page() == 1) {
        FillEndEntry(e);
        return;
    }
    const int result = result_->checkedId();
    // Id 4 gives Stopped and id 0 gives Reached; the rest count as Followed, so 交定 (id 1) does
    // too, as does no choice at all (-1).
    e.TraceStatus = result == 4   ? TraceStatusCode::Stopped
                     : result == 0 ? TraceStatusCode::Reached
                                   : TraceStatusCode::Followed;
    FillPeopleAndNext(e, e, e.InfoTxt);
    e.Cust_LinkMansTxt = custLinkMan_->text();
    e.ContactDate = ContactDay();
    e.ContactType = type_->checkedId() >= 0 ? ContactTypes.value(type_->checkedId()) : QString();
    e.ContactResult = result >= 0 ? ContactResults.value(result) : QString();
}

bool TFmCRMIntentionTrace::CheckFields()
{
    if (Page() == 1)
        return true;
    // Fail needs one widget to point at, so the group is represented by its first button.
    if (type_->checkedId() < 0)
        return Fail(type_->buttons().first(), QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访方式")));
    if (!LinkManList()->HasElements())
        return Fail(LinkManList(), QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访人")));
    // Blanks alone count as empty here, while FillEntry stores the text untrimmed.
    if (custLinkMan_->text().trimmed().isEmpty())
        return Fail(custLinkMan_, QStringLiteral("客户人员不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    if (result_->checkedId() < 0)
        return Fail(result_->buttons().first(), QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("拜访结果")));
    if (InfoBox()->toPlainText().trimmed().isEmpty())
        return Fail(InfoBox(), QStringLiteral("拜访说明不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
    return true;
}

#include "moc_FmCRMIntentionTrace.cpp"
