// The own-company dialog driven by keys and clicks: moving between the boxes,
// the required company name, the initial capital in ten thousand yuan, and
// the record read into and written from the boxes.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "product/FmMyCompany.h"
#include "product/MyCompanyElement.h"
#include "product/Tav11Program.h"
#include "support/TestHome.h"

namespace {

// Each test runs on a fresh program with its home in a temporary directory. Message boxes are
// answered at once and recorded, so a refusal can be checked without a box blocking the test.
class FmMyCompanyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray savedHome;
    std::shared_ptr<TTav11Program> program;
    struct Shown {
        QString text, caption;
        int flags;
    };
    QList<Shown> messages;

    void SetUp() override
    {
        // The home is switched before the program is created and initialized; the former value is
        // kept for TearDown.
        savedHome = UseTestHome(dir);
        program = std::make_shared<TTav11Program>();
        program->Initialize();
        program->SetMessageBoxAnswerer([this](const QString& text, const QString& caption, int flags) {
            messages.append({text, caption, flags});
            return MsgBox::IdOK;
        });
        SetProgram(program);
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the global program is cleared before the fixture drops its own
        // reference, and the home comes back last.
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }
};

}  // namespace

TEST_F(FmMyCompanyTest, EnterAndArrowsMoveBetweenBoxesButNotOutOfTheSlogan)
{
    auto form = std::make_shared<TFmMyCompany>();
    form->show();
    form->ECompanyName->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form->ECompanyName, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), form->ESpokesman_Name);
    QTest::keyClick(form->ESpokesman_Name, Qt::Key_Down);
    EXPECT_EQ(form->focusWidget(), form->EPhone);
    QTest::keyClick(form->EPhone, Qt::Key_Up);
    EXPECT_EQ(form->focusWidget(), form->ESpokesman_Name);
    // Enter never closes the dialog from a box.
    EXPECT_TRUE(form->isVisible());

    form->EAD->setFocus();
    QTest::keyClicks(form->EAD, QStringLiteral("Service first"));
    // In this multi-line box Enter must add no line break and Down must not leave it; a stray
    // newline would fail the text comparison below.
    QTest::keyClick(form->EAD, Qt::Key_Return);
    QTest::keyClick(form->EAD, Qt::Key_Down);
    EXPECT_EQ(form->EAD->toPlainText(), QStringLiteral("Service first"));
    EXPECT_EQ(form->focusWidget(), form->EAD);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("本公司"));
    EXPECT_EQ(form->GetIID(), QUuid(QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")));
}

TEST_F(FmMyCompanyTest, NameIsRequiredBeforeTheDialogCloses)
{
    auto form = std::make_shared<TFmMyCompany>();
    int answer = -1;
    // The clicks are queued before EditModal because that call does not return until the dialog
    // closes. The lambda may hold locals by reference, since it runs while this function is still
    // waiting.
    QTimer::singleShot(0, form.get(), [&] {
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        // Told once, and the dialog stays open with the name box focused.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->focusWidget(), form->ECompanyName);
        form->ECompanyName->insert(QStringLiteral("天达利"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    answer = form->EditModal(0);
    EXPECT_EQ(answer, 2);
    // Exactly one message shows that the first OK was refused and the second, with the name filled
    // in, passed silently.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("本公司名称 不能为空。\r\n\r\n提示:在本系统中,凡带*号的项为必填项"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("本公司"));
    EXPECT_EQ(messages[0].flags, 48);

    // The same form is shown again with its name still filled in, so the 0 comes from Cancel and
    // not from a refusal.
    QTimer::singleShot(0, form.get(), [&] { QTest::mouseClick(form->BtCancel, Qt::LeftButton); });
    EXPECT_EQ(form->NewModal(0), 0);
}

TEST_F(FmMyCompanyTest, RecordGoesIntoTheBoxesAndBackExactly)
{
    auto company = std::make_shared<TMyCompanyElement>();
    // Every field gets a different text, so two boxes wired to each other's field would show up.
    for (int i = 0; i < TMyCompanyElement::FieldCount; ++i)
        company->SetField(i, QStringLiteral("值%1").arg(i));
    // Raw counts ten-thousandths of a yuan: 123456789 is 12345.6789 yuan, which the box shows
    // divided by 10000 again, as 1.23456789.
    company->SetInitialMoney(Currency::FromRaw(123456789));  // 12345.6789 yuan
    company->SetComments(QStringLiteral("说明"));

    auto form = std::make_shared<TFmMyCompany>();
    EXPECT_EQ(form->LoadElement(std::make_shared<TInterfacedObject>()), E_FAIL);
    ASSERT_EQ(form->LoadElement(company), S_OK);
    EXPECT_EQ(form->ECompanyName->text(), QStringLiteral("值0"));
    EXPECT_EQ(form->EAccount->text(), QStringLiteral("值11"));
    EXPECT_EQ(form->EAD->toPlainText(), QStringLiteral("值7"));
    EXPECT_EQ(form->EinitialMoney->text(), QStringLiteral("1.23456789"));
    EXPECT_EQ(form->EComments->toPlainText(), QStringLiteral("说明"));

    // Unchanged boxes give the record back as it was, to the ten-thousandth.
    auto copy = std::make_shared<TMyCompanyElement>();
    ASSERT_EQ(form->SaveElement(copy), S_OK);
    for (int i = 0; i < TMyCompanyElement::FieldCount; ++i)
        EXPECT_EQ(copy->GetField(i), company->GetField(i)) << i;
    EXPECT_EQ(copy->GetInitialMoney(), Currency::FromRaw(123456789));

    // A comma is read as the decimal point: 3,5 is 3.5 ten thousands, hence 35000 yuan.
    form->EinitialMoney->setText(QStringLiteral("3,5"));
    form->ECompanyName->setText(QStringLiteral("O'Brien & <Co>"));
    ASSERT_EQ(form->SaveElement(copy), S_OK);
    EXPECT_EQ(copy->GetInitialMoney(), Currency::FromInt(35000));
    EXPECT_EQ(copy->GetCompanyName(), QStringLiteral("O'Brien & <Co>"));
    EXPECT_EQ(form->SaveElement(std::make_shared<TInterfacedObject>()), E_FAIL);
}

TEST(FmMyCompanyMoney, TenThousandTextsReadBackExactly)
{
    struct Case {
        const char* text;
        bool ok;
        qint64 raw;
    };
    // One unit of text is 10000 yuan, or 100000000 raw, so eight decimals reach raw 1 and a ninth
    // is refused rather than rounded. Empty text counts as zero, but a lone point is refused.
    // Eleven whole digits are refused too, although 1234567890100000000 would still fit in 64
    // bits.
    const Case cases[] = {
        {"", true, 0},           {"1", true, 100000000},       {"1.23456789", true, 123456789},
        {"-0.5", true, -50000000}, {"2,5", true, 250000000},   {"0.00000001", true, 1},
        {"1.234567891", false, 0}, {"abc", false, 0},          {"1.2.3", false, 0},
        {".", false, 0},         {"12345678901", false, 0},
    };
    for (const Case& c : cases) {
        // The odd starting value proves that a successful parse writes its result: for empty text
        // an untouched amount would stay -7 instead of 0.
        Currency amount = Currency::FromRaw(-7);
        EXPECT_EQ(TFmMyCompany::ParseTenThousand(QString::fromLatin1(c.text), amount), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(amount.Raw(), c.raw) << c.text;
            Currency again;
            ASSERT_TRUE(TFmMyCompany::ParseTenThousand(TFmMyCompany::TenThousandText(amount), again));
            EXPECT_EQ(again, amount) << c.text;
        }
    }
    // The sign is kept, and trailing zeros are dropped, so 20000 yuan reads 2.
    EXPECT_EQ(TFmMyCompany::TenThousandText(Currency::FromRaw(-123456789)), QStringLiteral("-1.23456789"));
    EXPECT_EQ(TFmMyCompany::TenThousandText(Currency::FromInt(20000)), QStringLiteral("2"));
}
