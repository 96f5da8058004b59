// The state of the processor's vector registers between pieces of work.
//
// Qt's seeded hash of a string or byte array (every QHash and QSet with such
// keys) runs vector code that leaves the upper halves of the AVX registers
// marked in use. Until something clears them, every SSE instruction of code
// built for plain x86-64 carries a merge with those halves: SQLite's engine
// then steps through rows a quarter to a third slower, in every statement the
// program runs after a hash look-up, which is all of them (the statement
// cache finds each statement by a hash of its text). The C library's string
// functions of AVX-512 machines do not clear the state either. A hash of a
// text under eight characters leaves it so (a longer one clears it again),
// and the main thread of a shown window meets such look-ups in every event.
//
// The state is cleared where the program's own work begins: before every
// step of a statement, before each row an export (text, CSV, spreadsheet XML,
// .xlsx), a column's sum or a sort's key reading reads (a row's values may
// be found by such a look-up, a progress window may paint between rows), and
// where a cell view paints a screen.
#pragma once

// Marks the upper halves of the vector registers unused (VZEROUPPER) on a
// processor with AVX; nothing elsewhere. The registers' lower halves, all a
// caller built without AVX uses, keep their values.
void ClearUpperVectorState();
