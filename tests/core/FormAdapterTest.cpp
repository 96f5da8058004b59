// A form's interfaces forward to the form while it exists and answer fixed
// values once it is gone.
#include <gtest/gtest.h>

#include <QWidget>

#include "core/FormAdapter.h"

namespace {
class TFakeForm : public QWidget {
public:
    int Twice(int n) const { return 2 * n; }
    void Remember(const QString& text) { said << text; }
    QString Name() const { return objectName(); }
    bool Busy() const { return true; }
    QStringList said;
};

// Forward calls the member on a living form and otherwise returns the empty value of the result
// type: 0, an empty text, or nothing for void. Where that value would mislead, ForwardOr names its
// own fallback.
class TFakeFormIntf : public TFormAdapter<TFakeForm> {
public:
    using TFormAdapter<TFakeForm>::TFormAdapter;
    int Twice(int n) { return Forward(&TFakeForm::Twice, n); }
    void Remember(const QString& text) { Forward(&TFakeForm::Remember, text); }
    QString Name() { return Forward(&TFakeForm::Name); }
    // The fallback is true because a form that is gone counts as stopped; the default false would
    // report it as still working.
    bool Stopped() { return ForwardOr(true, [](TFakeForm& form) { return !form.Busy(); }); }
};
}  // namespace

TEST(FormAdapter, ForwardsWhileTheFormLivesAndAnswersFixedValuesAfterwards)
{
    // The form has no parent and is deleted by the test while the adapter lives on. The adapter
    // does not own it and has to notice the deletion itself.
    auto* form = new TFakeForm;
    form->setObjectName(QStringLiteral("FmFake"));
    auto intf = std::make_shared<TFakeFormIntf>(form);
    EXPECT_EQ(intf->Twice(21), 42);
    intf->Remember(QStringLiteral("甲"));
    EXPECT_EQ(form->said, QStringList{QStringLiteral("甲")});
    EXPECT_EQ(intf->Name(), QStringLiteral("FmFake"));
    EXPECT_FALSE(intf->Stopped());
    EXPECT_EQ(intf->Form(), form);

    delete form;
    EXPECT_EQ(intf->Form(), nullptr);
    EXPECT_EQ(intf->Twice(21), 0);
    intf->Remember(QStringLiteral("乙"));  // nothing to call, nothing breaks
    EXPECT_TRUE(intf->Name().isEmpty());
    EXPECT_TRUE(intf->Stopped());
}
