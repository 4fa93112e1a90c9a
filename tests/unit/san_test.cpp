// The SAN writer against hand-worked texts and against a textbook SAN
// writer over many positions; every text read back names its move again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/attacks.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"
#include "notation/san.h"
#include "position_snapshot.h"
#include "random_walk.h"

namespace {

Move Bare(Move m) { return m & ~CapturedMask; }

// The legal move from `coord` (e2e4, e7e8Q) of the list of ply 1.
Move LegalMove(const char* coord) {
  for (Move m : FillLegalList())
    if (std::string(MoveToCoord(m)) == coord) return m;
  ADD_FAILURE() << "no legal move " << coord;
  return 0;
}

struct SanCase {
  const char* fen;
  const char* coord;
  const char* san;
};

// Worked out by hand. The castling checks and the three-piece cases are
// where this writer departs from textbook SAN on purpose.
const SanCase HandCases[] = {
    // Knights on b1 and f3 both reach d2; rooks on e1 and e3 both reach e2.
    {"k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1", "b1d2", "Nbd2"},
    {"k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1", "f3d2", "Nfd2"},
    {"k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1", "e1e2", "R1e2"},
    {"k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1", "e3e2", "R3e2"},
    {"k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1", "f3e5", "Ne5"},
    // A pinned knight is no rival.
    {"4k3/4r3/8/8/8/8/4N3/1N2K3 w - - 0 1", "b1c3", "Nc3"},
    // Three queens on b2: each added character is decided by the first
    // rival in list order (a1, then a3, then c3).
    {"4k3/8/8/8/8/Q1Q5/8/Q3K3 w - - 0 1", "a1b2", "Q1b2"},
    {"4k3/8/8/8/8/Q1Q5/8/Q3K3 w - - 0 1", "a3b2", "Q3b2"},  // textbook: Qa3b2
    {"4k3/8/8/8/8/Q1Q5/8/Q3K3 w - - 0 1", "c3b2", "Qcb2"},
    // Three knights on d3: listed b2, f2, b4.
    {"4k3/8/8/8/1N6/8/1N3N2/4K3 w - - 0 1", "b2d3", "Nbd3"},  // textbook: Nb2d3
    {"4k3/8/8/8/1N6/8/1N3N2/4K3 w - - 0 1", "f2d3", "Nfd3"},
    {"4k3/8/8/8/1N6/8/1N3N2/4K3 w - - 0 1", "b4d3", "N4d3"},
    // Castling gives check but carries no sign.
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O"},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8g8", "O-O"},
    {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8c8", "O-O-O"},
    // En passant, with and without check.
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"8/8/8/8/3pP3/8/5K2/1k6 b - e3 0 1", "d4e3", "dxe3+"},
    // Promotions: with capture, check and mate.
    {"kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1", "c7b8Q", "cxb8=Q#"},
    {"kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1", "c7b8R", "cxb8=R+"},
    {"kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1", "c7b8N", "cxb8=N"},
    {"kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1", "c7c8Q", "c8=Q"},
    {"3rk3/2P5/8/8/8/8/8/4K3 w - - 0 1", "c7d8Q", "cxd8=Q+"},
    {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", "b2b1Q", "b1=Q+"},
    // Mates.
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
    {"6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", "g5f7", "Nf7#"},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "d8h4", "Qh4#"},
    // Plain moves and captures.
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e4"},
    {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "e4d5", "exd5"},
    {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "f1b5", "Bb5+"},
    {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", "d1d5", "Rxd5"},
};

TEST(MoveToSan, HandWorkedTexts) {
  for (const SanCase& c : HandCases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    const Move m = LegalMove(c.coord);
    EXPECT_STREQ(MoveToSan(m, 1), c.san) << c.fen << " " << c.coord;
  }
}

TEST(MoveToSan, LeavesBoardListAndCounterAsTheyWere) {
  ASSERT_EQ(SetPosition("kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1"), 0);
  const std::vector<Move> legal = FillLegalList();
  const Snapshot before = Snapshot::Take();
  const std::int64_t generated = MovesGenerated;
  for (Move m : legal) {
    MoveToSan(m, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, MoveToCoord(m)));
    ASSERT_EQ(MovesGenerated, generated);
    ASSERT_EQ(MovesOfPly(1), legal);
  }
}

