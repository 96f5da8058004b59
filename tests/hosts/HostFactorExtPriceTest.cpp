// The price adjustment on a real book: the host's adjustment sums count
// posted and rechecked adjustments by their direction and price item, the
// host's adjustment list (newest first, red reversals included), the list
// row, search row and card, a draft that really is rewritten, and the form:
// the heading's direction shows its page of price items, an adjustment needs
// an amount, a heading and an item, and "自动编号" draws a real number.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "grid/MoneyEdit.h"
#include "hosts/FactorAgreementHostFactorExtPriceByHostElementCollection.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/HostElement.h"
#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/ProviderFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"

namespace {

// The first four tests receive a host, book adjustments against it with Adjust and read the result
// back through the host's sums, its adjustment list, or the element's own columns and card. The
// two form tests start from a Blank element instead, which the form fills itself from and, in the
// first of them, writes back to. Amounts are passed in positive throughout; the direction flag
// alone decides whether one counts as a plus or a minus.
class HostFactorExtPriceTest : public ProviderFixture {
protected:
    // The cast gives null when the book's object for this id is not a THostElement, and the tests
    // use the result unchecked, so pass only a host that was received.
    std::shared_ptr<THostElement> Host(const QUuid& host)
    {
        return std::dynamic_pointer_cast<THostElement>(book->GetHost(host));
    }
    // Gives an unsaved adjustment made by the converter for this book, the starting point for the
    // form tests. The element outlives the local converter because the caller holds a shared
    // pointer to it.
    std::shared_ptr<TAdvHostFactorExtPriceElement> Blank()
    {
        THostFactorExtPriceConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostFactorExtPriceElement>(convert.CreateNew());
    }
};

TEST_F(HostFactorExtPriceTest, TheHostsSumsCountLiveAdjustmentsByDirectionAndItem)
{
    const QUuid host = Receive(QStringLiteral("TJ-1"));
    // Without a status argument the adjustment is live and counts. The later calls spell out the
    // status to get a draft (-1) or a voided one (-5).
    Adjust(host, Money(1000), true, 1);
    Adjust(host, Money(500), true, 1, Day(2024, 2, 1), -1);   // a draft changes nothing
    Adjust(host, Money(300), false, 0);
    Adjust(host, Money(50), false, -1);                       // no price item: the total only
    Adjust(host, Money(7), true, 2, Day(2024, 2, 1), -5);      // voided
    auto found = Host(host);
    EXPECT_EQ(found->GetExtPriceType1(), Money(1000));
    // Lowering is summed as a negative amount: the 300 booked with direction false comes back as
    // -300.
    EXPECT_EQ(found->GetExtPriceType0(), Money(-300));
    EXPECT_EQ(found->GetExtPriceType2(), Currency());
    // 1000 - 300 - 50 = 650. The 50 without a price item appears in none of the per-item sums, so
    // the total can't be had by adding those up.
    EXPECT_EQ(found->GetExtPriceTotal(), Money(650));
    EXPECT_EQ(found->GetExtPriceBefore(Day(2024, 2, 1)), Money(650));
    // Moving the cutoff back one day takes the sum from 650 to nothing, so it is the adjustment's
    // own date that is compared with the cutoff.
    EXPECT_EQ(found->GetExtPriceBefore(Day(2024, 1, 31)), Currency());
}

TEST_F(HostFactorExtPriceTest, TheHostsAdjustmentListIsNewestFirstAndHoldsRedReversals)
{
    const QUuid host = Receive(QStringLiteral("TJ-2"));
    Adjust(host, Money(100), true, 1, Day(2024, 1, 5));
    // Statuses -3 and -4 form a red reversal pair: a lowering of 200 and, a day later, a raising
    // of 200 that cancels it. The twelve-character summary is there to test the cut to ten
    // characters below.
    Adjust(host, Money(200), false, 1, Day(2024, 2, 5), -3, QStringLiteral("一二三四五六七八九十十一"));
    Adjust(host, Money(200), true, 1, Day(2024, 2, 6), -4);
    Adjust(host, Money(400), true, 3, Day(2024, 3, 5));
    Adjust(host, Money(800), true, 0, Day(2024, 3, 6), -5);
    auto list = query<IFactorExtPriceListByHostElement>(book->GetFactorExtPriceByHostCollection(book->GetHost(host)));
    ASSERT_TRUE(list);
    auto freight = list->GetByPriceType(1);
    // Item 1 has three rows: the January adjustment and both halves of the reversal pair. The
    // other two adjustments belong to items 3 and 0.
    ASSERT_EQ(freight->Count(), 3);
    QList<QVariant> amounts;
    for (int i = 0; i < freight->Count(); ++i)
        amounts << query<IPriorityListItem>(freight->Get(i))->GetValue(2);
    EXPECT_EQ(amounts, (QList<QVariant>{QVariant::fromValue(Money(200)), QVariant::fromValue(Money(-200)),
                                        QVariant::fromValue(Money(100))}))
        << "newest first";
    // Index 1 is the 5 February lowering, since the 6 February row comes before it; it is the row
    // with the long summary.
    auto row = query<IPriorityListItem>(freight->Get(1));
    EXPECT_EQ(U(row->GetValue(1).toString()), U(QStringLiteral("降价")));
    EXPECT_EQ(U(row->GetValue(3).toString()), U(QStringLiteral("一二三四五六七八九十")));
    EXPECT_EQ(U(row->GetColumnCaption(0)), U(QStringLiteral("结算项目")));
    EXPECT_EQ(list->GetByPriceType(3)->Count(), 1);
    EXPECT_EQ(list->GetByPriceType(0)->Count(), 0) << "a voided adjustment is not listed";
    EXPECT_EQ(Host(host)->GetExtPriceType1(), Money(100)) << "red reversals are listed, not summed";
}

TEST_F(HostFactorExtPriceTest, TheListRowSearchRowAndCardShowTheAdjustment)
{
    const QUuid host = Receive(QStringLiteral("TJ-3"));
    const QUuid iid = Adjust(host, Money(2000), false, 1, Day(2024, 2, 1), 0, QStringLiteral("<运费>调低"));
    THostFactorExtPriceConvert convert(book);
    auto row = std::dynamic_pointer_cast<TAdvHostFactorExtPriceElement>(convert.CreateVoucher(iid));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetOwnColumnCount(), 13);
    // Columns 6 and 7 show the same amount twice, signed by direction and then as entered. A
    // lowering is used because the two would be equal for a raising.
    EXPECT_EQ(row->GetOwnColumnValue(6).value<Currency>(), Money(-2000));
    EXPECT_EQ(row->GetOwnColumnValue(7).value<Currency>(), Money(2000));
    EXPECT_EQ(U(row->GetOwnColumnValue(8).toString()), U(QStringLiteral("降价")));
    EXPECT_EQ(U(row->GetOwnColumnValue(9).toString()), U(QStringLiteral("降价")));
    EXPECT_EQ(U(row->GetOwnColumnValue(10).toString()), U(QStringLiteral("运费")));
    EXPECT_EQ(row->GetOwnColumnKind(6), -1);
    EXPECT_EQ(row->GetOwnColumnKind(7), 0);
    const QStringList card = row->CardValues();
    ASSERT_EQ(card.size(), 9);
    EXPECT_EQ(U(card[3]), U(query<IElement>(book->GetPriceHeading(lowering))->GetCaption() + QStringLiteral("--运费")));
    EXPECT_EQ(U(card[5]), "2,000");
    QVariant html;
    row->GetViewData(html);
    // The summary holds angle brackets so that this can prove the card escapes text before placing
    // it in the HTML.
    EXPECT_TRUE(html.toString().contains(QStringLiteral("&lt;运费&gt;调低")));
    auto srch = std::make_shared<TSrchHostFactorExtPriceElement>();
    srch->SetAccountBook(book);
    srch->Record() = row->Record();
    // The search row numbers its columns differently from the list row: the direction is at 6 and
    // the signed amount at 7.
    EXPECT_EQ(U(srch->GetValue(6).toString()), U(QStringLiteral("降价")));
    EXPECT_EQ(srch->GetValue(7).value<Currency>(), Money(-2000));
    EXPECT_EQ(U(THostFactorExtPriceElement::PriceTypeCaption(-1)), "");
}

