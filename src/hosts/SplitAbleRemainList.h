// The money paid or received ahead that is still to be split (a
// prepayment to a provider, pre-received money of a customer): the posted
// or rechecked documents with something left, newest first, under the
// kind's folder with the notice icon. Its caption is a lead ("待处理的",
// "待分解的") before the kind's caption; each kind states what "something
// left" is and whose documents it lists.
#pragma once

#include "hosts/KindFolderList.h"

template <class TCollection>
class TSplitAbleRemainList : public TKindFolderList<TCollection> {
public:
    // The collection's own arguments follow the lead, the kind and the view.
    template <class... TArgs>
    TSplitAbleRemainList(QString lead, const QUuid& kind, const QString& view, TArgs&&... args)
        : TKindFolderList<TCollection>({kind, view, QStringLiteral("FOLDER_Notice.BMP")}, std::forward<TArgs>(args)...),
          lead_(std::move(lead))
    {
    }

    QString GetCaption() override { return lead_ + this->GetItemTypeName(); }

protected:
    // " (status in (0,1)) and <remain>": the posted or rechecked documents
    // whose remainder answers `remain`.
    static QString PendingWhere(const QString& remain)
    {
        return QStringLiteral(" (status in (%1,%2)) and ").arg(0).arg(1) + remain;
    }

private:
    QString lead_;
};
