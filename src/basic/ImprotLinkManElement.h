// A link man read from a sheet row by the spreadsheet import: its 11 import
// targets ("编号" … "备注"), the 12 preview columns (with "关键字", empty
// after an import) and the check that the number and the name are given.
#pragma once

#include "basic/ImportRow.h"
#include "basic/LinkManElement.h"

class TImprotLinkManElement : public TImportRow<TLinkManElement> {
public:
    static const TImportTargets<TImprotLinkManElement>& Targets();
    int TargetCount() override { return Targets().Count(); }
    QString TargetCaption(int index) override { return Targets().Caption(index); }
    QVariant TargetValue(int index) override { return Targets().Value(*this, index); }
    void SetTargetValue(int index, const QString& text) override { Targets().Set(*this, index, text); }
    int TargetWidth(int index) override { return Targets().Width(*this, index); }
    bool TargetRequired(int index) override { return Targets().IsRequired(index); }
    QStringList RejectReasons() override;

    // IPriorityListItem: the preview columns.
    int GetColumnCount() override;
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    unsigned GetColumnFlags(int) override { return CellBit::Text; }
};
