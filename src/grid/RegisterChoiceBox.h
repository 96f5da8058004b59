// The picker of one register's rows on a document form (a provider, a model,
// a sale place): it offers the rows it is given (the register's active rows
// and the one the document holds) and always shows the value the document
// holds, even a row disabled since it was chosen and not listed (then added
// under its caption), so a form whose user changes nothing writes the same
// value back.
#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QUuid>

class TRegisterChoiceBox : public QComboBox {
    Q_OBJECT
public:
    // One row: its IID and its caption.
    using TRow = QPair<QUuid, QString>;

    explicit TRegisterChoiceBox(QWidget* parent = nullptr);

    // Lists the rows, none chosen.
    void SetChoices(const QList<TRow>& rows);
    // Chooses the row of `id`; a row not listed (disabled since) is added
    // at the end with `caption` first. The null GUID chooses none.
    void Choose(const QUuid& id, const QString& caption = QString());
    // The IID of the row chosen; null when none is.
    QUuid ChosenIID() const;
};
