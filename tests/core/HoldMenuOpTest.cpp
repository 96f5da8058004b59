// Held options of an element kind: defaults until the first click, then the
// whole flag set stored per user under the kind's name.
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "core/HoldMenuOp.h"
#include "core/Option.h"
#include "support/ProgramFixture.h"

namespace {

class THeldKind : public TInterfacedObject, public virtual IHoldMenuAble {
public:
    THeldKind() : op(this) {}
    QString GetHoldKey() override { return QStringLiteral("THeldKind"); }
    QString GetHoldCaption(int i) override { return QStringLiteral("选项%1").arg(i + 1); }
    bool GetHoldDefault(int i) override { return i != 1; }
    int GetHoldCount() override { return 3; }
    THoldMenuOP op;
};

class HoldMenuOpTest : public ProgramFixture {};

}  // namespace

TEST_F(HoldMenuOpTest, DefaultsUntilTheFirstClickThenTheStoredFlags)
{
    auto kind = std::make_shared<THeldKind>();
    QMenu menu;
    ASSERT_EQ(kind->op.AddMenuItems(menu, InterfaceId::Of<IContextMenuAble>(), 0, 0), S_OK);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isChecked());
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    menu.actions()[1]->trigger();  // toggles its tick and stores all flags
    int stored = -1;
    ASSERT_TRUE(TOption(program->GetRegistryKey()).ReadHoldParam(QStringLiteral("THeldKind"), stored));
    EXPECT_EQ(stored, 7);

    // A stored 0 overrides defaults that are true.
    TOption(program->GetRegistryKey()).WriteHoldParam(QStringLiteral("THeldKind"), 0);
    QMenu again;
    kind->op.AddMenuItems(again, InterfaceId::Of<IContextMenuAble>(), 0, 0);
    for (QAction* a : again.actions())
        EXPECT_FALSE(a->isChecked());
}
