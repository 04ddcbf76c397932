// Symbols as a kind that component library files store: an empty symbol to read a stored one
// into, and its renaming for copies between libraries.
#pragma once

void RegisterSymbolLibraryKind();