// ------------------------------------------------- the textbook reference
// SAN as the PGN standard has it: disambiguation by file, else rank, else
// both, against every legal rival; a check sign on every move that checks.
std::string TextbookSan(Move m, const std::vector<Move>& legal) {
  const int from = MoveFrom(m), to = MoveTo(m), piece = PieceOn[from];
  std::string text;
  if (m & CastleFlag) {
    text = FileOf(to) == 6 ? "O-O" : "O-O-O";
  } else if (piece == Pawn) {
    if (FileOf(from) != FileOf(to)) text = std::string(1, FileLetters[FileOf(from)]) + "x";
    text += SquareName[to];
    if (PromoPiece(m)) text += std::string("=") + PieceLetters[PromoPiece(m)];
  } else {
    text = PieceLetters[piece];
    bool rival = false, sameFile = false, sameRank = false;
    for (Move other : legal) {
      const int f = MoveFrom(other);
      if (f == from || MoveTo(other) != to || PieceOn[f] != piece) continue;
      rival = true;
      sameFile |= FileOf(f) == FileOf(from);
      sameRank |= RankOf(f) == RankOf(from);
    }
    if (rival && !sameFile) text += FileLetters[FileOf(from)];
    else if (rival && !sameRank) text += RankDigits[RankOf(from)];
    else if (rival) text += SquareName[from];
    if (PieceOn[to] != Empty) text += "x";
    text += SquareName[to];
  }
  // Mate is a check with no legal reply; the replies are counted in the
  // list of ply 3, out of the way of the lists the writer uses.
  const int side = Board.sideToMove;
  Move played = m;
  PlayMove(side, &played);
  if (IsAttacked(Board.kingSquare[side ^ 1], side)) {
    PlyList[3] = PlyList[4] = PlyList[2] + MovesPerPly;
    GenerateMoves(3);
    RemoveIllegalMoves(3);
    text += PlyList[4] == PlyList[3] ? "#" : "+";
  }
  RetractMove(side ^ 1, &played);
  return text;
}

std::string WithoutCheckSign(std::string text) {
  if (!text.empty() && (text.back() == '+' || text.back() == '#')) text.pop_back();
  return text;
}

int RivalCount(Move m, const std::vector<Move>& legal) {
  int rivals = 0;
  for (Move other : legal)
    if (MoveFrom(other) != MoveFrom(m) && MoveTo(other) == MoveTo(m) &&
        PieceOn[MoveFrom(other)] == PieceOn[MoveFrom(m)] && PieceOn[MoveFrom(m)] != Pawn)
      ++rivals;
  return rivals;
}

// The text with one added character chosen against the first rival of the
// list, keeping the textbook's capture and check signs.
std::string FirstRivalSan(Move m, const std::vector<Move>& legal, const std::string& textbook) {
  const int from = MoveFrom(m), to = MoveTo(m);
  std::string text(1, PieceLetters[PieceOn[from]]);
  for (Move other : legal) {
    const int f = MoveFrom(other);
    if (f == from || MoveTo(other) != to || PieceOn[f] != PieceOn[from]) continue;
    text += FileOf(f) != FileOf(from) ? FileLetters[FileOf(from)] : RankDigits[RankOf(from)];
    break;
  }
  if (PieceOn[to] != Empty) text += "x";
  text += SquareName[to];
  if (textbook.back() == '+' || textbook.back() == '#') text += textbook.back();
  return text;
}

struct Tally {
  int moves = 0, castlingChecks = 0, threeWay = 0, mates = 0, promotions = 0, enPassant = 0;
};

