// A form with every edit control, as a document form would hold them, saved as
// a screenshot for a look by eye.
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/EditTestSupport.h"
#include "grid/ElementEdit.h"
#include "grid/ElmentListEdit.h"
#include "grid/IntEdit.h"
#include "grid/MapsEdit.h"
#include "grid/MoneyEdit.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

// Builds one form of money, integer, phone, element and element-list edits, puts them into states
// worth seeing and grabs the form into a PNG. Values set from code are in place before the form is
// shown; the unknown-customer and phone edits are then driven by moving the focus through them.
// The expected texts are checked before the grab, and two pixel checks afterwards show that the
// colours were really painted.
TEST(EditControlsForm, ScreenshotShowsEachControlWithItsState)
{
    // A default-built QLocale copies the current default, so it is taken before the default
    // changes. The C locale gives the ',' and '.' of the expected 12,345.68.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    QWidget form;
    form.setWindowTitle(QStringLiteral("编辑控件"));
    auto* layout = new QFormLayout(&form);
    auto* price = new TMoneyEdit(&form);
    price->SetShowMoneyUnit(true);
    // The raw value counts ten-thousandths: 123456789 is 12345.6789, shown rounded as 12,345.68.
    price->SetValue(Currency::FromRaw(123456789));
    auto* loan = new TMoneyEdit(&form);
    loan->SetShowMoneyUnit(true);
    loan->SetMoneyUnit(Mu_Ten_thousand);
    // Set as the full amount, shown in the chosen unit: 250000 / 10000 is 25.
    loan->SetValue(Currency::FromInt(250000));
    auto* refused = new TMoneyEdit(&form);
    refused->setText(QStringLiteral("12.5.5"));
    auto* months = new TIntEdit(&form);
    months->SetMinValue(1);
    months->SetMaxValue(36);
    // Above the maximum on purpose: 40 is held to 36.
    months->SetValue(40);
    auto* phone = new TMapsEdit(&form);
    phone->setText(QStringLiteral("０１０－１２３４５６７８"));
    const auto customer = NewEditTestElement(QStringLiteral("北京甲机械有限公司"), QStringLiteral("老客户"));
    auto* held = new TElementEdit(&form);
    held->SetElement(customer);
    auto* unknown = new TElementEdit(&form);
    // Finds nothing for any name, so whatever is typed is refused once the focus leaves.
    unknown->SetFindFunction([](const QString&) { return Ref<IInterface>(); });
    auto* places = new TElmentListEdit(&form);
    for (const char* name : {"总部", "东区销售网点", "西区销售网点", "南区销售网点", "北区销售网点"})
        places->AddElement(NewEditTestElement(QString::fromUtf8(name)));
    auto* focus = new QLineEdit(&form);
    layout->addRow(QStringLiteral("车价(元)"), price);
    layout->addRow(QStringLiteral("贷款(万元)"), loan);
    layout->addRow(QStringLiteral("无效金额"), refused);
    layout->addRow(QStringLiteral("期数"), months);
    layout->addRow(QStringLiteral("电话"), phone);
    layout->addRow(QStringLiteral("客户"), held);
    layout->addRow(QStringLiteral("无效客户"), unknown);
    layout->addRow(QStringLiteral("销售网点"), places);
    layout->addRow(QStringLiteral("备注"), focus);
    form.resize(420, 360);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));

    // The unknown customer is typed and left; the phone is entered and left.
    unknown->setFocus(Qt::TabFocusReason);
    TypeText(unknown, QStringLiteral("无此客户"));
    phone->setFocus(Qt::TabFocusReason);
    // The plain box takes the focus, so the phone edit is left too; its full-width digits and dash
    // must be ASCII by then.
    focus->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(phone->text(), QStringLiteral("010-12345678"));
    EXPECT_TRUE(unknown->ShowsInvalidMark());
    EXPECT_EQ(price->DisplayText(), QStringLiteral("12,345.68"));
    EXPECT_EQ(loan->DisplayText(), QStringLiteral("25"));
    EXPECT_EQ(months->text(), QStringLiteral("36"));
    EXPECT_EQ(places->GetCount(), 5);
    QApplication::processEvents();

    const QImage shot = form.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/edit-controls.png");
    ASSERT_TRUE(shot.save(file));
    // The unit boxes' pale green text and the element's blue background are there.
    const QImage box = price->grab().toImage();
    int unitPixels = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = box.width() - TMoneyEdit::kUnitBoxWidth; x < box.width(); ++x) {
            const QColor c = box.pixelColor(x, y);
            // A true comparison adds 1. The margin of 10 leaves out white and greys, whose parts
            // are equal: (150, 200, 150) counts, (200, 200, 200) does not.
            unitPixels += c.green() > c.red() + 10 && c.green() > c.blue() + 10;
        }
    EXPECT_GT(unitPixels, 5);
    const QImage element = held->grab().toImage();
    // Six pixels from the right edge at half height lies clear of the short caption, so the pixel
    // is plain background.
    EXPECT_EQ(element.pixelColor(element.width() - 6, element.height() / 2), QColor(166, 202, 240));
    QLocale::setDefault(saved);
}
