// The product's registry of its document kinds: every kind's caption, view
// and columns by type GUID, the common columns of every document view.
#include <gtest/gtest.h>

#include "product/TavKindRegistry.h"
#include "product/TavDatabaseModel.h"

// Builds a fresh TTavDatabaseModel in each test and checks the rows it answers from. The first
// test compares the rows with TavKindRegistry and pins the first and the 27th by place, so a
// change of order shows. The second asks the model by type GUID for view and caption, and for the
// column names shared by the views. The third walks the rows and takes each column list apart,
// since readers of a view count on the shared columns coming first.
TEST(TavDatabaseModel, HoldsTheTwentySevenKindsInOrder)
{
    // The program's 27 kinds first, in their order; a kind registered since
    // follows them.
    TTavDatabaseModel model;
    ASSERT_EQ(model.Rows().size(), TavKindRegistry::Rows().size());
    ASSERT_GE(model.Rows().size(), 27);
    EXPECT_EQ(model.Rows().first().TypeIID, QUuid(QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")));
    EXPECT_EQ(model.Rows().first().Caption, QStringLiteral("主机入库单"));
    EXPECT_EQ(model.Rows()[26].ViewName, QStringLiteral("Req_Comm"));
    QSet<QUuid> kinds;
    // A GUID held by two rows would collapse in the set and make it smaller than the list.
    for (const auto& row : model.Rows())
        kinds.insert(row.TypeIID);
    EXPECT_EQ(kinds.size(), model.Rows().size());
}

TEST(TavDatabaseModel, LooksKindsUpByTypeGuid)
{
    TTavDatabaseModel model;
    struct Case {
        const char* type;
        QString view, caption;
    };
    // The last two cases are a GUID no row holds and the null GUID: both answer with an empty view
    // and caption instead of failing.
    const Case cases[] = {
        {"{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", QStringLiteral("Req_HostToCust"), QStringLiteral("主机交车申请")},
        {"{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", QStringLiteral("Req_Comm"), QStringLiteral("一般事项申请")},
        {"{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}", QStringLiteral("V_HostToCust"), QStringLiteral("主机交车单")},
        {"{12345678-1234-1234-1234-123456789012}", QString(), QString()},
        {"{00000000-0000-0000-0000-000000000000}", QString(), QString()},
    };
    for (const auto& c : cases) {
        const QUuid type(QString::fromLatin1(c.type));
        EXPECT_EQ(model.GetViewName(type), c.view) << c.type;
        EXPECT_EQ(model.GetCaption(type), c.caption) << c.type;
    }
    EXPECT_TRUE(model.GetFieldList(QUuid()).isEmpty());
    EXPECT_EQ(model.GetStatusField(), QStringLiteral("Status"));
    EXPECT_EQ(model.GetIIDField(), QStringLiteral("IID"));
    EXPECT_EQ(model.GetVrDateField(), QStringLiteral("VrDate"));
    EXPECT_EQ(model.GetSNField(), QStringLiteral("SN"));
    EXPECT_EQ(model.GetEstablishTimeField(), QStringLiteral("EstablishTime"));
    EXPECT_EQ(model.GetModifiedTimeField(), QStringLiteral("ModifiedTime"));
}

TEST(TavDatabaseModel, EveryFieldListStartsWithTheCommonColumns)
{
    TTavDatabaseModel model;
    const QStringList common{QStringLiteral("IID"),    QStringLiteral("Status"),        QStringLiteral("Comments"),
                             QStringLiteral("SN"),     QStringLiteral("VrDate"),        QStringLiteral("EstablishTime"),
                             QStringLiteral("ModifiedTime")};
    for (const auto& row : model.Rows()) {
        // The list is one comma-separated text. Trimming lets blanks after a comma pass, while the
        // names and their order must match exactly.
        QStringList fields = row.FieldList.split(QLatin1Char(','));
        for (auto& f : fields)
            f = f.trimmed();
        // Strictly more than the seven common columns: a kind has at least one column of its own.
        ASSERT_GT(fields.size(), common.size()) << row.ViewName.toStdString();
        EXPECT_EQ(fields.mid(0, common.size()), common) << row.ViewName.toStdString();
        EXPECT_TRUE(row.ViewName.startsWith(QStringLiteral("V_")) || row.ViewName.startsWith(QStringLiteral("Req_")));
    }
    // The receipt into storage reads its own columns right after the common ones.
    EXPECT_TRUE(model.GetFieldList(QUuid(QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")))
                    .contains(QStringLiteral("ModifiedTime,Provider_IID")));
}