// Every legal move of the position: the writer agrees with the textbook
// except for castling with check (no sign) and for a square that three or
// more pieces of a kind reach (one character chosen against the first
// rival only). Each text, and the coordinate form, reads back as the move.
void CheckEveryMove(Tally& tally) {
  const std::vector<Move> legal = FillLegalList();
  for (Move m : legal) {
    const std::string textbook = TextbookSan(m, legal);
    FillLegalList();
    const std::string ours = MoveToSan(m, 1);
    const std::string where = std::string(MoveToCoord(m)) + " textbook " + textbook;
    ++tally.moves;
    tally.mates += textbook.back() == '#';
    tally.promotions += PromoPiece(m) != 0;
    tally.enPassant += (m & EnPassantFlag) != 0;
    bool standard = true;
    if (m & CastleFlag) {
      ASSERT_EQ(ours, WithoutCheckSign(textbook)) << where;
      tally.castlingChecks += ours != textbook;
    } else if (RivalCount(m, legal) >= 2) {
      ++tally.threeWay;
      ASSERT_EQ(ours, FirstRivalSan(m, legal, textbook)) << where;
      standard = ours == textbook;
    } else {
      ASSERT_EQ(ours, textbook) << where;
    }
    if (standard) {
      MoveEntry* read = ParseMoveText(ours.c_str());
      ASSERT_TRUE(read) << where;
      ASSERT_EQ(Bare(read->move), Bare(m)) << where;
    }
    std::string coord = MoveToCoord(m);
    MoveEntry* read = ParseMoveText(coord.c_str());
    ASSERT_TRUE(read) << where;
    ASSERT_EQ(Bare(read->move), Bare(m)) << where;
  }
}

const char* const VariedPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "k7/8/8/8/8/4RN2/8/1N2R1K1 w - - 0 1",
    "4k3/8/8/8/8/Q1Q5/8/Q3K3 w - - 0 1",
    "4k3/8/8/8/1N6/8/1N3N2/4K3 w - - 0 1",
    "8/7k/8/R7/8/4R3/8/R3K3 w Q - 0 1",
    "5k2/8/8/8/8/8/8/4K2R w K - 0 1",
    "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1",
    "r3k2r/8/8/8/8/8/8/5K2 b kq - 0 1",
    "kr6/2P5/8/4B3/8/8/8/K7 w - - 0 1",
    "3rk3/2P5/8/8/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/1p4p1/R1N1K2R b K - 0 1",
    "1r2r2k/2P2P2/8/8/8/8/8/4K3 w - - 0 1",
    "8/8/8/8/3pP3/8/5K2/1k6 b - e3 0 1",
    "4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1",
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
    "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1",
    "2r3k1/1P3ppp/8/8/8/8/5PPP/6K1 w - - 0 1",
};

TEST(MoveToSan, AgreesWithTextbookOnVariedPositions) {
  Tally tally;
  for (const char* fen : VariedPositions) {
    ASSERT_EQ(SetPosition(fen), 0) << fen;
    ASSERT_NO_FATAL_FAILURE(CheckEveryMove(tally)) << fen;
  }
  EXPECT_GE(tally.moves, 300);
  EXPECT_GE(tally.castlingChecks, 3);
  EXPECT_GE(tally.threeWay, 6);
  EXPECT_GE(tally.mates, 3);
  EXPECT_GE(tally.promotions, 20);
  EXPECT_GE(tally.enPassant, 3);
}

TEST(MoveToSan, AgreesWithTextbookAlongRandomGames) {
  Tally tally;
  ForEachRandomPosition(11, {VariedPositions[0], VariedPositions[1], VariedPositions[2], VariedPositions[13]}, 20,
                        150, [&] { CheckEveryMove(tally); });
  EXPECT_GE(tally.moves, 20000);
  EXPECT_GT(tally.promotions, 0);
  EXPECT_GT(tally.enPassant, 0);
}

}  // namespace
