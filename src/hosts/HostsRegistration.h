// Puts the host object, the receipt into storage, the move note, the
// delivery note and the host search into the program: the product's
// look-ups make them through the classes registered here (and the lists of
// one sale place's delivery notes by class name), and the module tree
// offers the receipts', move notes' and delivery notes' managers (found by
// the navigator and the "制单" page).
#pragma once

void RegisterHosts();
