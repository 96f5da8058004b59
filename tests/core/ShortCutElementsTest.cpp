// The items of navigation bars and the actions of command buttons: links
// whose target is found each time they are followed, plain captions, and
// actions with a caption and an enabled test.
#include <gtest/gtest.h>

#include "core/ActionEventElement.h"
#include "core/ShortCutBuilder.h"
#include "core/ShortCutElement.h"
#include "support/LogCapture.h"
#include "support/TestText.h"

namespace {

class TTargetElement : public TInterfacedObject, public virtual IElement {
public:
    QString GetCaption() override { return QStringLiteral("目标"); }
};

TShortCutBuilder LinkBuilder(const QString& caption, std::function<Ref<IInterface>()> target = {})
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    builder.Target = std::move(target);
    return builder;
}

}  // namespace

TEST(ShortCutElements, LinksFindTheirTargetEachTimeTheyAreFollowed)
{
    auto target = std::make_shared<TTargetElement>();
    int calls = 0;
    Ref<IInterface> answer = target;
    TShortCutBuilder builder;
    builder.Caption = QStringLiteral("<b>客户合同</b>");
    builder.Target = [&] {
        ++calls;
        return answer;
    };
    builder.Test = [] { return false; };  // not asked by either build

    auto first = builder.Build();
    auto second = builder.Build();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(calls, 0);  // nothing is looked up while the bar is built
    EXPECT_EQ(U(first->GetCaption()), U(QStringLiteral("<b>客户合同</b>")));
    EXPECT_EQ(U(first->GetHint()), U(first->GetCaption()));
    EXPECT_TRUE(first->GetTypeName().isEmpty());
    EXPECT_TRUE(first->GetIID().isNull());

    EXPECT_EQ(first->GetTarget(), answer);
    EXPECT_EQ(second->GetTarget(), answer);
    EXPECT_EQ(first->GetTarget(), answer);
    EXPECT_EQ(calls, 3);
    // The element is gone by the time the link is followed: the link leads nowhere.
    answer.reset();
    EXPECT_EQ(first->GetTarget(), nullptr);

    // A link without a function, and one whose function fails, lead nowhere.
    EXPECT_EQ(LinkBuilder(QStringLiteral("空")).Build()->GetTarget(), nullptr);
    LogCapture log;
    const TShortCutBuilder failing =
        LinkBuilder(QStringLiteral("坏"), []() -> Ref<IInterface> { throw std::runtime_error("gone"); });
    EXPECT_EQ(failing.Build()->GetTarget(), nullptr);
    EXPECT_TRUE(log.Warnings().contains(QStringLiteral("tav.core: TShortCutElement::GetTarget failed: gone")));
}

TEST(ShortCutElements, PlainCaptionsAreNoLinks)
{
    const TShortCutBuilder builder =
        LinkBuilder(QStringLiteral("收款"), [] { return Ref<IInterface>(std::make_shared<TTargetElement>()); });
    auto text = builder.BuildText();
    ASSERT_TRUE(text);
    EXPECT_EQ(U(text->GetCaption()), U(QStringLiteral("收款")));
    EXPECT_EQ(U(text->GetHint()), U(QStringLiteral("收款")));
    EXPECT_TRUE(text->GetTypeName().isEmpty());
    EXPECT_TRUE(text->GetIID().isNull());
    EXPECT_FALSE(query<IShortCutElement>(text));
    EXPECT_FALSE(query<ITextElement>(builder.Build()));
}

TEST(ShortCutElements, ActionsRunTheirHandlerWithThemselvesAsSender)
{
    // Without a handler there is nothing to run, and without a test it is enabled.
    auto idle = std::make_shared<TActionEventElement>(QStringLiteral("打印"), nullptr);
    EXPECT_EQ(idle->Execute(nullptr), S_FALSE);
    EXPECT_TRUE(idle->IsEnabled());
    EXPECT_EQ(U(idle->GetCaption()), U(QStringLiteral("打印")));

    Ref<IInterface> sender;
    bool enabled = false;
    auto action = std::make_shared<TActionEventElement>(
        QStringLiteral("复核"), [&](const Ref<IInterface>& s) { sender = s; }, [&] { return enabled; });
    EXPECT_FALSE(action->IsEnabled());
    enabled = true;
    EXPECT_TRUE(action->IsEnabled());
    EXPECT_EQ(action->Execute(nullptr), S_OK);
    EXPECT_EQ(query<IActionEvent2>(sender), Ref<IActionEvent2>(action));
    EXPECT_TRUE(query<IActionEvent>(action));

    // A handler or a test that fails is logged; the action reports the failure.
    LogCapture log;
    TActionEventElement failing(
        QStringLiteral("坏"), [](const Ref<IInterface>&) { throw std::runtime_error("broken"); },
        []() -> bool { throw std::runtime_error("unknown"); });
    EXPECT_EQ(failing.Execute(nullptr), E_FAIL);
    EXPECT_FALSE(failing.IsEnabled());
    EXPECT_TRUE(log.Warnings().contains(QStringLiteral("tav.core: TActionEventElement::Execute failed: broken")));
    EXPECT_TRUE(log.Warnings().contains(QStringLiteral("tav.core: TActionEventElement::IsEnabled failed: unknown")));
}
