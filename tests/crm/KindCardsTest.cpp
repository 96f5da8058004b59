// The card of every kind of the document registry, opened as a clerk opens
// it: a stored document double-clicked in the list of its kind that shows
// it (the kind's 所有 list, or for a kind without one the list its
// navigator node finds for the document's host) shows its card in the
// window's page, filled from the kind's template. A kind joins the walk by
// being registered.
#include <QTest>

#include "crm/KindRegistryFixture.h"
#include "core/Guid.h"
#include "core/ViewElement.h"
#include "product/ByHostSearchAble.h"
#include "product/KindAllList.h"
#include "support/CardPage.h"
#include "support/LogCapture.h"
#include "support/ShownList.h"

namespace {

class KindCardsTest : public KindRegistryFixture {
protected:
    // The list a clerk finds the stored document in: the kind's 所有 list,
    // else the documents of its host the kind's node lists; none when neither.
    Ref<IInterface> ListShowing(const TVourcherTable& kind, const QUuid& id)
    {
        if (auto all = KindAllList(*book, kind.TypeIID))
            return all;
        if (!Columns(kind).contains(QStringLiteral("Host_IID")))
            return nullptr;
        Ref<IInterface> node;
        book->GetSyntax(GUIDToString(kind.TypeIID), node);
        auto byHost = query<IByHostSearchAble>(node);
        const QUuid host(conn->QueryValue(QStringLiteral("select Host_IID from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id)))
                             .toString());
        Ref<IInterface> list;
        if (!byHost || byHost->SearchByHost(book->GetHost(host), nullptr, list) != S_OK)
            return nullptr;
        return list;
    }
    // The grid row of the document; -1 when the list does not show it.
    static int RowOf(TCellView& view, const QUuid& id)
    {
        for (int row = 0; row < view.Model()->rowCount(); ++row)
            if (auto unique = query<IUniqueObject>(view.GetRowAt(row)); unique && unique->GetIID() == id)
                return row;
        return -1;
    }
    // Double-clicks the row as a user does.
    static void DoubleClickRow(TCellView& view, int row)
    {
        view.scrollTo(view.Model()->index(row, 0));
        const QPoint point = view.visualRect(view.Model()->index(row, 0)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }
    // What the walk takes for a card that was not drawn from its template.
    static QStringList CardFailures(const QStringList& logged)
    {
        QStringList failures;
        for (const QString& line : logged)
            if (line.contains(QStringLiteral("resource not found")) || line.contains(QStringLiteral("GetViewData failed")))
                failures << line;
        return failures;
    }
};

} // namespace

// Every kind's stored document, double-clicked in its list, shows its card:
// a page that names the document by its number, drawn from the kind's own
// template (a template missing from the resource library is logged as not
// found and fails the walk, as an empty page does).
TEST_F(KindCardsTest, EveryKindsCardOpensFromItsListDrawnFromItsTemplate)
{
    // The navigator of a login made after every folder is registered.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    int walked = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        const QUuid id = StoreRow(kind, VoucherStatus::Posted);
        auto list = ListShowing(kind, id);
        ASSERT_TRUE(list) << Named(kind) << ": no list of the kind shows the document";
        LogCapture log;
        auto shown = ShowList(list, QSize(1400, 500), true);
        ASSERT_TRUE(shown->page);
        const int row = RowOf(shown->View(), id);
        ASSERT_GE(row, 0) << Named(kind) << ": the list does not show the document";
        DoubleClickRow(shown->View(), row);
        const Ref<IInterface> opened = shown->window->route->GetCurrent();
        auto unique = query<IUniqueObject>(opened);
        ASSERT_TRUE(unique && unique->GetIID() == id) << Named(kind) << ": the double-click opens no document";
        auto view = query<IViewElement>(opened);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetViewKind(), ViewKindHtml) << Named(kind);
        auto card = TCardPage::Show(book, opened);
        ASSERT_TRUE(card->browser);
        const QString text = card->browser->toPlainText();
        EXPECT_FALSE(text.trimmed().isEmpty()) << Named(kind) << ": the card is blank";
        const QString sn = conn->QueryValue(QStringLiteral("select SN from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id))).toString();
        EXPECT_TRUE(text.contains(sn)) << Named(kind) << ": the card does not name its document " << U(sn) << "\n" << U(text);
        EXPECT_EQ(U(CardFailures(log.Lines()).join(QLatin1Char('\n'))), std::string()) << Named(kind);
        EXPECT_TRUE(messages.isEmpty()) << Named(kind) << ": " << U(Texts().join(QStringLiteral(" | ")));
        ++walked;
    }
    EXPECT_GE(walked, 25);
}
