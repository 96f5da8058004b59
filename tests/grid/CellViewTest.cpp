// The cell view over data-base lists of a real SQLite book, offscreen: only
// visible rows are read, header clicks sort and sum, quick filters and
// selected rows become new pages, and each table's view state comes back.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/CellsetDataObject.h"
#include "grid/SelectedRange.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestViewWindow.h"

namespace {

class CellViewTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        window = std::make_shared<TTestViewWindow>();
        view = std::make_unique<TCellView>();
        view->resize(640, 300);
        view->SetViewWindow(window);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        ProgramFixture::TearDown();
    }
    Ref<TTestItemList> NewList(const QString& select = QString())
    {
        auto list = std::make_shared<TTestItemList>();
        if (!select.isEmpty())
            list->selectSql = select;
        list->SetAccountBook(book);
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        lists.push_back(list);
        return list;
    }
    QString CellText(int column, int row) { return view->Model()->index(row, column).data().toString(); }
    QAction* FindAction(QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestViewWindow> window;
    std::unique_ptr<TCellView> view;
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

TEST_F(CellViewTest, OnlyVisibleRowsAreReadWhenPainting)
{
    ASSERT_EQ(FillTestItems(*conn, 5000), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_EQ(view->GetRowCount(), 5000);
    EXPECT_EQ(view->Model()->columnCount(), 4);
    view->Model()->cellReads = 0;
    view->grab();  // paints the first screen
    const qint64 firstScreen = view->Model()->cellReads;
    EXPECT_GT(firstScreen, 0);
    EXPECT_LT(firstScreen, 4 * 60);  // a screen's worth, not 5000 rows
    EXPECT_EQ(CellText(0, 0), QStringLiteral("项00001"));
    EXPECT_EQ(CellText(1, 0), QStringLiteral("1.25"));

    view->SetCellSet(nullptr);
    EXPECT_EQ(view->GetRowCount(), 0);
    view->grab();  // the empty text is painted without reading cells
}

TEST_F(CellViewTest, HeaderClickSortsSumsAndKeepsTheSelection)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->selectionModel()->setCurrentIndex(view->Model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto focused = view->GetFocusedRow();
    ASSERT_TRUE(focused);

    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(window->status, QStringLiteral("求和(金额)=%1|共3条").arg(FormatCellText(CellBit::Money, QVariant::fromValue(Currency::FromRaw(67500)))));
    const QString firstAfterOne = CellText(0, 0);
    view->ColumnClick(1);  // again: the direction turns
    const QString firstAfterTwo = CellText(0, 0);
    EXPECT_NE(firstAfterOne, firstAfterTwo);
    EXPECT_EQ(firstAfterTwo, QStringLiteral("项00003"));
    EXPECT_EQ(view->GetFocusedRow(), focused);  // the same element stays focused and selected
    auto selected = view->GetSelectedRows();
    ASSERT_EQ(selected->Count(), 1);
    EXPECT_EQ(selected->Get(0), focused);

    // An empty table still answers the click with a sum of 0.
    auto empty = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where 1=0"));
    view->SetCellSet(query<ICellSet>(empty));
    view->ColumnClick(0);
    EXPECT_TRUE(window->status.endsWith(QStringLiteral("|共0条"))) << window->status.toStdString();
}

TEST_F(CellViewTest, QuickFiltersAndSelectedRowsBecomeNewPages)
{
    ASSERT_EQ(FillTestItems(*conn, 6), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->grab();
    const QRect cell = view->visualRect(view->Model()->index(2, 0));
    const QPoint point = view->viewport()->mapTo(view.get(), cell.center());
    view->selectionModel()->setCurrentIndex(view->Model()->index(2, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(point, menu), 0);
        QAction* exclude = FindAction(menu, QStringLiteral("内容排除筛选(&X)"));
        ASSERT_TRUE(exclude);
        ASSERT_TRUE(FindAction(menu, QStringLiteral("按选定内容筛选(&S)")));
        exclude->trigger();
    }
    auto filtered = query<ICellSet>(window->route->GetCurrent());
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->GetRows()->Count(), 5);
    EXPECT_EQ(window->route->Items()->Count(), 1);

    // Several rows: the selection becomes a collection of its own with its menu.
    view->selectionModel()->select(QItemSelection(view->Model()->index(0, 0), view->Model()->index(3, 3)),
                                   QItemSelectionModel::ClearAndSelect);
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(point, menu), 0);
        EXPECT_GT(menu.actions().size(), 3);  // the range's own items follow
        FindAction(menu, QStringLiteral("按选定内容筛选(&S)"))->trigger();
    }
    auto range = window->route->GetCurrent();
    ASSERT_TRUE(std::dynamic_pointer_cast<TSelectedRange>(range));
    EXPECT_EQ(query<ICellSet>(range)->GetRows()->Count(), 4);
    EXPECT_EQ(query<ICellSet>(range)->GetCellValue(0, 0).toString(), QStringLiteral("项00001"));
}

