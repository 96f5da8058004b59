#include "core/RowSetRoutines.h"

#include "core/CoreLog.h"

#include <QMenu>

Currency SumOfRowsWithContent(IInterfaceList* items)
{
    Currency sum;
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        const Ref<IInterface> item = items->Get(i);
        auto summed = query<ISumAble>(item);
        if (!summed)
            continue;
        auto row = query<IRow>(item);
        if (row && !row->HasContent())
            continue;
        sum += summed->GetSum();
    }
    return sum;
}

HResult AddRowSetCopyMenu(QMenu& menu, const InterfaceId& view, const Ref<IInterface>& table, const QString& what)
{
    try {
        if (!view.Is<IHtmlAble>() && !view.Is<IRowSet>())
            return S_OK;
        QAction* copy = menu.addAction(QStringLiteral("复制(&C)"));
        QObject::connect(copy, &QAction::triggered, &menu, [table, what] {
            try {
                auto clipboard = query<ICopyToClipboardAAble>(table);
                if (!clipboard || clipboard->CopyToClipboard() != S_OK)
                    qCWarning(lcCore()) << "copying" << what << "to the clipboard failed";
            } catch (...) {
                LogCaughtException(lcCore(), QStringLiteral("copying ") + what);
            }
        });
        menu.addSeparator();
        menu.addAction(QStringLiteral("用Microsoft Excel 分析(&E)"));
        menu.addAction(QStringLiteral("用Microsoft Word 发布(&P)"));
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore(), QStringLiteral("building the menu of ") + what);
        return E_FAIL;
    }
}
