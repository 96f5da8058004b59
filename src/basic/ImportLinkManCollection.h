// The candidate link men of a spreadsheet import ("导入联系人目录明细"):
// every one gets the chosen owner organisation, and the IID of a sheet
// column when that column holds a GUID.
#pragma once

#include "basic/ImportCollection.h"

class TImportLinkManCollection : public TImportCollection {
public:
    using TImportCollection::TImportCollection;

    QString GetCaption() override { return QStringLiteral("导入联系人目录明细"); }
    QString ImportTaskText() override { return QStringLiteral("开始导入联系人目录"); }
    QString ImportProgressText() override { return QStringLiteral("正在导入联系人目录..."); }

    // One candidate link man per sheet row, in sheet order, belonging to
    // `owner`; `iidColumn` is the sheet column of the IIDs or -1; `mapping`
    // holds per import target the sheet column chosen for it or -1.
    void ReadRows(const TXlsSheet& sheet, const Ref<IInterface>& owner, int iidColumn, const QList<int>& mapping);
};
