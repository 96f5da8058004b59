// Puts the reports into the program: the stock, receivables-and-payables
// and charge-detail folders at their places in the module tree, and the
// customer's host receivables list that the customer register opens.
#pragma once

void RegisterReports();
