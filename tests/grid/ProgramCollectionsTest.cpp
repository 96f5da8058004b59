// The program object's collections over the real grid layer: selected ranges
// that look like the grid they came from and end with the program, and the
// pickers over folder trees.
#include <gtest/gtest.h>

#include "core/CellSetFactory.h"
#include "core/InterfaceList.h"
#include "core/LifeManager.h"
#include "grid/CellSetTestSupport.h"

namespace {

// A folder's own contents; counts how often it was read.
class TCountingFolderSync : public TInterfacedObject, public ISynchronizationAble {
public:
    int reads = 0;
    int state = 0;
    HResult Synchronize(int, const Ref<IInterface>&) override
    {
        ++reads;
        state = 1;
        return S_OK;
    }
    int GetSyncState() override { return state; }
    void SetSyncState(int s) override { state = s; }
    bool IsChanged() override { return false; }
};

// A folder of a tree: child folders and filed rows, shown through the grid's folder table.
class TTreeFolder : public TInterfacedObject, public virtual IUniqueObject, public virtual IElement, public virtual IFolder {
public:
    explicit TTreeFolder(const QString& caption) : caption_(caption), cells_(NewCellSetOp(TCellSetOpKind::Folder, this)) {}
    std::shared_ptr<TCountingFolderSync> sync = std::make_shared<TCountingFolderSync>();
    Ref<TInterfaceList> folders = std::make_shared<TInterfaceList>();
    Ref<TInterfaceList> rows = std::make_shared<TInterfaceList>();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (auto own = TInterfacedObject::QueryInterface(id))
            return own;
        return cells_ && id.implementedBy(cells_.get()) ? Aggregate(cells_.get()) : nullptr;
    }
    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return caption_; }
    Ref<ICollection> GetChildFolders() override { return TFilterCollection::CreateFromList(folders.get()); }
    Ref<ICollection> GetChildDocuments() override { return TFilterCollection::CreateFromList(rows.get()); }
    QVariant GetColumnValue(int) override { return caption_; }
    Ref<ISynchronizationAble> GetFolderSynchronizationAble() override { return sync; }

private:
    QUuid iid_ = QUuid::createUuid();
    QString caption_;
    std::unique_ptr<IInterface> cells_;
};

class ProgramCollectionsTest : public CellSetFixture {
protected:
    void TearDown() override
    {
        TTindarelProgam::SetElementPicker({});
        CellSetFixture::TearDown();
    }
};

}  // namespace

TEST_F(ProgramCollectionsTest, SelectedRangesLookLikeTheirSourceAndEndWithTheProgram)
{
    auto list = MakeList(SampleRows());
    auto source = query<ICellSet>(list);
    source->GetColumns()->SetVisible(2, false);
    source->GetColumns()->SetSortColumn(1);
    auto picked = std::make_shared<TInterfaceList>();
    picked->Add(list->GetItems()->Get(2));
    picked->Add(list->GetItems()->Get(0));

    auto range = program->NewSelectedRange(picked, list);
    ASSERT_TRUE(range);
    auto cells = query<ICellSet>(range);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->GetColumns()->GetVisibleCount(), 3);
    EXPECT_EQ(cells->GetColumns()->GetSortColumn(), 1);
    EXPECT_EQ(cells->GetCellValue(0, 0), QStringLiteral("丙"));
    // Without a source the range's own layout: every column but the one that starts hidden.
    auto plain = program->NewSelectedRange(picked, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(query<ICellSet>(plain)->GetColumns()->GetVisibleCount(), 4);

    // Both are the program's until it ends; then their rows are let go.
    EXPECT_EQ(dynamic_cast<TLifeManager&>(program->GetLifeManager()).Count(), 2);
    SetProgram(nullptr);
    program.reset();
    EXPECT_FALSE(range->GetItems());
    EXPECT_FALSE(plain->GetItems());
}

TEST_F(ProgramCollectionsTest, PickingFromAFolderReadsEveryFolderBelowIt)
{
    auto root = std::make_shared<TTreeFolder>(QStringLiteral("全部"));
    auto north = std::make_shared<TTreeFolder>(QStringLiteral("北区"));
    auto south = std::make_shared<TTreeFolder>(QStringLiteral("南区"));
    auto city = std::make_shared<TTreeFolder>(QStringLiteral("市区"));
    root->folders->Add(north);
    root->folders->Add(south);
    north->folders->Add(city);
    south->folders->Add(city);  // reached twice, read once
    city->rows->Add(std::make_shared<TTestListRow>(QStringLiteral("甲"), 1));

    Ref<IInterface> shownSource;
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
        shownSource = source;
        elements.reset();
        return S_FALSE;
    });
    Ref<IInterface> picked;
    EXPECT_EQ(program->SelectElement(root, QString(), picked), S_FALSE);
    EXPECT_EQ(shownSource, RefOf(root.get()));
    for (const auto& folder : {root, north, south, city})
        EXPECT_EQ(folder->sync->reads, 1) << folder->GetCaption().toStdString();
    // Already read: a second pick reads nothing again.
    EXPECT_EQ(program->SelectElement(root, QString(), picked), S_FALSE);
    EXPECT_EQ(city->sync->reads, 1);
}
