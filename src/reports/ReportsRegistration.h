// Puts the reports into the program: the stock, receivables-and-payables
// and charge-detail folders at their places in the module tree, and the
// customer's host receivables list that the customer register opens, and
// the home page's to-do and to-check folders.
#pragma once

void RegisterReports();