TEST_F(HostFactorExtPriceTest, ADraftIsRewrittenWhenSaved)
{
    const QUuid host = Receive(QStringLiteral("TJ-4"));
    const QUuid iid = Adjust(host, Money(100), true, 1, Day(2024, 2, 1), -1);
    THostFactorExtPriceConvert convert(book);
    auto draft = std::dynamic_pointer_cast<TAdvHostFactorExtPriceElement>(convert.CreateVoucher(iid));
    draft->Record().Amount = Money(300);
    draft->Record().Summary = QStringLiteral("改了");
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK);
    // The query needs no condition because this draft is the only adjustment in the book.
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from V_HostFactorExtPrice")).toInt(), 300);
    EXPECT_EQ(U(Scalar(QStringLiteral("select Summary from V_HostFactorExtPrice")).toString()), U(QStringLiteral("改了")));
    auto post = query<IPostAble>(std::static_pointer_cast<IHostVoucherElement>(draft));
    ASSERT_TRUE(post);
    ASSERT_EQ(post->Post(true), S_OK);
    // The posted sum follows the rewritten 300, not the 100 the draft was first made with.
    EXPECT_EQ(Host(host)->GetExtPriceType1(), Money(300));
}

TEST_F(HostFactorExtPriceTest, TheFormTakesTheHeadingsDirectionAndRequiresAmountHeadingAndItem)
{
    Receive(QStringLiteral("TJ-5"));
    auto adjustment = Blank();
    TFmHostFactorExtPrice form(nullptr);
    // Set before ReadFromElement, because reading the element is what fills the number box.
    form.AutoNumberFlag()->setChecked(true);
    ASSERT_EQ(form.ReadFromElement(adjustment), S_OK);
    form.show();
    EXPECT_TRUE(form.NumberBox()->text().startsWith(QStringLiteral("2024-03-01-"))) << U(form.NumberBox()->text());
    EXPECT_EQ(form.ItemPages()->currentIndex(), TFmHostFactorExtPrice::PageUp) << "the raising page first";
    const QString required = QStringLiteral("必录项");
    // The steps build on each other: each fills in just enough to pass the previous check, so the
    // next one reports. Their order must therefore match the order in which the form checks its
    // fields.
    const TFormCheck cases[] = {
        {"no host", [] {}, required, QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"no amount",
         [&] {
             form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
             TypeText(form.SerialBox(), QStringLiteral("TJ-5"));
         },
         QStringLiteral("金额 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:在本系统中,金额>0。\r\n调低价格时金额仍填正数,并选择减价的调价科目。")},
        {"a negative amount", [&] { TypeText(form.AmountBox(), QStringLiteral("-0.2")); }, QStringLiteral("金额 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,金额>0。\r\n调低价格时金额仍填正数,并选择减价的调价科目。")},
        {"no heading", [&] { form.AmountBox()->setText(QStringLiteral("0.2")); }, required,
         QStringLiteral("[调价科目]不能为空。\r\n点击 调价科目... 标签按钮可进行选择输入。")},
        {"no price item",
         [&] {
             form.HeadingBox()->setCurrentIndex(form.HeadingBox()->findData(lowering));
             // Setting the index from code does not emit QComboBox::activated as a user's pick
             // would, so the handler is called directly to switch the page of price items.
             form.HeadingChosen();
         },
         required, QStringLiteral("请选择 [对应价格项目]。 ")},
    };
    ExpectChecksInOrder(form, cases);
    EXPECT_EQ(form.ItemPages()->currentIndex(), TFmHostFactorExtPrice::PageDefault) << "a lowering heading";
    // The button's id in the group is the price item that gets stored, here 1.
    form.LowerItems()->button(1)->click();
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostFactorExtPrice.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(adjustment), S_OK);
    EXPECT_EQ(adjustment->Record().PriceType, 1);
    EXPECT_FALSE(adjustment->Record().Direction);
    // The amount box counts in units of ten thousand: 0.2 typed is 2000 stored.
    EXPECT_EQ(adjustment->Record().Amount, Money(2000));
    ASSERT_EQ(adjustment->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_TRUE(Scalar(QStringLiteral("select SN from V_HostFactorExtPrice")).toString().startsWith(QStringLiteral("2024-03-01-")))
        << "a drawn number, never a placeholder";

    // A raising heading shows the raising page, whose one item is stored as 3.
    form.HeadingBox()->setCurrentIndex(form.HeadingBox()->findData(raising));
    form.HeadingChosen();
    EXPECT_EQ(form.ItemPages()->currentIndex(), TFmHostFactorExtPrice::PageUp);
    // Writing again to the same element must replace both the item and the direction left by the
    // lowering heading.
    ASSERT_EQ(form.WriteToElement(adjustment), S_OK);
    EXPECT_EQ(adjustment->Record().PriceType, 3);
    EXPECT_TRUE(adjustment->Record().Direction);
}

TEST_F(HostFactorExtPriceTest, ANewAdjustmentKeepsTheDateWhenAskedAndStartsWithoutANumber)
{
    auto adjustment = Blank();
    // Prem holds the date that the form takes over when asked to keep it; it differs from today so
    // that the two outcomes can be told apart.
    adjustment->Prem().VrDate = Day(2024, 1, 20);
    TFmHostFactorExtPrice form(nullptr);
    form.AutoNumberFlag()->setChecked(false);
    form.KeepDateFlag()->setChecked(true);
    ASSERT_EQ(form.ReadFromElement(adjustment), S_OK);
    EXPECT_EQ(form.DateBox()->date(), QDate(2024, 1, 20));
    EXPECT_TRUE(form.NumberBox()->text().isEmpty());
    // A second blank element with the same remembered date shows that the flag alone makes the
    // difference.
    auto other = Blank();
    other->Prem().VrDate = Day(2024, 1, 20);
    form.KeepDateFlag()->setChecked(false);
    ASSERT_EQ(form.ReadFromElement(other), S_OK);
    EXPECT_EQ(form.DateBox()->date(), today);
}

} // namespace
