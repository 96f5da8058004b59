// Link men entered one after another with "保存后,继续新增联系人", as a
// dealer did in a first week: the next one started with the last one's
// 职务 ticks (and identity card and QQ number); only his organisation, a
// colleague's as often as not, stays.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "basic/CustFolder.h"
#include "basic/FmLinkMan.h"
#include "basic/LinkManFolder.h"
#include "basic/RegisterBookFixture.h"
#include "core/InterfaceList.h"
#include "grid/ElementEdit.h"
#include "grid/MapsEdit.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"

namespace {

// Drives the link man dialog through two nested showings. A saved customer is handed out by a
// replaced element picker, the first dialog is filled in and confirmed with "continue" ticked, and
// a handler registered inside the first handler copies the next dialog's state into `second`. The
// checks run after NewRecord has returned, on the stored row and on that copy, because the forms
// are not reachable there.
class FirstWeekLinkManTest : public RegisterBookFixture {
protected:
    void TearDown() override
    {
        // The picker is set through the class, not on this fixture, and its lambda holds the
        // test's local `cust` by reference, so it must not outlive the test.
        TTindarelProgam::SetElementPicker(nullptr);
        RegisterBookFixture::TearDown();
    }
};

}  // namespace

TEST_F(FirstWeekLinkManTest, TheNextLinkManStartsWithoutTheLastOnesRolesButInHisOrganisation)
{
    auto cust = std::dynamic_pointer_cast<TCustElement>(Top<TCustManager>(TavRegisters::Customers)->CreateNewRecord());
    cust->Fields().CustomerName = QStringLiteral("华东农机");
    cust->Fields().SerialCode = QStringLiteral("0001");
    ASSERT_EQ(cust->Save(), S_OK);
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>&, const QString&, const Ref<IInterfaceList>&,
                                          bool, Ref<IInterfaceList>& elements) -> HResult {
        elements = std::make_shared<TInterfaceList>();
        elements->Add(cust);
        return S_OK;
    });
    struct Seen {
        QString roles, idCard, qq, organ;
        // Starts as true so that the check for no ticks also fails when the second dialog was
        // never shown.
        bool ticked = true;
    } second;
    WhenDialogShown<TFmLinkMan>([&](TFmLinkMan* form) {
        TypeText(form->ELinkName, QStringLiteral("张甲"));
        QTest::mouseClick(form->LOrganElement, Qt::LeftButton);
        // 营销 is ticked before 法人, yet the stored key is expected as [法人,营销], so its order is not
        // that of the clicks.
        form->CatalogMenu()->actions()[3]->trigger();  // 营销
        form->CatalogMenu()->actions()[0]->trigger();  // 法人
        TypeText(form->EIDCard, QStringLiteral("ID-1"));
        TypeText(form->EQQ, QStringLiteral("10001"));
        form->cbContinue->setChecked(true);
        // Registered before BtOK is clicked, since that click leads to the next dialog.
        WhenDialogShown<TFmLinkMan>([&](TFmLinkMan* next) {
            second.roles = next->ECatalogKey->text();
            second.idCard = next->EIDCard->text();
            second.qq = next->EQQ->text();
            second.organ = next->EOrganElement->text();
            second.ticked = false;
            for (QAction* role : next->CatalogMenu()->actions())
                second.ticked |= role->isChecked();
            EXPECT_TRUE(SaveScreenshot(*next, QStringLiteral("linkman-next-without-roles.png")));
            next->done(QDialog::Rejected);
        });
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    Top<TLinkManManager>(TavRegisters::LinkMen)->NewRecord();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select CatalogKey from ELinkMan where LinkName='张甲'")).toString(),
              QStringLiteral("[法人,营销]"));
    EXPECT_TRUE(second.roles.isEmpty()) << U(second.roles);
    EXPECT_FALSE(second.ticked) << "no 职务 ticked for the next person";
    EXPECT_TRUE(second.idCard.isEmpty()) << U(second.idCard);
    EXPECT_TRUE(second.qq.isEmpty()) << U(second.qq);
    EXPECT_EQ(U(second.organ), U(QStringLiteral("华东农机"))) << "the organisation stays";
}
