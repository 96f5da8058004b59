// Puts the documents of a sale into the program: the customer agreement and
// the charge agreement (and the other kinds of the sales folder as they
// come): their list-row classes and converters for the product's look-ups,
// their lists by class name and their managers in the module tree.
#pragma once

void RegisterSales();