TEST_F(CellViewTest, SelectedRowsOfAListAreDeletedFromTheSelectionMenu)
{
    ASSERT_EQ(FillTestItems(*conn, 5), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->grab();
    EXPECT_FALSE(query<IDelAble>(list));  // the list itself deletes nothing

    // The user picks the second and third rows and opens the menu on them.
    const QRect second = view->visualRect(view->Model()->index(1, 0));
    const QRect third = view->visualRect(view->Model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, third.center());
    ASSERT_EQ(view->GetSelectedRows()->Count(), 2);
    answer = MsgBox::IdYes;
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(view->viewport()->mapTo(view.get(), third.center()), menu), 0);
        QAction* remove = FindAction(menu, QStringLiteral("删除"));
        ASSERT_TRUE(remove);
        EXPECT_TRUE(remove->isEnabled());
        remove->trigger();
    }
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("确认要删除这 2 项\r\n警告:该操作不可恢复!"));
    QStringList names;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select Name from TestItems order by Name"), names), S_OK);
    EXPECT_EQ(names, (QStringList{QStringLiteral("项00001"), QStringLiteral("项00004"), QStringLiteral("项00005")}));
}

TEST_F(CellViewTest, ShowingATableAgainRestoresItsSelectionFocusAndWidths)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    auto a = NewList();
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<5 order by Name"));
    view->SetCellSet(query<ICellSet>(a));
    view->setColumnWidth(0, 123);
    view->selectionModel()->setCurrentIndex(view->Model()->index(150, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(view->Model()->index(150, 0), QAbstractItemView::PositionAtTop);
    auto focused = view->GetFocusedRow();
    const int top = view->rowAt(0);
    ASSERT_GT(top, 100);

    view->SetCellSet(query<ICellSet>(b));
    EXPECT_EQ(view->GetRowCount(), 4);
    EXPECT_FALSE(view->currentIndex().isValid());
    view->SetCellSet(query<ICellSet>(a));
    EXPECT_EQ(view->columnWidth(0), 123);
    EXPECT_EQ(view->GetFocusedRow(), focused);
    ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
    EXPECT_EQ(view->GetSelectedRows()->Get(0), focused);
    EXPECT_EQ(view->rowAt(0), top);
}

namespace {

// Items whose quantity column shows a percent bar (quantity / 10) and whose
// date column is a link text.
class TBarItem : public TTestItem {
public:
    QVariant GetValue(int i) override
    {
        if (i == 2)
            return double(qty) / 10.0;
        if (i == 3)
            return QStringLiteral("打开");
        return TTestItem::GetValue(i);
    }
    unsigned GetColumnFlags(int i) override
    {
        if (i == 2)
            return CellBit::Number | CellBit::PercentBar;
        if (i == 3)
            return CellBit::Text | CellBit::TextLink;
        return TTestItem::GetColumnFlags(i);
    }
};

class TBarList : public TTestItemList {
public:
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto plain = TTestItem::FromRow(row, GetDataConn());
        auto item = std::make_shared<TBarItem>();
        item->SetIID(plain->GetIID());
        item->name = plain->name;
        item->amount = plain->amount;
        item->qty = plain->qty;
        element = item;
        return S_OK;
    }
};

class TNoProgramWindow : public TTestViewWindow {
public:
    Ref<IProgram> GetProgram() override { return nullptr; }
};

bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 20; }
bool Greyish(QRgb c) { return qAbs(qRed(c) - qBlue(c)) < 8 && qAbs(qRed(c) - qGreen(c)) < 8; }

}  // namespace

