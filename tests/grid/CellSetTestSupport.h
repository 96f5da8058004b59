// Tables for the grid tests: in-memory lists of typed rows over the real
// cell-set operations, with the program's settings in a temporary folder.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "core/ListItemCollection.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellsetFunc.h"
#include "support/ProgramFixture.h"
#include "support/TestListRows.h"

// A list whose column layout is stored under a fixed key.
class TKeyedList : public TFilterCollection, public virtual IColumnUniqueElement {
public:
    explicit TKeyedList(const QString& key, const QString& caption = QStringLiteral("测试列表"))
        : TFilterCollection(caption), key_(key)
    {
    }
    QString GetColumnOptionKey() override { return key_; }

private:
    QString key_;
};

class CellSetFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
    }

    Ref<TKeyedList> MakeList(const QList<Ref<TTestListRow>>& rows, const QString& key = QStringLiteral("TestLayout"))
    {
        auto list = std::make_shared<TKeyedList>(key);
        for (const auto& row : rows)
            list->GetItems()->Add(row);
        return list;
    }

    static QList<Ref<TTestListRow>> SampleRows()
    {
        return {
            std::make_shared<TTestListRow>(QStringLiteral("甲"), MoneyValue("10.5"), 3, QDateTime(QDate(2024, 3, 1), QTime(0, 0))),
            std::make_shared<TTestListRow>(QStringLiteral("乙"), MoneyValue("-5"), 1, QDateTime(QDate(2024, 3, 1), QTime(8, 30))),
            std::make_shared<TTestListRow>(QStringLiteral("丙"), MoneyValue("100"), 2, QDateTime()),
        };
    }
};

// Runs `action` on the first modal dialog of type T once it is shown.
template <class T>
void WhenModalShown(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, ticks] {
        if (++*ticks > 500) {  // never wait forever: close whatever is modal
            timer->stop();
            timer->deleteLater();
            if (auto* any = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                any->reject();
            return;
        }
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}
