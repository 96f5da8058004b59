// The row-set operation of an owner that holds rows (IRowCollection): the
// owner seen as an editable IRowSet, and the painting of its cells.
#pragma once

#include <memory>

#include "core/CellDraw.h"
#include "core/CellSetInterfaces.h"

// Lets a grid read, edit and draw the rows of a collection without knowing its owner's type. It
// keeps no rows of its own beyond one sample row for column questions: each call reaches the owner
// through the controller, so changes to the owner's list show at once.
class TRowCollectionOP : public TAggregatedObject, public virtual IRowSet, public virtual IGridDrawAble {
public:
    using TAggregatedObject::TAggregatedObject;

    // IUniqueObject, IElement, ICollection
    QUuid GetIID() override;
    QString GetCaption() override;
    QString GetHint() override;
    Ref<IInterfaceList> GetItems() override;

    // IRowSet
    HResult SelectElements(const Ref<IInterface>& source, const QString& text, Ref<IInterfaceList>& list) override;
    Ref<IProgressTaskCallback> GetProgressCallback() override;
    int GetColumnCount() override;
    QString GetColumnCaption(int column) override;
    QVariant GetColumnSum(int column) override;
    quint32 GetColumnFlags(int column) override;
    QVariant GetCellValue(int column, int row) override;
    QVariant GetCellDisplay(int column, int row) override;
    void SetCellValue(int column, int row, const QVariant& value) override;
    quint32 GetCellFlags(int column, int row) override;
    QString GetCellHint(int column, int row) override;
    Ref<IRow> GetRow(int index) override;
    Ref<IRow> AddRow() override;
    Ref<IRow> InsertRow(int index) override;
    // Takes nothing over and reports 0 rows.
    int PasteElements(int row, const Ref<IInterfaceList>& elements) override { return 0; }
    int PasteData(int row, const QMimeData* data) override;

    // IGridDrawAble
    HResult DrawCell(QPainter& painter, int column, const QRect& rect, int row) override;

private:
    // Makes the sample row on first use; may be null.
    Ref<IRow> ModelRow();
    // Null when the controller does not hold rows.
    Ref<IRowCollection> Owner();

    Ref<IRow> modelRow_;
    // Tells "not asked yet" from "asked, and there was none", which a null modelRow_ alone cannot.
    bool modelAsked_ = false;
    // Null until the first money cell with digit columns is drawn.
    std::unique_ptr<TCurrencyViewOption> viewOption_;
};
