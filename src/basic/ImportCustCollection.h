// The candidate customers of a spreadsheet import ("导入客户目录明细").
#pragma once

#include "basic/ImportCollection.h"

class TImportCustCollection : public TImportCollection {
public:
    using TImportCollection::TImportCollection;

    QString GetCaption() override { return QStringLiteral("导入客户目录明细"); }
    QString ImportTaskText() override { return QStringLiteral("导入客户目录"); }
    QString ImportProgressText() override { return QStringLiteral("正在导入客户目录..."); }

    // One candidate customer per sheet row, in sheet order; `mapping` holds
    // per import target the sheet column chosen for it or -1.
    void ReadRows(const TXlsSheet& sheet, const QList<int>& mapping);
};
