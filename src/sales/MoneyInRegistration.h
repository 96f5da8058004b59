// Puts the money a customer pays for a host into the program: the money
// received, the advance repayment and the invoice issued (their list-row
// classes and converters for the product's look-ups, their lists by class
// name for the folders that open them, the host's short receipt rows and
// the repayment rows of its advance account), and their managers in the
// module tree.
#pragma once

void RegisterMoneyIn();
