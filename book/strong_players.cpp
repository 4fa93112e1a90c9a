// Whose games go into the book: players whose moves are worth repeating.
#include <cstring>
#include <iterator>

#include "book/book_builder.h"

namespace {

// Surnames as PGN files spell them, matched anywhere in a White or Black tag
// ("Kasparov, Garry", "Kasparov,G", "G. Kasparov"). World champions first,
// then other leading players of each era, then two chess programs, and this
// program itself, whose saved games write its name into a player tag.
constexpr const char* StrongPlayerSurnames[] = {
    // World champions
    "Steinitz", "Lasker", "Capablanca", "Alekhine", "Euwe", "Botvinnik", "Smyslov", "Tal", "Petrosian",
    "Spassky", "Fischer", "Karpov", "Kasparov", "Kramnik", "Anand", "Topalov", "Khalifman", "Ponomariov",
    "Kasimdzhanov", "Carlsen", "Ding", "Gukesh",
    // The nineteenth century and the first half of the twentieth
    "Morphy", "Anderssen", "Chigorin", "Tarrasch", "Pillsbury", "Schlechter", "Maroczy", "Rubinstein",
    "Nimzowitsch", "Marshall", "Reti", "Bogoljubow", "Flohr", "Keres", "Reshevsky", "Fine", "Najdorf",
    // The Soviet school and its rivals
    "Bronstein", "Boleslavsky", "Geller", "Averbakh", "Taimanov", "Korchnoi", "Polugaevsky",
    "Gligoric", "Larsen", "Portisch", "Tukmakov", "Vaganian", "Timman", "Ljubojevic", "Andersson",
    "Hubner", "Ribli", "Beliavsky", "Yusupov", "Sokolov", "Salov", "Ehlvest", "Seirawan",
    // The strongest players since the 1990s
    "Ivanchuk", "Gelfand", "Shirov", "Bareev", "Dreev", "Short", "Nunn", "Adams", "Leko", "Svidler",
    "Morozevich", "Kamsky", "Polgar", "Grischuk", "Aronian", "Radjabov", "Mamedyarov", "Karjakin",
    "Nakamura", "Caruana", "Giri", "Vachier-Lagrave", "Nepomniachtchi", "Jakovenko", "Tomashevsky",
    "Eljanov", "Harikrishna", "Navara", "Wojtaszek", "Dominguez", "Vallejo", "Bacrot",
    "Rapport", "Duda", "Firouzja", "Praggnanandhaa", "Abdusattorov", "Erigaisi",
    // Chess programs
    "Deep Blue", "Stockfish",
    // This program
    "Tarvok",
};
static_assert(std::size(StrongPlayerSurnames) == 103);

}  // namespace

bool IsStrongPlayer(const char* name) {
  for (const char* surname : StrongPlayerSurnames)
    if (std::strstr(name, surname)) return true;
  return false;
}
