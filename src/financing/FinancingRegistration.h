// Registers the financing folder with the product: the mortgage agreement and
// the monthly deduction (list rows, converters, managers of the module tree),
// the lists the book hands out for a host or a customer, the repayment plan
// of a mortgage-back record and the company's advances of a host's advance
// account.
#pragma once

void RegisterFinancing();
