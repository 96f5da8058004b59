// A host document whose save the data base may refuse (the host moved or
// delivered by another program meanwhile): when a save through the form
// does not get through, the user is told "<kind><number>没有保存。" with the
// data base's reason beneath.
#pragma once

#include "product/TavVoucher.h"

class THostRefusableVoucher : public TTavHostVoucher {
public:
    int BeforeSave() override;
    HResult EditAndSave(bool& another, const Ref<IInterface>& editor) override;
    // A save run outside EditAndSave (the new-one operation of a document
    // made from another): WatchSave before, SaveTried after it.
    void WatchSave() { saving_ = false; }
    bool SaveTried() const { return saving_; }
    void TellSaveRefused();

private:
    bool saving_ = false;
};
