// A host document as a row of the list of one host's documents (the search
// by host): the fifteen host-document columns of TTavHostVoucher; the kind
// gives the values of its own columns (the company, the amount …).
#pragma once

template <class TElement>
class THostSearchRow : public TElement {
public:
    int GetColumnCount() override { return TElement::GetHostColumnCount(); }
    QString GetColumnCaption(int index) override { return TElement::GetHostColumnCaption(index); }
    int GetColumnKind(int index) override { return TElement::GetHostColumnKind(index); }
    unsigned GetColumnFlags(int index) override { return TElement::GetHostColumnAttr(index); }
};
