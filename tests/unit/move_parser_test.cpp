// Reading move texts: every form a person or a PGN file may use, the texts
// that must name nothing, ambiguity, and random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "board_fixture.h"
#include "notation/san.h"
#include "position_snapshot.h"
#include "random_walk.h"

namespace {

// The coordinate text of what the parser finds, "-" for no move; the
// parser's own output (ambiguity reports, trials) is captured in `printed`.
std::string Parse(const std::string& text, std::string* printed = nullptr) {
  testing::internal::CaptureStdout();
  MoveEntry* entry = ParseMoveText(text.c_str());
  std::string coord = entry ? MoveToCoord(entry->move) : "-";
  std::string output = testing::internal::GetCapturedStdout();
  if (printed) *printed = output;
  return coord;
}

struct ParseCase {
  const char* fen;
  const char* text;
  const char* found;  // coordinate text, "-" for no move
};

const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const Castles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char* const Promotes = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
const char* const PawnOrBishop = "4k3/8/8/8/1P6/8/8/4KB2 w - - 0 1";
const char* const AfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
const char* const EnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
const char* const BishopBehind = "4k3/8/8/3p4/4B3/8/8/4K3 w - - 0 1";
const char* const BlackPawns = "4k3/1p6/8/8/8/8/8/4K3 b - - 0 1";
const char* const RookOnKingSquare = "k7/8/8/8/8/8/8/3KR3 w - - 0 1";
const char* const TwoRooks = "k7/8/8/8/8/4R3/8/4R1K1 w - - 0 1";

const ParseCase Cases[] = {
    // Castling spellings; a mixture is none.
    {Castles, "O-O", "e1g1"},
    {Castles, "0-0", "e1g1"},
    {Castles, "o-o", "e1g1"},
    {Castles, "O-O+", "e1g1"},
    {Castles, "O-o", "-"},
    {Castles, "O-O-O", "e1c1"},
    {Castles, "0-0-0", "e1c1"},
    {Castles, "o-o-o", "e1c1"},
    {Castles, "O-0", "-"},
    {Castles, "e1g1", "e1g1"},
    {Castles, "Kg1", "e1g1"},
    {Castles, "Kc1", "e1c1"},
    {Castles, "OO", "-"},
    // Castling text never names a rook that could step from the king's
    // square.
    {RookOnKingSquare, "O-O", "-"},
    {RookOnKingSquare, "Rg1", "e1g1"},
    // Promotions: a letter is needed, in either case, with or without "=".
    {Promotes, "e8", "-"},
    {Promotes, "e7e8", "-"},
    {Promotes, "e8=Q", "e7e8Q"},
    {Promotes, "e8Q", "e7e8Q"},
    {Promotes, "e8q", "e7e8Q"},
    {Promotes, "e7e8q", "e7e8Q"},
    {Promotes, "e7e8Q", "e7e8Q"},
    {Promotes, "e7e8b", "e7e8B"},
    {Promotes, "e8=N+", "e7e8N"},
    {Promotes, "e8=K", "-"},
    {Promotes, "e8=P", "-"},
    // Pawn advances and coordinate moves, with blanks anywhere.
    {Start, "e4", "e2e4"},
    {Start, "e3", "e2e3"},
    {Start, "e2e4", "e2e4"},
    {Start, "e2 e4", "e2e4"},
    {Start, " e 4\t", "e2e4"},
    {Start, "Pe4", "e2e4"},
    {Start, "e2-e4", "-"},
    {Start, "e5", "-"},
    {Start, "e1", "-"},
    {Start, "e2e5", "-"},
    {BlackPawns, "b5", "b7b5"},
    {BlackPawns, "b6", "b7b6"},
    {BlackPawns, "b8", "-"},
    // Piece moves, in either case except the bishop.
    {Start, "Nf3", "g1f3"},
    {Start, "nf3", "g1f3"},
    {Start, "Ngf3", "g1f3"},
    {Start, "N1f3", "g1f3"},
    {Start, "N2f3", "-"},
    {Start, "Nhf3", "-"},
    {Start, "Ng1f3", "-"},  // reads as a knight move to g1
    {Start, "N", "-"},
    {Start, "Nf", "-"},
    {TwoRooks, "R1e2", "e1e2"},
    {TwoRooks, "R3e2", "e3e2"},
    {TwoRooks, "rf1", "e1f1"},
    // bb5 is a pawn capture from the b-file, Bb5 the bishop.
    {PawnOrBishop, "Bb5", "f1b5"},
    {PawnOrBishop, "bb5", "-"},
    {PawnOrBishop, "b5", "b4b5"},
    // A capture written with the pawn's file takes with a pawn only.
    {BishopBehind, "exd5", "-"},
    {BishopBehind, "ed", "-"},
    {BishopBehind, "Bxd5", "e4d5"},
    {AfterE4E5, "Qh5", "d1h5"},
    {AfterE4E5, "Qh5!", "-"},
    {AfterE4E5, "Qh5?", "-"},
    {AfterE4E5, "e4?!", "-"},
    // Captures by files, en passant included.
    {EnPassant, "exd6", "e5d6"},
    {EnPassant, "ed6", "e5d6"},
    {EnPassant, "ed", "e5d6"},
    {EnPassant, "exd", "e5d6"},
    {EnPassant, "e5d6", "e5d6"},
    {EnPassant, "ef", "-"},
    {EnPassant, "ee", "-"},
    {EnPassant, "ec", "-"},
    // Captures by piece kinds.
    {BishopBehind, "BxP", "e4d5"},
    {BishopBehind, "BP", "e4d5"},
    {BishopBehind, "BPP", "e4d5"},
    {BishopBehind, "BPPP", "-"},
    {BishopBehind, "BPd", "-"},
    {BishopBehind, "QP", "-"},
    // Texts that name nothing.
    {Start, "", "-"},
    {Start, "x", "-"},
    {Start, "+", "-"},
    {Start, "z9", "-"},
    {Start, "Go", "-"},
    {Start, "i1", "-"},
    {Start, "a9", "-"},
    {Start, "e0", "-"},
    {Start, "h", "-"},
};

TEST(ParseMoveText, EveryForm) {
  for (const ParseCase& c : Cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    EXPECT_EQ(Parse(c.text), c.found) << "\"" << c.text << "\" in " << c.fen;
  }
}

// Two knights and a king can take the bishop on d2.
const char* const TwoKnights = "4k3/8/8/8/8/5N2/3b4/1N2K3 w - - 0 1";

const char* const TwoKnightsBoard =
    "\n"
    "white  \n"
    ". . . . k . . . \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . . . . . \n"
    ". . . . . N . . \n"
    ". . . b . . . . \n"
    ". N . . K . . . \n"
    "\n";

TEST(ParseMoveText, AmbiguousTextIsReportedWithTheBoard) {
  ASSERT_EQ(SetPosition(TwoKnights), 0);
  std::string printed;
  EXPECT_EQ(Parse("Nxd2", &printed), "-");
  EXPECT_EQ(printed, std::string("Ambiguous move: Nxd2 Nd2\n") + TwoKnightsBoard);
  EXPECT_EQ(Parse("Nbxd2"), "b1d2");
  EXPECT_EQ(Parse("Nfd2+"), "f3d2");
  EXPECT_EQ(Parse("Kxd2"), "e1d2");
}

TEST(ParseMoveText, CaptureByKindsTriesEveryPairingAloud) {
  ASSERT_EQ(SetPosition(TwoKnights), 0);
  std::string printed;
  EXPECT_EQ(Parse("NxB", &printed), "-");
  EXPECT_EQ(printed, std::string("Trying b1d2: Y  Trying f3d2: Y  Ambiguous move: NxB NB\n") + TwoKnightsBoard);
  EXPECT_EQ(Parse("KxB", &printed), "e1d2");
  EXPECT_EQ(printed, "Trying e1d2: Y  ");
  // Knights on b1 and f3 against pawns on c4 and e5: only f3xe5 exists.
  ASSERT_EQ(SetPosition("4k3/8/8/4p3/2p5/5N2/8/1N2K3 w - - 0 1"), 0);
  EXPECT_EQ(Parse("NP", &printed), "f3e5");
  EXPECT_EQ(printed, "Trying b1c4: N  Trying b1e5: N  Trying f3c4: N  Trying f3e5: Y  ");
}

TEST(ParseMoveText, AmbiguousFileCapture) {
  ASSERT_EQ(SetPosition("4k3/8/3p4/4P3/3p4/4P3/8/4K3 w - - 0 1"), 0);
  std::string printed;
  EXPECT_EQ(Parse("exd", &printed), "-");
  EXPECT_EQ(printed.substr(0, printed.find('\n') + 1), "Ambiguous move: exd ed\n");
  EXPECT_EQ(Parse("exd4"), "e3d4");
  EXPECT_EQ(Parse("exd6"), "e5d6");
}

// The working buffer holds 135 characters and the terminator: blanks are
// dropped, so a padded text of that length is still a move, one character
// more is none.
TEST(ParseMoveText, TextsBeyondTheWorkingBufferAreNoMove) {
  SetStartPosition();
  EXPECT_EQ(Parse("e4" + std::string(133, ' ')), "e2e4");
  EXPECT_EQ(Parse("e4" + std::string(134, ' ')), "-");
  EXPECT_EQ(Parse(std::string(127, 'a')), "-");
  EXPECT_EQ(Parse(std::string(5000, 'N')), "-");
}

TEST(ParseMoveText, RegeneratesTheLegalListOfPlyOne) {
  ASSERT_EQ(SetPosition(TwoKnights), 0);
  PlyList[2] = PlyList[1];  // an empty list
  Parse("zz");
  EXPECT_EQ(MovesOfPly(1).size(), 7u);  // the captures on d2 and the king's steps
  EXPECT_EQ(PlyList[2], PlyList[1] + 7);
}

// Whatever bytes arrive, the parser leaves the position alone and names
// nothing but a legal move of it. The texts are random bytes, random
// strings of move characters, and the SAN or coordinates of a legal move
// with one character changed, inserted or deleted.
TEST(ParseMoveText, RandomBytesNameOnlyLegalMoves) {
  const std::string alphabet = "abcdefghBKNPQRknpqrxO0o-=+#12345678 \t!?";
  std::mt19937 random(5);
  auto anyByte = [&] { return static_cast<char>(1 + random() % 255); };
  auto moveChar = [&] { return random() % 4 ? alphabet[random() % alphabet.size()] : anyByte(); };
  int found = 0, trials = 0;
  testing::internal::CaptureStdout();  // trials and ambiguity reports
  ForEachRandomPosition(3, {Start, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"}, 20, 80, [&] {
    std::vector<Move> legal = FillLegalList();
    for (Move& m : legal) m &= ~CapturedMask;
    const Snapshot before = Snapshot::Take();
    for (int trial = 0; trial < 40; ++trial, ++trials) {
      std::string text;
      switch (trial % 4) {
        case 0:
          text.assign(random() % 140, ' ');
          for (char& c : text) c = anyByte();
          break;
        case 1:
          for (int n = random() % 7; n > 0; --n) text += moveChar();
          break;
        default: {
          const Move m = legal[random() % legal.size()];
          text = trial % 4 == 2 ? MoveToSan(m, 1) : MoveToCoord(m);
          const size_t at = random() % (text.size() + 1);
          switch (random() % 4) {
            case 0: if (at < text.size()) text[at] = moveChar(); break;
            case 1: text.insert(text.begin() + at, moveChar()); break;
            case 2: if (at < text.size()) text.erase(at, 1); break;
            default: break;  // unchanged
          }
        }
      }
      MoveEntry* entry = ParseMoveText(text.c_str());
      ASSERT_NO_FATAL_FAILURE(ExpectSame(Snapshot::Take(), before, text.c_str()));
      if (!entry) continue;
      ++found;
      ASSERT_NE(std::find(legal.begin(), legal.end(), entry->move & ~CapturedMask), legal.end()) << text;
    }
  });
  testing::internal::GetCapturedStdout();
  EXPECT_GT(trials, 20000);
  EXPECT_GT(found, trials / 5);
}

TEST(FindListedMove, MatchesOriginDestinationAndPromotionLetter) {
  ASSERT_EQ(SetPosition(Promotes), 0);
  FillLegalList();
  auto coord = [](MoveEntry* e) { return e ? std::string(MoveToCoord(e->move)) : std::string("-"); };
  const int e7 = Sq("e7"), e8 = Sq("e8");
  EXPECT_EQ(coord(FindListedMove(1, e7, e8, 'q')), "e7e8Q");
  EXPECT_EQ(coord(FindListedMove(1, e7, e8, 'R')), "e7e8R");
  EXPECT_EQ(coord(FindListedMove(1, e7, e8, 'n')), "e7e8N");
  EXPECT_EQ(coord(FindListedMove(1, e7, e8, ' ')), "-");
  EXPECT_EQ(coord(FindListedMove(1, Sq("e1"), Sq("d1"), ' ')), "e1d1");
  EXPECT_EQ(coord(FindListedMove(1, Sq("e1"), Sq("d1"), 'Q')), "-");
}

}  // namespace
