/*
 * Totals a row set's money and builds the menu that copies the set as a table. The two functions
 * are independent and keep no state.
 */
#include "core/RowSetRoutines.h"

#include "core/CoreLog.h"
#include "core/Program.h"

#include <QMenu>

Currency SumOfRowsWithContent(IInterfaceList* items)
{
    Currency sum;
    // A null list counts as empty and gives the default Currency.
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        const Ref<IInterface> item = items->Get(i);
        auto summed = query<ISumAble>(item);
        if (!summed)
            continue;
        auto row = query<IRow>(item);
        // Only an item that is an IRow can be left out for lack of content; one that is summable
        // but no IRow is still added.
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
        // Captures the table and its name by value, as the click comes after this function has
        // returned.
        QObject::connect(copy, &QAction::triggered, &menu, [table, what] {
            try {
                auto clipboard = query<ICopyToClipboardAAble>(table);
                // A table that cannot be copied and a copy that fails end in the same log entry;
                // the user sees no message.
                if (!clipboard || clipboard->CopyToClipboard() != S_OK)
                    qCWarning(lcCore()) << "copying" << what << "to the clipboard failed";
            } catch (...) {
                // Caught here because an exception must not leave a slot and pass through Qt's
                // event loop.
                LogCaughtExceptionUnder(lcCore(), QStringLiteral("copying ") + what);
            }
        });
        menu.addSeparator();
        // The table goes to another program by the clipboard: the two items
        // say so rather than doing nothing.
        for (const QString& caption : {QStringLiteral("用Microsoft Excel 分析(&E)"), QStringLiteral("用Microsoft Word 发布(&P)")}) {
            QAction* item = menu.addAction(caption);
            QObject::connect(item, &QAction::triggered, &menu, [] {
                ProgramMessageBox(QStringLiteral("这张表格还不能直接交给电子表格或文字处理程序。\r\n"
                                                 "请用“复制”后,在那个程序中粘贴。"),
                                  QStringLiteral("信息提示"), MsgBox::IconInformation);
            });
        }
        return S_OK;
    } catch (...) {
        LogCaughtExceptionUnder(lcCore(), QStringLiteral("building the menu of ") + what);
        // Entries added before the failure stay in the menu.
        return E_FAIL;
    }
}
