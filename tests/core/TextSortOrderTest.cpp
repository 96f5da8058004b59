// The order a header click sorts texts in, as the data base's collation
// answers it from the bytes of ASCII codes: the same as the collator's.
#include <random>

#include <gtest/gtest.h>

#include "core/TextSortOrder.h"

namespace {

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

// Texts of the shapes a clerk's codes take, and some that are no ASCII
// code: every printable ASCII character, letters of either case, spaces
// before, Chinese, a tab, figures first.
std::vector<std::string> SomeTexts(int count)
{
    std::mt19937 random(20261217);
    const std::string letters = "aAbBlLtTzZ";
    std::vector<std::string> texts{"a", "A", "lt-1", "LT-1", "lt-10", "lt-9", "LT_1", " lt", "  Lt-2", "l t", "l-", "l",
                                   "合同1", "a合同", "a\tb", "1a", "12.5", "#1-b", "", " ", "z~", "Z}", "a b", "ab"};
    std::uniform_int_distribution<int> length(1, 7), printable(0x20, 0x7e), letter(0, int(letters.size()) - 1), shape(0, 9);
    while (int(texts.size()) < count) {
        std::string text;
        if (shape(random) == 0)
            text += ' ';
        text += letters[size_t(letter(random))];
        for (int i = length(random); i > 0; --i)
            text += shape(random) < 4 ? letters[size_t(letter(random))] : char(printable(random));
        if (shape(random) == 0)
            text += "合";
        texts.push_back(text);
    }
    return texts;
}

TEST(TextSortOrderTest, AsciiCodesAreComparedFromTheirBytesAsTheCollatorComparesThem)
{
    const QCollator collator = TextSortOrder::Collator();
    const TextSortOrder::TAsciiOrder ascii(collator);
    const std::vector<std::string> texts = SomeTexts(600);
    int answered = 0, unanswered = 0;
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            const auto fast = ascii.Compare(a, b);
            if (!fast) {
                ++unanswered;
                continue;
            }
            ++answered;
            const QString x = QString::fromStdString(a), y = QString::fromStdString(b);
            ASSERT_EQ(Sign(*fast), Sign(TextSortOrder::Compare(x, y, collator))) << "\"" << a << "\" against \"" << b << "\"";
        }
    // Most pairs are codes; the others (Chinese, a tab, figures first, no
    // text) go to the collator.
    EXPECT_GT(answered, 250000);
    EXPECT_GT(unanswered, 20000);
    for (const char* other : {"合同1", "a\tb", "1a", "12.5", "", " ", "#1-b"})
        EXPECT_FALSE(ascii.Compare(other, "ab")) << other;
}

}  // namespace
