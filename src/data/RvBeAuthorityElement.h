// The right that guards a basic-data register: six operations ("查阅",
// "新建", "编辑(禁启用)", "删除", "查看禁用", "批量导入"). A register is always
// offered, whatever operations the user holds.
#pragma once

#include "core/AuthorityElement.h"

class TRvBeAuthorityElement : public TAuthorityElement {
public:
    TRvBeAuthorityElement() { InitOperations(); }
    // The six operation names, by index.
    static QStringList OperationNames();
    // Always true.
    bool HasRights() override { return true; }

protected:
    virtual void InitOperations() { SetOperations(OperationNames()); }
};
