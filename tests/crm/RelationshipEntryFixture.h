// What the tests of the relationship plan's entries share: the CRM book of
// CrmBookFixture (北京总店, 上海分店 and the clerk `shanghai` limited to
// 上海分店), plans saved by the administrator for new customers, the
// clerk's copy of a plan, a second program on the same book, the grade
// form answered as the user answers it, and the refusals they expect.
#pragma once

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>

#include "crm/CrmBookFixture.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "grid/ElmentListEdit.h"
#include "support/OtherProgram.h"
#include "support/Screenshot.h"

class RelationshipEntryFixture : public CrmBookFixture {
protected:
    static QString StaleText() { return QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"); }
    static QString RangeCaption() { return QStringLiteral("权限不足"); }
    static QString BeijingRefused() { return QStringLiteral("无权录入 '北京总店' 的相关单据。"); }

    using TPlan = std::shared_ptr<TCRMRelationshipElement>;

    // The next grade form: AA级 by 赵销售, explained by `info`; `meanwhile`
    // (when given) runs while it is filled, then "确定".
    void AnswerGradeForm(const QString& info = QStringLiteral("信用好"), const std::function<void()>& meanwhile = {})
    {
        WhenDialogShown<TFmCRMRelationshipLeval>([this, info, meanwhile](TFmCRMRelationshipLeval* form) {
            form->GradeGroup()->button(1)->click();
            form->GraderList()->AddElement(LinkMan(sales));
            form->InfoBox()->setPlainText(info);
            SaveScreenshot(*form, QStringLiteral("FmCRMRelationshipLeval-entry.png"));
            if (meanwhile)
                meanwhile();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // A form "确定" left open (a check refused it) is cancelled.
            EXPECT_FALSE(form->isVisible()) << "确定 was refused";
            if (form->isVisible())
                form->reject();
        });
    }
    // A new customer's plan saved by the administrator at `place`, its
    // contact persons counted nine (none stored), as the counter refresh
    // would correct it.
    QUuid PlanOf(const QUuid& cust, const QUuid& place)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto plan = SavedRelationship(cust, place);
        Exec(QStringLiteral("update V_CRMRelationship set TraceCnt=9 where IID=%1").arg(G(plan->GetIID())));
        return plan->GetIID();
    }
    // The plan as the clerk of 上海分店 reads it.
    TPlan ClerksCopy(const QUuid& id)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        auto plan = ReadRelationship(id);
        EXPECT_TRUE(plan);
        return plan;
    }
    // `change` made by another program on the same book, the administrator
    // logged in there.
    void InAnotherProgram(const std::function<void(TOtherProgram&)>& change)
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        ASSERT_TRUE(other->book);
        change(*other);
    }
    // `change` made by another program on its own copy of the plan.
    void ByAnotherProgram(const TPlan& plan, const std::function<HResult(TCRMRelationshipElement&)>& change)
    {
        ASSERT_TRUE(plan);
        InAnotherProgram([&](TOtherProgram& other) {
            auto theirs = std::dynamic_pointer_cast<TCRMRelationshipElement>(other.book->GetCRMRelationship(plan->GetIID()));
            ASSERT_TRUE(theirs);
            ASSERT_EQ(change(*theirs), S_OK) << U(other.conn->GetLastError());
        });
    }
    QUuid NewCust(int n)
    {
        const QUuid id = NewGUID();
        Insert("ECust", {{"IID", G(id)}, {"CustomerName", T(QStringLiteral("客户%1号").arg(n))}, {"Phone", T("021-1")}});
        return id;
    }
};
