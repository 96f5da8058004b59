// What a user does to a row of a schedule table of the agreement forms
// (TInstalmentTableBox): a click on it, a double click, F2 on it once it is
// selected, or the Down arrow from the row above; and where the keyboard's
// focus is once the row box shows.
#pragma once

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/CellView.h"
#include "grid/MoneyEdit.h"
#include "hosts/InstalmentTableBox.h"
#include "product/RowSetInterfaces.h"
#include "support/TestText.h"

enum class TRowWay { Click, DoubleClick, F2, Down };

inline const char* RowWayName(TRowWay way)
{
    switch (way) {
    case TRowWay::Click: return "click";
    case TRowWay::DoubleClick: return "double click";
    case TRowWay::F2: return "F2";
    case TRowWay::Down: return "Down arrow";
    }
    return "";
}

// The middle of the row's date.
inline QPoint ScheduleRowPoint(TInstalmentTableBox* table, int row)
{
    TCellView* view = table->Table();
    return view->visualRect(view->model()->index(row, 1)).center();
}

// Brings row `row` up the user's way (Down starts on the row above it).
inline void OpenScheduleRow(TInstalmentTableBox* table, int row, TRowWay way)
{
    QApplication::processEvents();
    QWidget* cells = table->Table()->viewport();
    switch (way) {
    case TRowWay::Click: QTest::mouseClick(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row)); break;
    case TRowWay::DoubleClick:
        // What a table gets of a double click: a press, a release, the double click and a release.
        QTest::mousePress(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row));
        QTest::mouseDClick(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row));
        break;
    case TRowWay::F2:
        QTest::mouseClick(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row));
        QTest::keyClick(table->Table(), Qt::Key_F2);
        break;
    case TRowWay::Down:
        QTest::mouseClick(cells, Qt::LeftButton, {}, ScheduleRowPoint(table, row - 1));
        QTest::keyClick(table->Table(), Qt::Key_Down);
        break;
    }
    QApplication::processEvents();
}

// Whether the keyboard is in the row box's date (where F2 and a double click put it).
inline bool TypingIntoRowDate(TInstalmentTableBox* table)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == table->RowDate() || table->RowDate()->isAncestorOf(focus));
}

// No row selected: the row box hides.
inline void ForgetScheduleRow(TInstalmentTableBox* table)
{
    table->Table()->clearSelection();
    table->Table()->setCurrentIndex(QModelIndex());
}

// From no row selected, brings the second row up the user's way: its box
// shows with the row's caption, date and amount, and the keyboard goes into
// the box's date where the way says so (a double click, F2). The row shown.
inline Ref<IInstallmentElement> ExpectSecondRowOpens(TInstalmentTableBox* table, TRowWay way, const QString& caption)
{
    ForgetScheduleRow(table);
    EXPECT_FALSE(table->RowBox()->isVisible());
    OpenScheduleRow(table, 1, way);
    EXPECT_TRUE(table->RowBox()->isVisible());
    EXPECT_EQ(U(table->RowBox()->title()), U(caption));
    auto row = table->Schedule()->GetFirst()->GetNext();
    EXPECT_EQ(table->RowDate()->date(), row->GetDueDate().date());
    EXPECT_EQ(table->RowAmount()->Value(), row->GetAmount());
    EXPECT_EQ(TypingIntoRowDate(table), way == TRowWay::DoubleClick || way == TRowWay::F2);
    return row;
}
