// The customer's contact boxes of a delivery form (the delivery note, the
// delivery request): a personal page (0) and an enterprise page (1), each
// with "身份证号", "地址" and "电话", the enterprise page first with "负责人";
// and what a chosen customer gives the form: its page with its contacts,
// and from its relationship plan the sale place, the representative and the
// trade.
#pragma once

#include <functional>

#include "core/Interface.h"

class ICRMRelationshipElement;
class ICustElement;
class QComboBox;
class QLineEdit;
class QWidget;

class TCustContactBoxes {
public:
    // Makes a box on the page (the page and the box's name).
    using TNewBox = std::function<QLineEdit*(QWidget*, const char*)>;

    QLineEdit* IDCard[2] = {};
    QLineEdit* Address[2] = {};
    QLineEdit* Phone[2] = {};
    QLineEdit* Linkman = nullptr;

    // The boxes of `page` with their labels into `sheet`'s new grid.
    void BuildPage(int page, QWidget* sheet, const TNewBox& newBox);
    // The customer's page (0 a person, else an enterprise) with the
    // customer's contacts filled in; the page.
    int ShowCustomer(ICustElement& cust);
    // The customer's relationship plan: `takePlace` gets it first (for the
    // sale place), then its representative goes into `employee` and its trade,
    // when listed, into `trade`. Nothing without a plan.
    static void TakePlan(ICustElement& cust, const std::function<void(ICRMRelationshipElement&)>& takePlace,
                         QComboBox* employee, QComboBox* trade);
};
