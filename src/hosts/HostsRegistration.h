// Puts the host object, the receipt into storage and the move note into the
// program (the move notes also into the module tree): the
// product's look-ups make them through the classes registered here.
#pragma once

void RegisterHosts();
