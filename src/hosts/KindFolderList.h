// A list of one kind's documents that the navigator or a card opens under
// the kind's folder ("<kind GUID>.folders[<list IID>]"): its rows are read
// from a view by the list's own condition, newest first, and its folder
// icon is one of the program's resources. A list states its caption and
// condition; the kind, the view and the icon are given when it is made.
#pragma once

#include <memory>
#include <utility>

#include "core/Guid.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "hosts/KindListSql.h"

// Where a list stands: the documents' kind, the view they are read from and
// the resource name of the folder icon.
struct TKindFolder {
    QUuid Kind;
    QString View;
    QString Icon = QStringLiteral("FOLDER.BMP");
};

template <class TCollection>
class TKindFolderList : public TCollection {
public:
    // The collection's own arguments follow the folder.
    template <class... TArgs>
    explicit TKindFolderList(TKindFolder folder, TArgs&&... args)
        : TCollection(std::forward<TArgs>(args)...), folder_(std::move(folder))
    {
    }

    QString GetHint() override { return this->GetCaption(); }
    QString GetHref() override
    {
        return QStringLiteral("%1.folders[%2]").arg(GUIDToString(folder_.Kind), GUIDToString(this->GetIID()));
    }
    QString GetIconUrl() override
    {
        auto program = GetProgram();
        return QStringLiteral("res://%1/%2").arg(program ? program->GetResourceDllName() : QString(), folder_.Icon);
    }
    QString GetSelectSql() override { return KindListSelectSql(ListFields(), folder_.View, ListWhere()); }
    QString GetCountSql() override { return KindListCountSql(folder_.View, ListWhere()); }

protected:
    // The condition of the list's rows.
    virtual QString ListWhere() = 0;
    // The columns read: the kind's field list.
    virtual QString ListFields() { return this->GetFieldList(); }
    const TKindFolder& Folder() const { return folder_; }

private:
    TKindFolder folder_;
};

// A new list bound to `book`, as a navigator node or a register hands it out.
template <class TList, class... TArgs>
Ref<IAccountBookSyntax> NewBoundList(const Ref<IInterface>& book, TArgs&&... args)
{
    auto list = std::make_shared<TList>(std::forward<TArgs>(args)...);
    list->SetAccountBook(book);
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}
