// A dealer sets up a new book: one provider, one model, one host charge kind
// and one work process, each entered through its dialog the way a user
// does it (required fields first left empty, a price typed with letters),
// then read back through the register lists.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/FmAccountHeading.h"
#include "basic/FmBank.h"
#include "basic/FmCapitalAccount.h"
#include "basic/FmCust.h"
#include "basic/FmHostCharge.h"
#include "basic/FmLinkMan.h"
#include "basic/FmPriceHeading.h"
#include "basic/FmRefOrgan.h"
#include "basic/FmSalePlace.h"
#include "basic/FmProvider.h"
#include "basic/FmWorkProcess.h"
#include "basic/Fmmodel.h"
#include "basic/HostChargeFolder.h"
#include "basic/ModelFolder.h"
#include "basic/ProviderFolder.h"
#include "basic/RegisterBookFixture.h"
#include "basic/WorkProcessFolder.h"
#include "core/BalloonHint.h"
#include "grid/ElementEdit.h"
#include "shell/FmSelect.h"
#include "grid/MoneyEdit.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"

namespace {

// The dialogs are driven from inside: a test registers a callback with WhenDialogShown, then makes
// the call that opens the dialog, and the callback types, clicks and finally closes it. Only after
// that call returns does the test look at the result, by way of Rows, the book's own lookups or a
// direct query on conn. The registration has to come before the opening call, otherwise nobody
// answers the dialog.
class RegisterSetUpTest : public RegisterBookFixture {
protected:
    // The rows of a register's root list after a fresh read.
    template <class TManager>
    QList<Ref<IInterface>> Rows(const QUuid& kind)
    {
        // The list stays empty when the manager is missing, so the size assertion of the caller
        // stops the test before it touches element 0.
        QList<Ref<IInterface>> rows;
        auto manager = Top<TManager>(kind);
        // EXPECT with a plain return stands here because the ASSERT macros return void and cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(manager);
        if (!manager)
            return rows;
        // The refresh has to precede GetRows, so that the rows are read after the records were
        // stored and not taken from an earlier fill.
        EXPECT_EQ(manager->RefreshAndNotify(), S_OK);
        auto list = manager->GetCellSet()->GetRows();
        for (int i = 0; i < list->Count(); ++i)
            rows << list->Get(i);
        return rows;
    }
    // The balloon shows `title` and `text` and the dialog is still open.
    void ExpectBalloon(QDialog* form, const QString& title, const QString& text)
    {
        // These are EXPECT checks on purpose of flow: a failed one lets the callback run on to the
        // clicks that close the dialog. A visible form shows that the OK before it was refused.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(program->Balloon()->IsShown());
        EXPECT_EQ(U(program->Balloon()->Title()), U(title));
        // The title must match exactly while the text need only contain the given part. Which of
        // the two names the field differs: the provider dialog puts it in the title, the model
        // dialog in the text.
        EXPECT_TRUE(program->Balloon()->ShownText().contains(text)) << U(program->Balloon()->ShownText());
    }
};

}  // namespace

