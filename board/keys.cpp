/*
 * Fills the random key tables from a fixed-seed generator and hashes the current position from
 * them by XOR. FillKeys must run before ComputeKeys, which rebuilds both hashes from the board
 * alone. Equal positions therefore get equal keys, however they were reached.
 */
#include "board/keys.h"

#include "board/bits.h"

namespace {

constexpr std::uint32_t Seed[55] = {
    0x5414d5f4, 0xb3935330, 0xd0773e27, 0xac62a182, 0x5db20c92, 0xc1e618ac, 0xd003926a, 0x171fa3b3,
    0x9ad12101, 0x762172c1, 0xbc5d9dc3, 0x07b72a70, 0x6e5ac890, 0xf7be54d1, 0x0d6332fa, 0x56ba8fbe,
    0xeba585ec, 0x571421c5, 0x96b3c079, 0x12eb9b92, 0xc07c0978, 0x0700c5bd, 0x31a43513, 0x74eba4aa,
    0x4ec55db5, 0x2c91c2e9, 0x208771f6, 0x304ee204, 0x1e004673, 0xf3ac22f9, 0xa8561feb, 0xded13435,
    0xd03e7513, 0xdae66bc2, 0x01c20be1, 0x46638997, 0xfb26ce62, 0x01f87fc3, 0xc0016099, 0x44429270,
    0xb04f4481, 0xf31b8ad7, 0x86dd7a46, 0x03e72091, 0x96a22589, 0x74dcb7d4, 0x12d0fc03, 0x474a16e8,
    0x2ff5717c, 0x54bded92, 0x783a9487, 0xe767978c, 0x3052d5cd, 0x16eca191, 0x8eaf6d15};

struct AdditiveGenerator {
  std::uint32_t s[55];
  int k, j;
  bool seeded = false;
};
AdditiveGenerator Generator;

}  // namespace

void RestartRandom32() { Generator.seeded = false; }

std::uint32_t DrawRandom32() {
  AdditiveGenerator& g = Generator;
  if (!g.seeded) {
    for (int i = 0; i < 55; ++i) g.s[i] = Seed[i];
    g.k = 54;
    g.j = 23;
    g.seeded = true;
  }
  // Unsigned addition wraps modulo 2^32. The sum replaces the older term, so the first draw,
  // stored in s[54], is read again through j on the 25th.
  std::uint32_t v = g.s[g.k] + g.s[g.j];
  g.s[g.k] = v;
  if (--g.k < 0) g.k = 54;
  if (--g.j < 0) g.j = 54;
  return v;
}

std::uint64_t DrawRandom64() {
  // Drawn in its own statement because the operands of | have no fixed evaluation order; the first
  // draw must be the high half.
  std::uint64_t high = DrawRandom32();
  return (high << 32) | DrawRandom32();
}

void FillKeys() {
  // Restarting makes every call produce the same keys; reordering the draws below would change
  // them.
  RestartRandom32();
  for (int c = White; c <= Black; ++c) {
    for (int s = 0; s < 64; ++s) PieceKeys[c][Empty][s] = 0;
    for (int t = Pawn; t <= King; ++t)
      for (int s = 0; s < 64; ++s) PieceKeys[c][t][s] = DrawRandom64();
  }
  for (int s = 0; s < 64; ++s) EpKeys[s] = DrawRandom64();
  for (int i = 0; i < 4; ++i) CastleKeys[i] = DrawRandom64();
  BlackToMoveKey = DrawRandom64();
  for (int rights = 0; rights < 16; ++rights) {
    // Rights 5, for example, gives CastleKeys[0] ^ CastleKeys[2]; no rights gives 0.
    CastleRightsKey[rights] = 0;
    for (int i = 0; i < 4; ++i)
      if (rights & (1 << i)) CastleRightsKey[rights] ^= CastleKeys[i];
  }
}

void ComputeKeys() {
  Key64 key = 0, pawnKey = 0;
  for (int c = White; c <= Black; ++c)
    for (int t = Pawn; t <= King; ++t)
      for (SquareSet set = Board.pieceSets[c][t]; set;) {
        int s = PopFirstSquare(set);
        key ^= PieceKeys[c][t][s];
        if (t == Pawn) pawnKey ^= PieceKeys[c][t][s];
      }
  if (Board.epSquare >= 0) key ^= EpKeys[Board.epSquare];
  key ^= CastleRightsKey[Board.castleRights & 15];
  if (Board.sideToMove == Black) key ^= BlackToMoveKey;
  PositionKey = key;
  PawnKey = pawnKey;
}
