// Per-user column layouts of tables: visible columns, their order, user
// captions, sort keys and the print-total column, stored per table in the
// user's settings under "ColumnOption".
#pragma once

#include <memory>

#include "core/CellSetInterfaces.h"
#include "core/TagXmlOp.h"
#include "core/XmlAble.h"

class TColumnsAbleOp : public TContainedObject,
                       public virtual IColumnsAble,
                       public virtual IXmlAttrObject,
                       public virtual ISynchronizationAble,
                       public virtual IContextMenuAble {
public:
    // `controller` must answer IParentUniqueElement.
    explicit TColumnsAbleOp(IInterface* controller);
    ~TColumnsAbleOp() override;

    // IColumnsAble
    QString GetModeCaption() override { return QStringLiteral("列模式"); }
    TCellColumns GetColumnList() override { return columns_; }
    void SetColumnList(const TCellColumns& columns) override;
    bool IsVisible(int index) override;
    void SetVisible(int index, bool visible) override;
    int GetSortColumn() override { return sortColumn_; }
    int GetSortColumnPosition() override;
    void SetSortColumnAt(int position) override;
    void SetSortColumn(int source) override;
    int GetSortOrder() override { return sortOrder_; }
    void SetSortOrder(int order) override { sortOrder_ = order; }
    TIntegerArray GetSortColumns() override { return sortColumns_; }
    int GetPrintSumColumn() override { return printSumColumn_; }
    void SetPrintSumColumn(int source) override { printSumColumn_ = source; }
    QString GetPrintSumCaption() override;
    HResult LoadColumns() override;
    HResult LoadStoredOptions() override;
    HResult EnsureLoaded() override;
    HResult DeleteStoredOptions() override;
    void ShowAllColumns() override;
    HResult BuildColumnsMenu(QMenu& menu, const TMenuCallback& callback) override;
    HResult BuildColumnsMenuOrdered(QMenu& menu, const TIntegerArray& order, const TMenuCallback& callback) override;
    Ref<IContextMenuAble> GetContextMenuAble() override;
    Ref<ISynchronizationAble> GetSynchronizationAble() override;
    int DesignColumns() override;
    int GetVisibleCount() override;
    QString GetVisibleCaption(int position) override;
    QString GetOptionKey() override;
    int GetSourceIndex(int position) override;
    HResult ApplyToListColumns(QStringList& columns) override;

    // Loads once; 0 when loaded.
    HResult EnsureColumnsLoaded() { return EnsureLoaded(); }
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // The stored text of the layout, and applying such a text.
    QString GetStoredText();
    void ApplyStoredText(const QString& text);
    // Writes the stored text under the option key.
    HResult StoreOptions();

    // IXmlAttrObject
    QString GetTagName() override { return QStringLiteral("ColumnsAble"); }
    QString GetAttrName(int index) override;
    QVariant GetAttrValue(int index) override;
    void SetAttrValue(int index, const QVariant& value) override;
    int GetAttrCount() override { return 5; }

    // ISynchronizationAble
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return loaded_ ? 1 : 0; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }

    // IContextMenuAble
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // Whether the owner names its own layout key.
    bool HasOwnColumnKey();

protected:
    // Rebuilds columns, sort column and sort order from the source; 0 on success.
    virtual HResult DoLoadColumns() = 0;

    TCellColumns columns_;
    int sortColumn_ = -1;
    int sortOrder_ = 0;
    TIntegerArray sortColumns_;
    int printSumColumn_ = -1;
    bool loaded_ = false;

private:
    void AddColumnItems(QMenu& menu, const TCellColumns& columns, const TMenuCallback& callback);
    void AddCommandItems(QMenu& menu, const TMenuCallback& callback);
    TTagXmlOp& TagOp();

    std::unique_ptr<TTagXmlOp> tagOp_;
};

// Columns of an element's IDesignAbleCellset.
class TDesignAbleCellsetColumnsAbleOp : public TColumnsAbleOp {
public:
    using TColumnsAbleOp::TColumnsAbleOp;

protected:
    HResult DoLoadColumns() override;
};

// Columns of one of several other layouts, chosen by a mode number.
class TMutiColumnsAbleOp : public TColumnsAbleOp {
public:
    TMutiColumnsAbleOp(IInterface* controller, QList<Ref<IColumnsAble>> layouts);
    void SetMode(int mode);
    int GetMode() const { return mode_; }
    Ref<IColumnsAble> CurrentLayout();

protected:
    HResult DoLoadColumns() override;

private:
    QList<Ref<IColumnsAble>> layouts_;
    int mode_ = 0;
};
