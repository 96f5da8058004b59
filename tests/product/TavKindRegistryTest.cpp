// The kinds' rows are the one place a document kind is stated: the document
// registry, the rights catalogue, the task panel, the navigator folders and
// the host bars read them, and the catalogue keeps the order every user's
// stored rights text is written in.
#include <map>
#include <string>

#include <QCryptographicHash>
#include <QSet>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/KindTable.h"
#include "product/KindRowBuilder.h"
#include "product/TaskPanel.h"
#include "product/TavAuthority.h"
#include "product/TavDatabaseModel.h"
#include "product/TavKindRegistry.h"
#include "support/LogCapture.h"

namespace {

QString FamilyName(TAuthorityFamily family)
{
    switch (family) {
    case TAuthorityFamily::Direct:
        return QStringLiteral("Direct");
    case TAuthorityFamily::Document:
        return QStringLiteral("Document");
    case TAuthorityFamily::BasicData:
        return QStringLiteral("BasicData");
    }
    return QString();
}

QList<Ref<TTavAuthorityElement>> CatalogueRights()
{
    QList<Ref<TTavAuthorityElement>> rights;
    auto list = NewTavAuthorityList();
    for (int i = 0; i < list->Count(); ++i)
        rights.append(std::dynamic_pointer_cast<TTavAuthorityElement>(list->Get(i)));
    return rights;
}

} // namespace

// The kinds whose rights the stored catalogue names: the first 27 places. A
// kind registered after them puts its right after its group's last.
constexpr int kStoredKinds = 27;

// Class, GUID, caption, group and family of all 50 rights in their order, as
// users' stored rights texts have them (a later kind's right left out).
TEST(TavKindRegistry, TheRightsCatalogueKeepsItsStoredOrder)
{
    QStringList rows;
    for (const auto& right : CatalogueRights()) {
        if (const TTavKindRow* kind = TavKindRegistry::Find(right->GetIID()); kind && kind->Place > kStoredKinds)
            continue;
        rows << QStringList{right->ClassName(), GUIDToString(right->GetIID()), right->GetCaption(), right->GetGroup(),
                            FamilyName(right->Family())}
                    .join(QLatin1Char(';'));
    }
    ASSERT_EQ(rows.size(), 50);
    EXPECT_EQ(QCryptographicHash::hash(rows.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Md5).toHex(),
              QByteArray("ac762a0c19cf7169f4cb54a2e56f495d"))
        << rows.join(QLatin1Char('\n')).toStdString();
}

// Every list that names document kinds names each kind once, with the
// caption, class and group of its row.
TEST(TavKindRegistry, EveryListTakesTheKindFromItsRow)
{
    TTavDatabaseModel model;
    const auto rights = CatalogueRights();
    const QSet<QString> folders{QStringLiteral("申请管理"), QStringLiteral("物流管理"), QStringLiteral("客户关系"),
                                QStringLiteral("销售管理"), QStringLiteral("融资管理"), QStringLiteral("结算管理"),
                                QStringLiteral("资金管理")};
    QSet<QUuid> placed, linked;
    int placements = 0;
    for (const auto& folder : folders)
        for (const QUuid& kind : TavKindRegistry::NavigatorChildren(folder)) {
            placed.insert(kind);
            ++placements;
        }
    EXPECT_EQ(placements, placed.size());
    for (const THostNavLink& link : THostNavBars::DefaultLinks())
        linked.insert(link.Kind);
    EXPECT_EQ(THostNavBars::DefaultLinks().size(), linked.size());

    // Every kind registered, each at a place of its own.
    ASSERT_GE(TavKindRegistry::Rows().size(), kStoredKinds);
    EXPECT_EQ(model.Rows().size(), TavKindRegistry::Rows().size());
    int place = 0;
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        EXPECT_LT(place, row.Place) << row.ClassName.toStdString();
        place = row.Place;
    }
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        const QUuid kind = row.Table.TypeIID;
        SCOPED_TRACE(row.ClassName.toStdString());
        EXPECT_EQ(model.GetCaption(kind), row.Table.Caption);
        EXPECT_FALSE(model.GetViewName(kind).isEmpty());
        EXPECT_EQ(TTavVoucherClasses::ElementClassName(kind), row.ClassName);
        int rightsOfKind = 0;
        for (const auto& right : rights)
            if (right->GetIID() == kind) {
                ++rightsOfKind;
                EXPECT_EQ(right->ClassName(), row.RightClassName());
                EXPECT_EQ(right->GetCaption(), row.Table.Caption);
                EXPECT_EQ(right->GetGroup(), row.Group);
                EXPECT_EQ(right->Family(), TAuthorityFamily::Document);
            }
        EXPECT_EQ(rightsOfKind, 1);
        int buttons = 0;
        for (const TNewDocumentAction& action : TFrmTaskPanel::NewDocumentActions())
            if (action.RightClass == row.RightClassName())
                ++buttons;
        EXPECT_EQ(buttons, row.Task ? 1 : 0);
        EXPECT_EQ(placed.contains(kind), row.Navigator.has_value());
        EXPECT_EQ(linked.contains(kind), row.HostLink.has_value());
    }
}

// Nothing the kinds' folders register is refused: no place, no place on the
// host's bar taken twice, no declaration naming a column it does not
// declare, no registration after the registry was read.
TEST(TavKindRegistry, NoRegistrationIsRefused)
{
    EXPECT_TRUE(TavKindRegistry::Refused().isEmpty()) << TavKindRegistry::Refused().join(u'\n').toStdString();
}

