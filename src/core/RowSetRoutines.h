// What the row sets share beyond the row-collection operation: the money
// sum of their rows and the context menu that copies them as a table.
#pragma once

#include <QString>

#include "core/CellSetInterfaces.h"

class QMenu;

// The sum of the entries that answer ISumAble, leaving out rows without
// content.
Currency SumOfRowsWithContent(IInterfaceList* items);

// For the HTML page and the row-set grid (`view` IHtmlAble or IRowSet):
// "复制(&C)", which copies `table` to the clipboard through its
// ICopyToClipboardAAble, "-", "用Microsoft Excel 分析(&E)" and
// "用Microsoft Word 发布(&P)"; nothing for other views. The menu keeps
// `table` alive while it can be clicked; `what` names it in the log.
HResult AddRowSetCopyMenu(QMenu& menu, const InterfaceId& view, const Ref<IInterface>& table, const QString& what);
