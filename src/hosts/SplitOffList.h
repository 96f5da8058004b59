// The documents split off one document of money paid or received ahead
// (the payments of a prepayment, the receipts and vouchers of pre-received
// money): a list of the target kind bound to the source's book, its caption
// the source's number in the kind's format ("预付%1转付款明细"), its type
// name "台帐", its rows those that name the source in their link column.
#pragma once

#include "hosts/KindFolderList.h"

template <class TCollection, class TSource>
class TSplitOffList : public TKindFolderList<TCollection> {
public:
    // `captionFormat`: "%1" the source's number; `link`: the column naming the
    // source. The collection's own arguments follow.
    template <class... TArgs>
    TSplitOffList(const std::shared_ptr<TSource>& source, QString captionFormat, QString link, TKindFolder folder,
                  TArgs&&... args)
        : TKindFolderList<TCollection>(std::move(folder), std::forward<TArgs>(args)...), source_(source),
          captionFormat_(std::move(captionFormat)), link_(std::move(link))
    {
        if (source_)
            this->SetAccountBook(source_->GetAccountBook());
    }

    QString GetCaption() override { return captionFormat_.arg(source_ ? source_->GetSN() : QString()); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }

protected:
    // "<status> and (<link>=<source IID>)".
    QString LinkWhere(const QString& status)
    {
        return status + QStringLiteral(" and (%1=%2)").arg(link_, this->GuidToSql(source_ ? source_->GetIID() : QUuid()));
    }
    // The valid documents (0, -3, -4, 1) naming the source.
    QString ListWhere() override { return LinkWhere(KindListValidStatus()); }
    const std::shared_ptr<TSource>& Source() const { return source_; }

private:
    std::shared_ptr<TSource> source_;
    QString captionFormat_;
    QString link_;
};
