// "保存后,继续新增入库单" on a real book: each new receipt of the loop starts
// clean but for what the hold flags keep (set from the ">>" menu), and a
// number that a live receipt already has is refused, in the form and inside
// the save's write transaction.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/Program.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "grid/HoldMenuButton.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageManager.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "hosts/HostBookFixture.h"

namespace {

class HostInStorageContinueTest : public HostBookFixture {
protected:
    void SetUp() override
    {
        HostBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterApprovalFlow();
        // A login whose module tree has the receipts' manager.
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    }
    void TearDown() override
    {
        RegisterRvElementFactory(nullptr);
        HostBookFixture::TearDown();
    }
    std::shared_ptr<THostInStorageManager> Manager()
    {
        Ref<IInterface> found;
        EXPECT_EQ(book->GetSyntax(GUIDToString(THostInStorageElement::TypeIID), found), S_OK);
        return std::dynamic_pointer_cast<THostInStorageManager>(found);
    }
    // Clicks ">>" and, in the menu that drops down, the item `item`; answers the menu's items.
    static QStringList ClickHoldItem(TFmHostInStorage& form, const QString& item)
    {
        QStringList texts;
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, item, &texts] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            timer->stop();
            timer->deleteLater();
            for (QAction* action : menu->actions()) {
                texts << action->text();
                if (action->text() == item)
                    action->trigger();
            }
            menu->close();
        });
        timer->start();
        QTest::mouseClick(form.HoldButton(), Qt::LeftButton);
        return texts;
    }
    static void Choose(QComboBox* box, const QUuid& id) { box->setCurrentIndex(box->findData(id)); }
    int Receipts(const QString& where) { return CountRows(QStringLiteral("V_HostInStorage where ") + where); }
};

TEST_F(HostInStorageContinueTest, EachReceiptOfTheLoopStartsCleanButForWhatTheHoldFlagsKeep)
{
    auto manager = Manager();
    ASSERT_TRUE(manager);
    const QString today = book->GetOpNow().toString(QStringLiteral("yyyy-MM-dd-"));
    int forms = 0;
    std::function<void(TFmHostInStorage*)> second = [&](TFmHostInStorage* form) {
        ++forms;
        // Clean: no serial, model or configuration of the first one; the
        // number proposed ("自动编号" was ticked), provider, date and sale place kept.
        EXPECT_TRUE(form->SerialBox()->text().isEmpty()) << U(form->SerialBox()->text());
        EXPECT_TRUE(form->ModelBox()->ChosenIID().isNull());
        EXPECT_TRUE(form->NumberBox()->text().startsWith(today)) << U(form->NumberBox()->text());
        EXPECT_EQ(form->ProviderBox()->ChosenIID(), provider);
        EXPECT_EQ(form->SalePlaceBox()->ChosenIID(), salePlace);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-continue.png")));
        // The first receipt's number is refused.
        form->NumberBox()->clear();
        TypeText(form->NumberBox(), QStringLiteral("R-1"));
        Choose(form->ModelBox(), model);
        TypeText(form->SerialBox(), QStringLiteral("C2"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->LastCheckTitle(), QStringLiteral("单据编号重复"));
        EXPECT_EQ(form->LastCheckText(),
                  QStringLiteral("[单据编号] R-1 已被其它主机入库单使用。\r\n点击 单据编号>> 标签按钮可自动生成编号。"));
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ContinueBox()->setChecked(false);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    };
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        ++forms;
        EXPECT_TRUE(form->NumberBox()->text().isEmpty()) << "自动编号 is off at first";
        EXPECT_FALSE(form->HoldButton()->isVisible());
        form->ContinueBox()->setChecked(true);
        EXPECT_TRUE(form->HoldButton()->isVisible());
        const QStringList items = ClickHoldItem(*form, QStringLiteral("自动编号"));
        EXPECT_EQ(items, (QStringList{QStringLiteral("自动编号"), QStringLiteral("保持入库单位"), QStringLiteral("保持入库时间"),
                                      QStringLiteral("保持停放地点")}));
        TypeText(form->NumberBox(), QStringLiteral("R-1"));
        Choose(form->ProviderBox(), provider);
        Choose(form->ModelBox(), model);
        Choose(form->SalePlaceBox(), salePlace);
        TypeText(form->SerialBox(), QStringLiteral("C1"));
        WhenDialogShown<TFmHostInStorage>(second);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    auto saved = manager->NewVouchers();
    EXPECT_EQ(forms, 2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Receipts(QStringLiteral("1=1")), 2);
    EXPECT_EQ(Receipts(QStringLiteral("SN='R-1' and Host_serial_number='C1'")), 1);
    EXPECT_EQ(Receipts(QStringLiteral("SN like '") + today + QStringLiteral("%' and Host_serial_number='C2'")), 1);
    EXPECT_EQ(Receipts(QStringLiteral("Provider_IID=") + conn->GuidToSql(provider)), 2);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 2);
}

TEST_F(HostInStorageContinueTest, ANumberALiveReceiptHasIsRefusedInsideTheSave)
{
    auto first = NewReceipt(QStringLiteral("N1"));
    first->SetSN(QStringLiteral("R-7"));
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    // Another program's receipt with the same number, its form passed before the first was saved.
    auto second = NewReceipt(QStringLiteral("N2"));
    second->SetSN(QStringLiteral("R-7"));
    EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_TRUE(second->GetSQLVoucherOP().SerialTaken());
    EXPECT_TRUE(second->GetIID().isNull()) << "a refused new receipt stays new";
    EXPECT_EQ(Receipts(QStringLiteral("SN='R-7'")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);

    // Through the form's save the user is told, and the form stays open
    // for another number until he gives up.
    messages.clear();
    bool open = false;
    WhenDialogShown<TFmHostInStorage>([&open](TFmHostInStorage* form) {
        form->accept();
        open = form->isVisible();
        form->done(QDialog::Rejected);
    });
    bool another = false;
    EXPECT_NE(second->EditAndSave(another, second->GetEditor()), S_OK);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("单据编号 R-7 已被其它主机入库单使用,该单据没有保存。"));

    // A voided receipt's number may be used again.
    ASSERT_EQ(first->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(Receipts(QStringLiteral("SN='R-7'")), 2);
}

} // namespace
