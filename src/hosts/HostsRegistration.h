// Puts the host object, the receipt into storage, the move note and the host
// search into the program: the product's look-ups make them through the
// classes registered here, and the module tree offers the receipts' and the
// move notes' managers (found by the navigator).
#pragma once

void RegisterHosts();
