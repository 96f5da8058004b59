// All valid delivery notes of one sale place, the newest first: the charts
// by sale place open it. Like every list of the kind it shows nothing of a
// sale place outside the user's range.
#pragma once

#include "hosts/HostToCustCollection.h"

class TSalePlaceHostToCust : public THostToCustCollection {
public:
    // The sale place (ISalePlaceElement); a null IID gives the list a fresh one.
    explicit TSalePlaceHostToCust(const Ref<IInterface>& salePlace, const QUuid& id = QUuid());

    Ref<IInterface> GetSalePlace() const { return salePlace_; }
    QString GetCaption() override { return QStringLiteral("所有") + GetItemTypeName(); }
    QString GetHint() override { return QStringLiteral("所有交车单"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();

    Ref<IInterface> salePlace_;
};
