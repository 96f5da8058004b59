// A customer read from a sheet row by the spreadsheet import: its 14 import
// targets ("编号" … "备注"; "期初应收", "开户行", "账号" and "税号" are read
// but stored nowhere, "图释路径" only shown), the same 14 preview columns,
// and the check that the number and the name are given and that no other
// customer (of any status) carries the name ("客户名称重复").
#pragma once

#include "basic/CustElement.h"
#include "basic/ImportRow.h"

class TImprotCustElement : public TImportRow<TCustElement> {
public:
    static const TImportTargets<TImprotCustElement>& Targets();
    int TargetCount() override { return Targets().Count(); }
    QString TargetCaption(int index) override { return Targets().Caption(index); }
    QVariant TargetValue(int index) override { return Targets().Value(*this, index); }
    void SetTargetValue(int index, const QString& text) override { Targets().Set(*this, index, text); }
    int TargetWidth(int index) override { return Targets().Width(*this, index); }
    bool TargetRequired(int index) override { return Targets().IsRequired(index); }
    QStringList RejectReasons() override;

    // IPriorityListItem: the preview shows the targets.
    int GetColumnCount() override { return TargetCount(); }
    QString GetColumnCaption(int index) override { return TargetCaption(index); }
    QVariant GetValue(int index) override { return TargetValue(index); }
    unsigned GetColumnFlags(int index) override;

    // The thumbnail text of the sheet (the customer table has no column for it).
    QString ImgURL() const { return imgUrl_; }

private:
    QString imgUrl_;
};
