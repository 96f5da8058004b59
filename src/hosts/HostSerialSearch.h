// How a host document's form finds the host the user names: by model and
// serial number (read again, since the book keeps hosts for the login and
// their place may have changed), or by a serial number typed without a
// model: the one host that carries it, else the host the user picks from
// those that carry it ("车号 = %s 的主机明细") or whose number contains it
// ("车号 包含 %s 的主机明细"), read under a progress dialog of the program.
#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

#include "core/CoreInterfaces.h"
#include "product/RegisterElementInterfaces.h"

class QLineEdit;
class QWidget;
class TRegisterChoiceBox;

// Shows a refusal of a form's check at the box (title and text).
using THostCheckFail = std::function<void(QWidget* box, const QString& title, const QString& text)>;

class THostSerialSearch {
public:
    explicit THostSerialSearch(const Ref<IInterface>& book) : book_(book) {}

    // The host of that model and serial number, read again; none when not received.
    Ref<IHostElement> FindHost(const QUuid& model, const QString& serial) const;
    // Hosts of every model with exactly that serial number.
    int CountHostsBySerial(const QString& serial) const;
    // The hosts whose serial number is the text (exact) or contains it; none when not read.
    Ref<IInterfaceList> HostsBySerial(const QString& serial, bool exact) const;
    // The host of a serial number typed without a model; none when none is
    // found or the user picks none. `picked` tells that it came from the
    // pick list (the form then shows its serial number).
    Ref<IHostElement> HostOfSerial(const QString& serial, bool& picked) const;
    // The first steps of a form's host check on its model picker and serial
    // box: without a model a typed serial number puts the host's model (and
    // a picked host's number) into the boxes and the check fails, for the
    // user to check again, else the model is required; then the number is
    // required; a host not received is refused. The host when all pass.
    Ref<IHostElement> CheckNamedHost(TRegisterChoiceBox* model, QLineEdit* serial, const THostCheckFail& fail) const;

private:
    Ref<IInterface> book_;
};