// The order of the four registers matters in one place: the provider is stored first, because the
// model dialog then finds it by a typed word and the read-back compares its IID.
TEST_F(RegisterSetUpTest, DealerEntersOneRecordOfEachRegisterThroughItsDialog)
{
    // The picker of the main window: a word that names one provider picks it at once.
    RegisterSelectWindow();
    // The provider.
    WhenDialogShown<TFmProvider>([&](TFmProvider* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("供货商"));
        EXPECT_TRUE(form->cbContinue->isVisible());
        // Code and name are both empty at this point, and the balloon names the code, so the
        // fields are checked in that order and the first failure ends the check.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("供货商编号不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
        EXPECT_EQ(form->focusWidget(), form->ESerialCode);
        // A click on the label fills in the next code; in a register without providers that is
        // 0001.
        QTest::mouseClick(form->LSerialCode, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("0001"));
        // With the code filled, the same click gets one check further and stops at the empty name.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("供货商名称不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
        TypeText(form->EProviderName, QStringLiteral("华北农机"));
        TypeText(form->EPhone, QStringLiteral("010-8888"));
        TypeText(form->ETaxCode, QStringLiteral("110101"));
        TypeText(form->EBankofdeposit, QStringLiteral("工行"));
        TypeText(form->EAccount, QStringLiteral("6222"));
        EXPECT_EQ(form->EProviderName->maxLength(), 50);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("provider-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    // NewRecord opens the dialog, and the callback registered above runs while it is open. S_OK
    // therefore also says that the last click on OK was accepted.
    ASSERT_EQ(Top<TProviderManager>(TavRegisters::Providers)->NewRecord(), S_OK);

    // The model, with the provider picked by a typed word.
    WhenDialogShown<TFmmodel>([&](TFmmodel* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("主机型号"));
        EXPECT_TRUE(form->EmodelName->isEnabled());
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("必录项"), QStringLiteral("[主机型号]不能为空。"));
        QTest::keyClicks(form->EmodelName, QStringLiteral("NH-904"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("必录项"), QStringLiteral("[产品名称]不能为空。"));
        TypeText(form->EProductName, QStringLiteral("拖拉机"));
        // Enter inside the engine memo starts a new line and keeps the focus.
        form->EEngineModelList->setFocus();
        // The two lines typed here are read back in two forms further down: the column
        // EngineModelList holds X1\r\nX2, and the list row shows X1,X2.
        QTest::keyClicks(form->EEngineModelList, QStringLiteral("X1"));
        QTest::keyClick(form->EEngineModelList, Qt::Key_Return);
        QTest::keyClicks(form->EEngineModelList, QStringLiteral("X2"));
        EXPECT_EQ(form->focusWidget(), form->EEngineModelList);
        // A price with letters is refused at the box.
        EXPECT_EQ(form->EStandPrice->MoneyUnit(), Mu_Ten_thousand);
        // The letters stay in the box while typing; the refusal comes with the click on OK.
        QTest::keyClicks(form->EStandPrice, QStringLiteral("12ab"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("参考价格"), QStringLiteral("[参考价格]不是有效的金额。"));
        // keyClicks adds to what the box already holds, so without the clear the text would become
        // 12ab12.5 and be refused again.
        form->EStandPrice->clear();
        // The box counts in units of ten thousand, so 12.5 stands for 12.5 * 10000 = 125000, the
        // amount expected from the list row later.
        QTest::keyClicks(form->EStandPrice, QStringLiteral("12.5"));
        // The typed word is just the beginning of the provider's name. The button turns it into a
        // real element, and the box then shows the full name.
        TypeText(form->EProviderELement, QStringLiteral("华北"));
        QTest::mouseClick(form->BtProvider, Qt::LeftButton);
        EXPECT_TRUE(form->EProviderELement->HasElement());
        EXPECT_EQ(form->EProviderELement->text(), QStringLiteral("华北农机"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("model-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(Top<TModelManager>(TavRegisters::Models)->NewRecord(), S_OK);

    // The host charge kind.
    WhenDialogShown<TFmHostCharge>([&](TFmHostCharge* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("主机费用类型"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("费用类型不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项"));
        QTest::mouseClick(form->LSN, Qt::LeftButton);
        EXPECT_EQ(form->ESN->text(), QStringLiteral("0001"));
        TypeText(form->EChargeName, QStringLiteral("上牌费"));
        // The formula is kept as text and not worked out: 2*500 comes back as typed, and the
        // default amount comes from the separate amount box.
        QTest::keyClicks(form->EFormula, QStringLiteral("2*500"));
        // This box takes the plain amount, so 25000 is read back as 25000, unlike the model's
        // price box with its larger unit.
        QTest::keyClicks(form->EAmount, QStringLiteral("25000"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(Top<THostChargeManager>(TavRegisters::HostCharges)->NewRecord(), S_OK);

    // The work process.
    WhenDialogShown<TFmWorkProcess>([&](TFmWorkProcess* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("流程"));
        EXPECT_EQ(form->cbContinue->text(), QStringLiteral("保存后,继续新增流程"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("必录项"), QStringLiteral("[编码]不能为空。"));
        QTest::keyClicks(form->ESN, QStringLiteral("01"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        ExpectBalloon(form, QStringLiteral("必录项"), QStringLiteral("[流程名称]不能为空。"));
        TypeText(form->EWorkProcessName, QStringLiteral("ZL审批"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(Top<TWorkProcessManager>(TavRegisters::WorkProcesses)->NewRecord(), S_OK);

    // Read back through the lists.
    const auto providers = Rows<TProviderManager>(TavRegisters::Providers);
    // The size is asserted, not just expected, because the following lines index element 0. The
    // column count below guards the fixed column numbers in the same way.
    ASSERT_EQ(providers.size(), 1);
    auto providerRow = query<IPriorityListItem>(providers[0]);
    ASSERT_EQ(providerRow->GetColumnCount(), 14);
    EXPECT_EQ(providerRow->GetValue(0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(providerRow->GetValue(1).toString(), QStringLiteral("华北农机"));
    EXPECT_EQ(providerRow->GetValue(10).toString(), QStringLiteral("110101"));
    // Kept for the model check below, which must lead to this very record and not merely to one
    // with the same name.
    const QUuid providerIID = query<IUniqueObject>(providers[0])->GetIID();

    const auto models = Rows<TModelManager>(TavRegisters::Models);
    ASSERT_EQ(models.size(), 1);
    auto modelRow = query<IPriorityListItem>(models[0]);
    ASSERT_EQ(modelRow->GetColumnCount(), 10);
    // The caption is built as product name followed by the designation in brackets; the hint puts
    // the designation first, on a line of its own.
    EXPECT_EQ(query<IElement>(models[0])->GetCaption(), QStringLiteral("拖拉机(NH-904)"));
    EXPECT_EQ(query<IElement>(models[0])->GetHint(), QStringLiteral("NH-904\r\n拖拉机"));
    EXPECT_EQ(modelRow->GetValue(3).toString(), QStringLiteral("华北农机"));
    EXPECT_EQ(modelRow->GetValue(4).value<Currency>(), Currency::FromInt(125000));
    EXPECT_EQ(modelRow->GetValue(5).toString(), QStringLiteral("X1,X2"));
    EXPECT_EQ(modelRow->GetValue(6).toString(), QString());
    EXPECT_EQ(modelRow->GetColumnKind(3), -1);
    auto model = query<IModelElement>(models[0]);
    ASSERT_TRUE(model->GetProvider());
    EXPECT_EQ(model->GetProvider()->GetIID(), providerIID);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select EngineModelList from EModel")).toString(), QStringLiteral("X1\r\nX2"));
    // Both lookups must hand out the same object, so the comparison is one of identity and not of
    // equal fields.
    EXPECT_EQ(book->FindModelByName(QStringLiteral("NH-904")), book->GetModel(model->GetIID()));

    const auto charges = Rows<THostChargeManager>(TavRegisters::HostCharges);
    ASSERT_EQ(charges.size(), 1);
    auto charge = query<IHostChargeElement>(charges[0]);
    EXPECT_EQ(charge->GetFormula(), QStringLiteral("2*500"));
    EXPECT_EQ(charge->GetDefaultAmount(), Currency::FromInt(25000));
    // The page shows the amount in ten thousands: 25000 / 10000 = 2.5.
    EXPECT_TRUE(std::dynamic_pointer_cast<THostChargeElement>(charges[0])->GetHtml().contains(QStringLiteral("2.5万")));

    // The new step before the book's five built-in loan steps.
    const auto steps = Rows<TWorkProcessManager>(TavRegisters::WorkProcesses);
    ASSERT_EQ(steps.size(), 6);
    EXPECT_EQ(query<IWorkProcessElement>(steps[0])->GetName(), QStringLiteral("ZL审批"));
    EXPECT_EQ(query<ITypedElement>(steps[0])->GetState(), 1);
    // A step entered without any list stores an empty IIDList element, not null and not an empty
    // text.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select NextAvableProcessXML from EWorkProcess where WorkProcessName='ZL审批'"))
                  .toString(),
              QStringLiteral("<IIDList/>"));
}

// Each manager is looked up by the text form of its kind, and its href must give back that same
// text, so a link made from a manager leads to it again.
TEST_F(RegisterSetUpTest, ManagersStandInTheModuleTreeWithTheirCaptions)
{
    struct Case {
        QUuid kind;
        QString caption;
    };
    const Case cases[] = {
        {TavRegisters::Models, QStringLiteral("车型目录")},
        {TavRegisters::Providers, QStringLiteral("供货商目录")},
        {TavRegisters::HostCharges, QStringLiteral("费用目录")},
        {TavRegisters::WorkProcesses, QStringLiteral("流程名称")},
    };
    for (const Case& c : cases) {
        Ref<IInterface> found;
        ASSERT_EQ(book->GetSyntax(GUIDToString(c.kind), found), S_OK) << U(c.caption);
        auto element = query<IElement>(found);
        // Stops before the calls through the pointer; the caption in the earlier assertion tells
        // which case was running.
        ASSERT_TRUE(element);
        EXPECT_EQ(element->GetCaption(), c.caption);
        EXPECT_EQ(element->GetTypeName(), QStringLiteral("管理器"));
        EXPECT_EQ(query<IHrefElement>(found)->GetHref(), GUIDToString(c.kind));
    }
}

TEST_F(RegisterSetUpTest, DialogsShowContinueOnlyWhenEnteringNewRecords)
{
    struct Case {
        const char* name;
        // A factory and not a ready form, so each dialog is built when its turn comes and is
        // released at the end of its round.
        std::function<TFmBaseElement*()> make;
    };
    const Case cases[] = {
        {"account heading", [] { return new TFmAccountHeading; }},
        {"price heading", [] { return new TFmPriceHeading; }},
        {"bank", [] { return new TFmBank; }},
        {"capital account", [] { return new TFmCapitalAccount; }},
        {"customer", [] { return new TFmCust; }},
        {"link man", [] { return new TFmLinkMan; }},
        {"business unit", [] { return new TFmRefOrgan; }},
        {"sale place", [] { return new TFmSalePlace; }},
        {"model", [] { return new TFmmodel; }},
        {"provider", [] { return new TFmProvider; }},
        {"host charge", [] { return new TFmHostCharge; }},
        {"work process", [] { return new TFmWorkProcess; }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<TFmBaseElement> form(c.make());
        // The actions are looked up by object name among the form's children, so both the name and
        // the parent must be kept when a dialog is changed.
        ASSERT_EQ(form->findChild<QAction*>(QStringLiteral("acNewModel")), form->acNewModel) << c.name;
        ASSERT_EQ(form->findChild<QAction*>(QStringLiteral("acEditModel")), form->acEditModel) << c.name;
        // The actions alone set the mode.
        form->acEditModel->trigger();
        // isHidden is asked because the form is not shown yet: isVisible would be false for a
        // child in either mode, while isHidden tells whether the box itself was hidden.
        EXPECT_TRUE(form->cbContinue->isHidden()) << c.name;
        form->acNewModel->trigger();
        EXPECT_FALSE(form->cbContinue->isHidden()) << c.name;
        // Entering a new record offers "continue", editing one does not; a
        // cancelled dialog answers 0, a confirmed one 2, or 3 with "continue".
        struct Run {
            bool asNew;
            bool tick;
            int result;
        };
        // The runs alternate new and edit on one form, so each call has to set its mode afresh.
        // The last run ticks the box while editing and still expects 2, not 3: a tick in the
        // hidden box does not count.
        for (const Run& r : {Run{true, false, 0}, Run{false, false, 0}, Run{true, true, 3}, Run{false, true, 2}}) {
            // Starts as the opposite of what is expected, so the comparison after the run fails if
            // the callback was not called at all.
            bool continueShown = !r.asNew;
            WhenDialogShown<TFmBaseElement>([&](TFmBaseElement* shown) {
                continueShown = shown->cbContinue->isVisible();
                shown->cbContinue->setChecked(r.tick);
                // Confirming skips the field checks: the dialog is accepted directly.
                if (r.result)
                    shown->accept();
                else
                    QTest::mouseClick(shown->BtCancel, Qt::LeftButton);
            });
            // The call returns once the callback has closed the dialog, so continueShown is
            // settled when the next line reads it.
            EXPECT_EQ(r.asNew ? form->ShowNew(0) : form->ShowEdit(0), r.result) << c.name;
            EXPECT_EQ(continueShown, r.asNew) << c.name;
        }
    }
}

TEST_F(RegisterSetUpTest, AStoredModelKeepsItsDesignationInTheEditMode)
{
    auto form = std::make_shared<TFmmodel>();
    // The record is created but not saved here: the box for the designation follows the mode
    // action, whatever has been stored.
    auto model = std::dynamic_pointer_cast<TModelElement>(Top<TModelManager>(TavRegisters::Models)->CreateNewRecord());
    ASSERT_TRUE(model);
    // The record is read into the form before either action is triggered, so the enabled state
    // checked below is the one the action leaves behind.
    ASSERT_EQ(form->ReadFrom(model), S_OK);
    form->acNewModel->trigger();
    EXPECT_TRUE(form->EmodelName->isEnabled());
    form->acEditModel->trigger();
    EXPECT_FALSE(form->EmodelName->isEnabled());
}
