// Every document kind's form opened as a user opens a new document (its
// button on the task panel's "制单" page; the bank deduction, which has no
// button there, through its document's own editor), on a book of the whole
// program: its window title and its "保存后,继续新增…" box say the form's own
// texts, which for several kinds are not the kind's caption (主机收款单's box
// names 收款单, 代垫还款单's title is 融资代垫还款单). A kind joins the test by
// being registered and fails until its texts are listed here.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "data/DBVoucher.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"
#include "reports/ProgramRegistration.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

#include "ReportWindowFixture.h"

namespace {

// What the new form of a kind shows: its window title and its continue box.
struct TFormTexts {
    QUuid kind;
    const char* title;
    const char* continueText;
};

const TFormTexts kFormTexts[] = {
    {TavKinds::HostInStorage, "主机入库单", "保存后,继续新增入库单"},
    {TavKinds::HostMoveStorage, "主机调拨单", "保存后,继续新增主机调拨单"},
    {TavKinds::HostToCust, "交车单", "保存后,继续新增交车单"},
    {TavKinds::HostToCustRequest, "主机交车申请", "保存后,继续新增主机交车申请"},
    {TavKinds::HostProviderAgreement, "主机结算合同", "保存后,继续新增主机结算合同"},
    {TavKinds::HostFactorExtPrice, "主机结算调价单", "保存后,继续新增主机结算调价单"},
    {TavKinds::HostInVocieReceived, "主机进项发票", "保存后,继续新增发票"},
    {TavKinds::FreightInVocieReceived, "运费发票", "保存后,继续新增发票"},
    {TavKinds::HostPayMoney, "主机付款单", "保存后,继续新增主机付款单"},
    {TavKinds::Prepaid, "预付款单", "保存后,继续新增付款单"},
    {TavKinds::HostCustAgreement, "主机客户合同", "保存后,继续新增客户合同"},
    {TavKinds::HostLeasingReceived, "融资代垫还款单", "保存后,继续新增代垫还款单"},
    {TavKinds::HostInVocieOut, "主机销项发票", "保存后,继续新增发票"},
    {TavKinds::HostReceiveMoney, "主机收款单", "保存后,继续新增收款单"},
    {TavKinds::HostJournalAccount, "主机资金凭证", "保存后,继续新增资金凭证"},
    {TavKinds::CommJournalAccount, "一般资金凭证", "保存后,继续新增资金凭证"},
    {TavKinds::PreReceived, "客户预收款单", "保存后,继续新增客户预收款单"},
    {TavKinds::HostChargeAgreement, "主机费用明细单", "保存后,继续新增主机费用明细单"},
    {TavKinds::CommRequest, "一般事项申请", "保存后,继续新增一般事项申请"},
    {TavKinds::FeesRequest, "费用报销申请", "保存后,继续新增费用报销申请"},
    {TavKinds::HostMortgageAgreement, "主机融资合同", "保存后,继续新增主机融资合同"},
    {TavKinds::HostMortgageReceiveMoney, "主机融资扣款单", "保存后,继续新增收款单"},
    {TavKinds::HostLoanStepLog, "融资进度表", "保存后,继续新增融资进度表"},
    {TavKinds::CRMRelationship, "客户关系维护", "保存后,继续新增客户关系维护"},
    {TavKinds::CRMIntention, "业务机会", "保存后,继续新增业务机会"},
    {TavKinds::CRMHostCheck, "主机点检计划", "保存后,继续新增点检计划"},
    {TavKinds::CRMDebt, "客户债权", "保存后,继续新增客户债权"},
};

const TFormTexts* FormTextsOf(const QUuid& kind)
{
    for (const TFormTexts& texts : kFormTexts)
        if (texts.kind == kind)
            return &texts;
    return nullptr;
}

class KindFormTextsTest : public ReportWindowFixture {
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // Every part, as the program registers them at its start.
        RegisterProgramParts();
    }
    // The texts of the form's "保存后,继续新增…" boxes.
    static QStringList ContinueBoxes(QDialog* form)
    {
        QStringList texts;
        for (auto* box : form->findChildren<QCheckBox*>())
            if (box->text().startsWith(QStringLiteral("保存后,继续新增")))
                texts << box->text();
        return texts;
    }
};

}  // namespace

TEST_F(KindFormTextsTest, EveryKindsNewFormShowsItsOwnTitleAndContinueText)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(row.Table.Caption));
        const TFormTexts* expected = FormTextsOf(row.Table.TypeIID);
        ASSERT_TRUE(expected) << "no form texts are listed for the kind " << U(row.Table.Caption);
        bool shown = false;
        QString title;
        QStringList boxes;
        OpenNewForm(window, row, [&](QDialog* form) {
            shown = true;
            title = form->windowTitle();
            boxes = ContinueBoxes(form);
            EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("kind-form-%1.png").arg(row.ClassName)));
        });
        ASSERT_TRUE(shown) << "no form opened";
        EXPECT_EQ(U(title), U(QString::fromUtf8(expected->title)));
        EXPECT_EQ(U(boxes.join(u'|')), U(QString::fromUtf8(expected->continueText)));
    }
    window.CloseAccountBook();
}