TEST_F(CellViewTest, PercentBarFillsItsShareOfTheCell)
{
    struct Case {
        double value;
        int filledTo;  // of a 102-pixel bar (100 pixels inside)
    };
    for (const Case& c : {Case{0.5, 50}, Case{0.25, 25}, Case{1.0, 100}, Case{0.0, 0}}) {
        const QImage bar = TCellView::PaintPercentBar(QSize(102, 16), c.value, QString(), view->font());
        for (int x = 3; x < 100; x += 7)
            EXPECT_EQ(Bluish(bar.pixel(x, 8)), x < c.filledTo) << c.value << " at " << x;
        if (c.filledTo < 90) {
            EXPECT_TRUE(Greyish(bar.pixel(95, 8)));
        }
    }

    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = std::make_shared<TBarList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(2, 200);
    const QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const double value = view->Model()->index(row, 2).data(Qt::UserRole).toDouble();
        const QRect cell = view->visualRect(view->Model()->index(row, 2));
        const int inside = 6 + 1 + 3;  // a few pixels into the filled part
        EXPECT_EQ(Bluish(shot.pixel(cell.left() + inside, cell.center().y())), value > 0.03) << row;
    }
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, HandCursorOverLinkTextAndDragCarriesSelectedRows)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    auto list = std::make_shared<TBarList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(3, 200);
    const QRect link = view->visualRect(view->Model()->index(1, 3));
    const QPoint onText(link.left() + 8, link.center().y());
    const QPoint pastText(link.right() - 10, link.center().y());
    EXPECT_TRUE(view->IsHotPoint(onText));
    EXPECT_FALSE(view->IsHotPoint(pastText));
    EXPECT_FALSE(view->IsHotPoint(view->visualRect(view->Model()->index(1, 0)).center()));
    QTest::mouseMove(view->viewport(), onText);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view->viewport(), pastText);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(view->DragMimeData(), nullptr);  // nothing selected
    for (int row : {0, 2})
        view->selectionModel()->select(view->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> data(view->DragMimeData());
    ASSERT_TRUE(data);
    auto rows = InterfaceListFromMime(data.get());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->Get(0), view->GetRowAt(0));
    EXPECT_EQ(rows->Get(1), view->GetRowAt(2));
    const QString text = data->text();
    EXPECT_TRUE(text.contains(CellText(0, 0)));
    EXPECT_TRUE(text.contains(CellText(0, 2)));
    EXPECT_FALSE(text.contains(CellText(0, 1)));
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, ViewWindowWithoutProgramIsRefused)
{
    EXPECT_EQ(view->SetViewWindow(window), S_OK);
    EXPECT_TRUE(view->Program());
    auto bare = std::make_shared<TNoProgramWindow>();
    EXPECT_EQ(view->SetViewWindow(bare), E_FAIL);
    EXPECT_FALSE(view->Program());
}

TEST_F(CellViewTest, BackgroundPictureShowsUntilARowIsSelected)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0xC0, 0x34));
    const QString path = dir.filePath(QStringLiteral("legend.png"));
    ASSERT_TRUE(picture.save(path));

    view->SetBKImgURL(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(view->BKImgURL().isEmpty());
    view->SetBKImgURL(QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(view->BKImgURL(), QUrl::fromLocalFile(path).toString());
    const QRect where = view->BKImageRect();
    ASSERT_EQ(where.size(), picture.size());
    EXPECT_GT(where.left(), view->viewport()->width() / 2);
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(where.center())), QColor(0x12, 0xC0, 0x34));

    view->selectionModel()->setCurrentIndex(view->Model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(view->BKImgURL().isEmpty());
    EXPECT_TRUE(view->BKImageRect().isEmpty());
}

namespace {

// Gives every row whose name ends in an odd digit picture 0.
class TOddRowImages : public TInterfacedObject, public virtual IImageListManager {
public:
    HResult RegisterImages(const Ref<IInterface>&) override { return S_OK; }
    int GetImageIndex(const Ref<IInterface>& element) override
    {
        auto e = query<IElement>(element);
        return e && e->GetCaption().right(1).toInt() % 2 == 1 ? 0 : -1;
    }
    QIcon GetImage(int index) override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return index == 0 ? QIcon(pixmap) : QIcon();
    }
};

}  // namespace

TEST_F(CellViewTest, RowPicturesComeFromTheImageProvider)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_FALSE(view->Model()->index(0, 0).data(Qt::DecorationRole).isValid());
    view->SetImageProvider(std::make_shared<TOddRowImages>());
    for (int row = 0; row < 4; ++row) {
        const bool odd = CellText(0, row).right(1).toInt() % 2 == 1;
        EXPECT_EQ(view->Model()->index(row, 0).data(Qt::DecorationRole).isValid(), odd) << row;
        EXPECT_FALSE(view->Model()->index(row, 1).data(Qt::DecorationRole).isValid());
    }
}
