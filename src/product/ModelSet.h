// A set of models kept in a document column as
//   <ModelSet><ModelRow …/>…</ModelSet>
// and, in its older tagged form, as <Modelset><ModelRow><IID>…</IID>…
#pragma once

#include "product/XmlRowSet.h"

class TModelSet : public TXmlRowSet, public virtual IModelSet {
public:
    // IModelSet
    int GetTotalNumber() override;
    bool Validate(TRowSetPosition& position, QString& message) override { return ValidateRows(position, message); }

    QString RootName() const override { return QStringLiteral("ModelSet"); }
    QString RowName() const override { return QStringLiteral("ModelRow"); }

protected:
    Ref<IInterface> CreateRow() override;
    QString ListTag() const override { return QStringLiteral("Modelset"); }
};
