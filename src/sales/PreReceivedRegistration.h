// Puts the pre-received money and the fund vouchers into the program: their
// list-row classes and converters, their managers in the module tree, and
// the customer's list of pre-received money still to be split.
#pragma once

void RegisterPreReceived();