namespace {

// The record of the scratch kinds below.
struct TScratchKindRecord {
    Currency TotalAmount;
    Currency RemainAmount;
};

// A remainder that moves by the change of the total, declared with the
// remainder's name as `remainder`.
const TKindTable<TScratchKindRecord>& ScratchKindTable(const char* remainder)
{
    using R = TScratchKindRecord;
    static std::map<std::string, TKindTable<R>> tables;
    auto [it, made] = tables.try_emplace(remainder, QStringLiteral("V_ScratchKind"));
    if (made)
        it->second.Money("TotalAmount", &R::TotalAmount, KindWrite::Both)
            .Money("RemainAmount", &R::RemainAmount, KindWrite::Both)
            .UpdateExpression(remainder, [](ISqlDataConn&, const R&) { return QStringLiteral("RemainAmount"); });
    return it->second;
}

std::function<TTavKindRow()> ScratchRow(const char* caption, int hostLink = 0, const char* remainder = "RemainAmount")
{
    return [=] {
        TKindRow row(QUuid::createUuidV5(QUuid(), QByteArray(caption)), caption, "TScratchKindElement", "销售管理");
        row.Declared(ScratchKindTable(remainder));
        if (hostLink)
            row.HostLink(hostLink, caption, true);
        return TTavKindRow(row);
    };
}

} // namespace

// What the registry refuses when it makes its rows, each naming the kinds
// and what they share, or the column a declaration names wrongly.
TEST(TavKindRegistry, RowsThatTakeWhatAnotherHoldsAreRefused)
{
    const struct {
        const char* what;
        QList<std::pair<int, std::function<TTavKindRow()>>> registrations;
        int rows;
        QStringList named;  // what the one refusal names; none: nothing refused
        int linked;          // links left on the host's bar
    } cases[] = {
        {"each its own place", {{28, ScratchRow("甲测试单", 14)}, {29, ScratchRow("乙测试单", 15)}}, 2, {}, 2},
        {"one place taken twice", {{28, ScratchRow("甲测试单")}, {28, ScratchRow("乙测试单")}}, 1,
         {"甲测试单", "乙测试单", "28"}, 0},
        {"one place on the host's bar taken twice", {{28, ScratchRow("甲测试单", 14)}, {29, ScratchRow("乙测试单", 14)}},
         2, {"乙测试单", "14", "held by 甲测试单"}, 1},
        {"an edit's expression on a column the table does not declare",
         {{28, ScratchRow("甲测试单")}, {29, ScratchRow("乙测试单", 0, "RemainAmout")}}, 1,
         {"乙测试单", "RemainAmout", "V_ScratchKind"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TavKindRegistry::TKindRegistrations registrations;
        for (const auto& [place, row] : c.registrations)
            registrations.insert(place, row);
        QStringList refused;
        LogCapture log;
        const QList<TTavKindRow> rows = TavKindRegistry::MakeRows(registrations, refused);
        EXPECT_EQ(rows.size(), c.rows);
        int linked = 0;
        for (const TTavKindRow& row : rows)
            linked += row.HostLink ? 1 : 0;
        EXPECT_EQ(linked, c.linked);
        ASSERT_EQ(refused.size(), c.named.isEmpty() ? 0 : 1) << refused.join(u'\n').toStdString();
        for (const QString& name : c.named) {
            EXPECT_TRUE(refused.first().contains(name)) << refused.first().toStdString() << " names no " << name.toStdString();
            EXPECT_TRUE(log.Lines().join(u'\n').contains(name)) << name.toStdString() << " is not logged";
        }
    }
}

// A declaration naming a column it does not declare says so where the table
// is made, naming the table and the column, and its edit writes what it
// declares.
TEST(TavKindRegistry, AnExpressionOnAColumnNotDeclaredIsAFaultOfTheTable)
{
    using R = TScratchKindRecord;
    LogCapture log;
    const auto table = TKindTable<R>(QStringLiteral("V_ScratchKind"))
                           .Money("TotalAmount", &R::TotalAmount, KindWrite::Both)
                           .Money("RemainAmount", &R::RemainAmount, KindWrite::Both)
                           .UpdateExpression("RemainAmuont", [](ISqlDataConn&, const R&) { return QString(); });
    const QStringList faults = table.Shape().Faults;
    ASSERT_EQ(faults.size(), 1);
    for (const char* name : {"RemainAmuont", "V_ScratchKind"}) {
        EXPECT_TRUE(faults.first().contains(QLatin1String(name))) << faults.first().toStdString();
        EXPECT_TRUE(log.Lines().join(u'\n').contains(QLatin1String(name))) << name << " is not logged";
    }
    ASSERT_EQ(table.Columns().size(), 2);
    EXPECT_FALSE(table.Columns()[1].UpdateValue);
    EXPECT_TRUE(ScratchKindTable("RemainAmount").Shape().Faults.isEmpty());
}

// A kind registered after the registry was first read is refused, named in
// the log and in what the registry refused, and stays out of the registry.
TEST(TavKindRegistry, ARegistrationAfterTheRegistryWasReadIsRefused)
{
    const qsizetype kinds = TavKindRegistry::Rows().size();
    LogCapture log;
    const TTavKindRegistration late(kStoredKinds + 100, ScratchRow("迟到测试单"));
    EXPECT_EQ(TavKindRegistry::Rows().size(), kinds);
    EXPECT_FALSE(TavKindRegistry::Find(QUuid::createUuidV5(QUuid(), QByteArray("迟到测试单"))));
    const QStringList refused = TavKindRegistry::Refused();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().contains(QStringLiteral("迟到测试单"))) << refused.first().toStdString();
    EXPECT_TRUE(log.Lines().join(u'\n').contains(QStringLiteral("迟到测试单")));
}
