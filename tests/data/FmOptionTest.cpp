// The options dialog of the server edition, driven as a user drives it:
// typing an address (full-width characters from a Chinese input method
// included), applying it as the default book, testing it, taking it from the
// recent books, and closing with OK or Cancel.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/AccountBookShortCut.h"
#include "core/ListItemCollection.h"
#include "data/FmOption.h"
#include "data/SrvProgram.h"
#include "support/ProgramFixture.h"

namespace {

class FmOptionTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        program->opener = [this](const QString& locator) -> Ref<IAccountBookInfoElement> {
            opened << locator;
            return nullptr;
        };
    }
    void TearDown() override
    {
        TTindarelProgam::SetElementPicker({});
        ProgramFixture::TearDown();
    }
    QStringList opened;
};

TEST(FmOptionText, FullWidthCharactersBecomeAscii)
{
    struct Case {
        QString typed, normalized;
    };
    const Case cases[] = {
        {QStringLiteral("１９２。１６８．１．５，１４３３"), QStringLiteral("192.168.1.5,1433")},
        {QStringLiteral("ａ＊＋－／　ｂ"), QStringLiteral("ａ*+-/ ｂ")},
        {QStringLiteral("srv|账套１"), QStringLiteral("srv|账套1")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFmOption::NormalizeAddressText(c.typed), c.normalized) << c.typed.toStdString();
}

TEST_F(FmOptionTest, TypedAddressIsAppliedTestedAndClosedWithOk)
{
    TFmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("属性"));
    EXPECT_EQ(dialog.size(), QSize(498, 437));
    EXPECT_TRUE(dialog.RegistryChoice()->isChecked());
    EXPECT_FALSE(dialog.RegistryChoice()->isEnabled());

    // A Chinese input method commits full-width digits and stops.
    QTest::mouseClick(dialog.AddressEdit(), Qt::LeftButton);
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("１０。０．０．７，１４３３|总部"));
    QCoreApplication::sendEvent(dialog.AddressEdit(), &typed);
    ASSERT_EQ(dialog.Address(), QStringLiteral("１０。０．０．７，１４３３|总部"));
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:10.0.0.7,1433|总部"));

    QTest::mouseClick(dialog.TestButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("SRV:10.0.0.7,1433|总部")});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("帐套测试错误\r\nSRV:10.0.0.7,1433|总部"));

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/options-dialog.png")));

    dialog.AddressEdit()->setText(QStringLiteral("srv2"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:srv2"));
}

TEST_F(FmOptionTest, CancelStoresNothing)
{
    program->GetOption()->SetDefaultUNC(QStringLiteral("SRV:kept"));
    TFmOption dialog;
    dialog.show();
    dialog.AddressEdit()->setText(QStringLiteral("other"));
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(program->GetOption()->GetDefaultUNC(), QStringLiteral("SRV:kept"));
}

TEST_F(FmOptionTest, AddressIsTakenFromARecentBook)
{
    program->GetOption()->WriteUNC({QStringLiteral("SRV:recent,1500|分部"), QStringLiteral("分部账套")});
    // The grid layer makes the ranges the picker shows; a plain filter list
    // stands in for it here.
    TTindarelProgam::SetSelectedRangeMaker([](IInterfaceList* items, IInterface*) -> Ref<ICollection> {
        return TFilterCollection::CreateFromList(items);
    });
    QStringList offered;
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) -> HResult {
        auto collection = query<ICollection>(source);
        auto list = collection ? collection->GetItems() : nullptr;
        if (!list || list->Count() == 0)
            return S_FALSE;
        for (int i = 0; i < list->Count(); ++i)
            if (auto shortcut = std::dynamic_pointer_cast<TAccountBookElementShortCut>(list->Get(i)))
                offered << shortcut->Locator;
        elements = std::make_shared<TInterfaceList>();
        elements->Add(list->Get(0));
        return S_OK;
    });
    TFmOption dialog;
    dialog.show();
    QTest::mouseClick(dialog.PickButton(), Qt::LeftButton);
    EXPECT_EQ(offered, QStringList{QStringLiteral("SRV:recent,1500|分部")});
    EXPECT_EQ(dialog.Address(), QStringLiteral("recent,1500|分部"));
    TTindarelProgam::SetSelectedRangeMaker(nullptr);
}

// The program's options dialog opens with the default book's address.
class TOptionsProgram : public TSrvProgram {
protected:
    void InitConstants(TProgConst& c) override { FillTestConstants(c, QUuid()); }
};

TEST(ServerOptions, DialogOpensWithTheDefaultAddress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray saved = UseTestHome(dir);
    auto program = std::make_shared<TOptionsProgram>();
    program->Initialize();
    SetProgram(program);
    program->GetOption()->SetDefaultUNC(QStringLiteral("SRV:main,1433|tav11Data"));
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFmOption*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->Address();
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(program->ShowOptions(), S_OK);
    EXPECT_EQ(shown, QStringLiteral("main,1433|tav11Data"));
    SetProgram(nullptr);
    RestoreDataHome(saved);
}

} // namespace
