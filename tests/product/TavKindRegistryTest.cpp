// The kinds' rows are the one place a document kind is stated: the document
// registry, the rights catalogue, the task panel, the navigator folders and
// the host bars read them, and the catalogue keeps the order every user's
// stored rights text is written in.
#include <QCryptographicHash>
#include <QSet>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "product/TaskPanel.h"
#include "product/TavAuthority.h"
#include "product/TavDatabaseModel.h"
#include "product/TavKindRegistry.h"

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
