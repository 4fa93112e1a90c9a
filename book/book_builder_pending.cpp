// Stands in for the book builder until it is part of the program: "book
// add" then does nothing. Weak, so the builder's own BuildBook replaces it;
// this file goes when the builder comes.
#include "book/book_builder.h"

__attribute__((weak)) void BuildBook(const char*) {}
