// A row record's declared columns: each column lands in its member by its
// index, converted by the member's type; skipped and unknown columns change
// nothing; a head declared for a base reads into the record that extends it.
#include <gtest/gtest.h>

#include "core/RowColumns.h"

namespace {

struct TRowHeadProbe {
    QUuid IID;
    QString Name;
};

// Adds one member per conversion under test: int, qint64, Currency, bool and QDateTime. The IID
// and Name columns land in the inherited part.
struct TRowProbe : TRowHeadProbe {
    int Count = 0;
    qint64 Range = 0;
    Currency Amount;
    bool Done = false;
    QDateTime When;
};

const TRowColumns<TRowHeadProbe>& ProbeHead()
{
    // Built once, on the first call, and shared after that. Each chained call adds one column, so
    // the order of the chain fixes the indexes: IID is 0 and Name is 1 here.
    static const TRowColumns<TRowHeadProbe> columns =
        TRowColumns<TRowHeadProbe>()("IID", &TRowHeadProbe::IID)("Name", &TRowHeadProbe::Name);
    return columns;
}

const TRowColumns<TRowProbe>& ProbeColumns()
{
    // The skipped column takes index 0, which moves the appended head's IID and Name to 1 and 2;
    // Count to When follow as 3 to 7. Reordering the chain shifts the indexes used in the tests
    // below.
    static const TRowColumns<TRowProbe> columns = TRowColumns<TRowProbe>()
                                                      .Skip("Owner_IID")
                                                      .Append(ProbeHead())("Count", &TRowProbe::Count)(
                                                          "Range", &TRowProbe::Range)("Amount", &TRowProbe::Amount)(
                                                          "Done", &TRowProbe::Done)("When", &TRowProbe::When);
    return columns;
}

TEST(RowColumns, EachColumnLandsInItsMemberByItsIndex)
{
    const QUuid id(QStringLiteral("{5A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}"));
    TRowProbe r;
    const auto& columns = ProbeColumns();
    columns.Set(r, 0, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));  // read by the owner
    columns.Set(r, 1, id.toString(QUuid::WithBraces));
    columns.Set(r, 2, QStringLiteral("名称"));
    columns.Set(r, 3, QStringLiteral("12"));
    // 2^40 does not fit in 32 bits, so a conversion through int would lose the value.
    columns.Set(r, 4, qint64(1) << 40);
    columns.Set(r, 5, QStringLiteral("12.3456"));
    columns.Set(r, 6, 1);
    columns.Set(r, 7, QStringLiteral("2024-02-29 13:14:15.000"));
    columns.Set(r, 8, 99);   // past the last column
    columns.Set(r, -1, 99);  // before the first
    EXPECT_EQ(r.IID, id);
    EXPECT_EQ(r.Name, QStringLiteral("名称"));
    EXPECT_EQ(r.Count, 12);
    EXPECT_EQ(r.Range, qint64(1) << 40);
    // The raw value counts ten-thousandths: 12.3456 * 10000 = 123456.
    EXPECT_EQ(r.Amount, Currency::FromRaw(123456));
    EXPECT_TRUE(r.Done);
    EXPECT_EQ(r.When, QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
    // Index 1 is the IID column, so text that is no GUID raises an error instead of being ignored
    // like an unknown index.
    EXPECT_THROW(columns.Set(r, 1, QStringLiteral("not a guid")), TConversionError);
}

TEST(RowColumns, TheFieldListIsTheDeclaredNamesInOrder)
{
    // A skipped column is still named, which keeps list positions equal to the indexes that Set
    // takes.
    EXPECT_EQ(ProbeColumns().FieldList(), QStringLiteral("Owner_IID,IID,Name,Count,Range,Amount,Done,When"));
    // One skipped, two from the head and five of the record's own.
    EXPECT_EQ(ProbeColumns().Count(), 8);
    EXPECT_EQ(ProbeHead().Names(), QStringList({QStringLiteral("IID"), QStringLiteral("Name")}));
}

// Has no member called IID: the identity column reaches Key through SetIID.
struct TKeyedRowProbe {
    QUuid Key;
    QString Name;
    int Count = 0;
    bool Counted = false;
    void SetIID(const QUuid& id) { Key = id; }
};

TEST(RowColumns, ARowReadWholeLeavesTheMembersOfItsNullColumns)
{
    static const TRowColumns<TKeyedRowProbe> columns = TRowColumns<TKeyedRowProbe>()
        .Identity("IID")
        ("Name", &TKeyedRowProbe::Name)
        .Bound("Count", [](TKeyedRowProbe& r, const QVariant& value) {
            // A bound column does its own conversion; here the text "7" becomes 7.
            r.Count = FieldValue::ToInt(value);
            r.Counted = true;
        });
    const QUuid id(QStringLiteral("{5A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}"));
    TKeyedRowProbe r;
    r.Name = QStringLiteral("kept");
    // Four values for three columns: the Null at index 1 is passed over, and the 99 at index 3 has
    // no column to go to.
    columns.ReadRow(r, QList<QVariant>{id.toString(QUuid::WithBraces), QVariant(), QStringLiteral("7"), 99});
    EXPECT_EQ(r.Key, id) << "the key column sets the record's identity";
    EXPECT_EQ(r.Name, QStringLiteral("kept")) << "a Null leaves the member";
    EXPECT_EQ(r.Count, 7);
    EXPECT_TRUE(r.Counted);
    columns.SetUnlessNull(r, 2, QVariant());
    EXPECT_EQ(r.Count, 7);
    columns.Set(r, 1, QVariant());
    EXPECT_TRUE(r.Name.isEmpty()) << "Set converts a Null as any value";
    EXPECT_EQ(columns.FieldList(), QStringLiteral("IID,Name,Count"));
}

}  // namespace
