// Polyglot books: the format's keys and move words, opening and checking a
// .bin file, the query and its choices, and the export of book.dat. Every
// book here is written by the test itself into a fresh directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/engine_state.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board_fixture.h"
#include "book/book.h"
#include "book/polyglot_book.h"
#include "book/polyglot_export.h"
#include "book/polyglot_key.h"
#include "frontend/commands.h"
#include "notation/san.h"
#include "search/iterate.h"
#include "fresh_directory.h"

namespace {

constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The legal move of the current position with coordinate text `coord`
// (promotion letters in upper case, as MoveToCoord writes them at the prompt).
Move LegalMove(const std::string& coord) {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
  for (Move m : MovesOfPly(1))
    if (MoveToCoord(m) == coord) return m;
  ADD_FAILURE() << "no legal move " << coord;
  return 0;
}

// Plays the moves, given in coordinates, on the board as game moves.
void Play(std::initializer_list<const char*> coords) {
  for (const char* c : coords) {
    Move m = LegalMove(c);
    PlayMove(Board.sideToMove, &m);
  }
}

// The legal list of ply 1 that DecodePolyglotMove reads.
void ListLegalMoves() {
  PlyList[2] = PlyList[1];
  GenerateMoves(1);
  RemoveIllegalMoves(1);
}

std::string EntryBytes(const PolyglotEntry& e) {
  unsigned char bytes[PolyglotEntrySize];
  EncodePolyglotEntry(e, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void WriteFile(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

void WriteBin(const char* name, const std::vector<PolyglotEntry>& entries) {
  std::string bytes;
  for (const PolyglotEntry& e : entries) bytes += EntryBytes(e);
  WriteFile(name, bytes);
}

std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<PolyglotEntry> ReadBin(const char* name) {
  const std::string bytes = ReadFile(name);
  std::vector<PolyglotEntry> entries;
  for (std::size_t i = 0; i + PolyglotEntrySize <= bytes.size(); i += PolyglotEntrySize)
    entries.push_back(DecodePolyglotEntry(reinterpret_cast<const unsigned char*>(bytes.data() + i)));
  return entries;
}

// The move word of `coord` in the current position, for writing fixtures.
std::uint16_t Word(const char* coord) { return EncodePolyglotMove(LegalMove(coord)); }

struct Output {
  std::string out, err;
  int result;
};

template <typename Action>
Output Captured(Action action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int result = action();
  std::string out = testing::internal::GetCapturedStdout();
  return {out, testing::internal::GetCapturedStderr(), result};
}

// Each test runs in a fresh directory with neither book open and the start
// position on the board.
class Polyglot : public testing::Test {
 protected:
  void SetUp() override {
    directory_.Enter("tarvok_polyglot");
    savedFlags_ = ModeFlags.load();
    ModeFlags.store(0);
    UnloadBook();
    ClosePolyglotBook();
    BookChoice = PreferredBookMove;
    BookBreadth = 3;
    RootMove = 0;
    SetStartPosition();
  }

  void TearDown() override {
    ClosePolyglotBook();
    UnloadBook();
    directory_.Leave();
    ModeFlags.store(savedFlags_);
  }

  FreshDirectory directory_;
  std::uint32_t savedFlags_ = 0;
};

// The start position's book: d4 and e4 tied at the top (d4 first in the
// file), then Nf3, then c4 and b3 tied at the bottom (c4 first), and one
// entry that is no legal move here (e2e5).
std::vector<PolyglotEntry> StartBook() {
  const Key64 k = PolyglotKey();
  return {{k, Word("d2d4"), 40, 0}, {k, Word("e2e4"), 40, 0}, {k, 0x0324 /* e2e5 */, 90, 0},
          {k, Word("g1f3"), 20, 0}, {k, Word("c2c4"), 5, 0},  {k, Word("b2b3"), 5, 0}};
}

}  // namespace

// The keys the format's description publishes, and keys of positions with
// castling rights lost, with en passant possible and impossible: after 1. e4
// no black pawn can take on e3, so the en-passant file does not count; after
// 2...f5 the pawn on e5 can take on f6, so it does; after 3. c4 the pawn on
// b4 can take on c3.
TEST(PolyglotKeyTest, PublishedKeys) {
  struct Case {
    std::vector<const char*> moves;
    Key64 key;
  } cases[] = {
      {{}, 0x463b96181691fc9cull},
      {{"e2e4"}, 0x823c9b50fd114196ull},
      {{"e2e4", "d7d5"}, 0x0756b94461c50fb0ull},
      {{"e2e4", "d7d5", "e4e5"}, 0x662fafb965db29d4ull},
      {{"e2e4", "d7d5", "e4e5", "f7f5"}, 0x22a48b5a8e47ff78ull},
      {{"e2e4", "d7d5", "e4e5", "f7f5", "e1e2"}, 0x652a607ca3f242c1ull},
      {{"e2e4", "d7d5", "e4e5", "f7f5", "e1e2", "e8f7"}, 0x00fdd303c946bdd9ull},
      {{"a2a4", "b7b5", "h2h4", "b5b4", "c2c4"}, 0x3c8123ea7b067637ull},
      {{"a2a4", "b7b5", "h2h4", "b5b4", "c2c4", "b4c3", "a1a3"}, 0x5c3f9b829b279560ull},
  };
  for (const Case& c : cases) {
    SetStartPosition();
    for (const char* m : c.moves) Play({m});
    EXPECT_EQ(PolyglotKey(), c.key) << c.moves.size() << " moves";
  }
}

// The same positions set up from FEN, where the en-passant square is given
// whether or not a capture is possible, and a position after promotions.
TEST(PolyglotKeyTest, KeysFromFen) {
  struct Case {
    const char* fen;
    Key64 key;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823c9b50fd114196ull},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 0x823c9b50fd114196ull},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22a48b5a8e47ff78ull},
      {"rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00fdd303c946bdd9ull},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    EXPECT_EQ(PolyglotKey(), c.key) << c.fen;
  }
  // Without the capture the en-passant square changes nothing; with it, it does.
  SetPosition("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3");
  EXPECT_NE(PolyglotKey(), 0x22a48b5a8e47ff78ull);
  // A queen and a knight on the back ranks that came from promotions count
  // as the pieces they are.
  SetPosition("7Q/8/k7/8/8/8/8/n3K3 w - - 0 1");
  const Key64 promoted = PolyglotKey();
  EXPECT_EQ(promoted, PolyglotRandom[64 * PolyglotPieceIndex(White, Queen) + 63] ^
                          PolyglotRandom[64 * PolyglotPieceIndex(Black, Knight) + 0] ^
                          PolyglotRandom[64 * PolyglotPieceIndex(White, King) + 4] ^
                          PolyglotRandom[64 * PolyglotPieceIndex(Black, King) + 40] ^
                          PolyglotRandom[PolyglotTurnOffset]);
}

// Move words both ways: castling as the king taking its own rook, the four
// promotion pieces, en passant as a plain pawn move.
TEST(PolyglotMoveTest, EncodedMovesBothWays) {
  struct Case {
    const char* fen;
    const char* coord;
    std::uint16_t word;
  } cases[] = {
      {StartFen, "e2e4", 0x031c},
      {StartFen, "g1f3", 0x0195},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", 0x0107},  // e1h1
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", 0x0100},  // e1a1
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", 0x0f3f},  // e8h8
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", 0x0f38},  // e8a8
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1", 0x0105},  // a king step stays one
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8N", 0x1c38},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8B", 0x2c38},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8R", 0x3c38},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8Q", 0x4c38},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8Q", 0x4c39},
      {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", "g2h1N", 0x1387},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "e5f6", 0x092d},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    const Move move = LegalMove(c.coord);
    EXPECT_EQ(EncodePolyglotMove(move), c.word) << c.coord;
    ListLegalMoves();
    EXPECT_EQ(DecodePolyglotMove(c.word), move) << c.coord;
  }
}

// Words that name no legal move decode to 0; the two-square king move some
// writers use for castling is understood.
TEST(PolyglotMoveTest, WordsWithoutLegalMove) {
  SetPosition(StartFen);
  ListLegalMoves();
  EXPECT_EQ(DecodePolyglotMove(0x0324), 0);  // e2e5
  EXPECT_EQ(DecodePolyglotMove(0x0107), 0);  // e1h1 with pieces between
  EXPECT_EQ(DecodePolyglotMove(0x7324), 0);  // promotion number 7 is no piece
  EXPECT_EQ(DecodePolyglotMove(0x431c), 0);  // e2e4 "promoting"
  SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ListLegalMoves();
  EXPECT_EQ(DecodePolyglotMove(0x0106), LegalMove("e1g1"));  // e1g1
  ListLegalMoves();
  SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1");  // the king-side right is gone
  ListLegalMoves();
  EXPECT_EQ(DecodePolyglotMove(0x0107), 0);
}

TEST(PolyglotEntryTest, SixteenBigEndianBytes) {
  const PolyglotEntry e{0x0102030405060708ull, 0x090a, 0x0b0c, 0x0d0e0f10};
  std::string expected;
  for (int i = 1; i <= 16; ++i) expected.push_back(static_cast<char>(i));
  EXPECT_EQ(EntryBytes(e), expected);
  const PolyglotEntry back = DecodePolyglotEntry(reinterpret_cast<const unsigned char*>(expected.data()));
  EXPECT_EQ(back.key, e.key);
  EXPECT_EQ(back.move, e.move);
  EXPECT_EQ(back.weight, e.weight);
  EXPECT_EQ(back.learn, e.learn);
}

// The binary search finds every run of equal keys, the first and the last
// of the file among them, and nothing for keys between or beyond.
TEST_F(Polyglot, BinarySearchFindsEveryRun) {
  std::vector<PolyglotEntry> entries;
  for (Key64 k = 1; k <= 997; k += 3)
    for (int m = 0; m < static_cast<int>(k % 4); ++m) entries.push_back({k * 1000, std::uint16_t(m), 1, 0});
  WriteBin("runs.bin", entries);
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("runs.bin"); }).result, PolyglotOpened);
  PolyglotEntry found[8];
  for (Key64 k = 0; k <= 1000; ++k) {
    const int expected = k % 3 == 1 ? static_cast<int>(k % 4) : 0;
    ASSERT_EQ(FindPolyglotEntries(k * 1000, found, 8), expected) << k;
    for (int m = 0; m < expected; ++m) EXPECT_EQ(found[m].move, m);
    EXPECT_EQ(FindPolyglotEntries(k * 1000 + 1, found, 8), 0);
  }
  EXPECT_EQ(FindPolyglotEntries(~Key64{0}, found, 8), 0);
}

// Every kind of unusable file gets one message and leaves the book that
// was in use, here another Polyglot book.
TEST_F(Polyglot, BadFilesAreRefusedAndTheBookStays) {
  WriteBin("good.bin", StartBook());
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("good.bin"); }).result, PolyglotOpened);
  const PolyglotEntry a{5, 1, 1, 0}, b{3, 1, 1, 0};
  const std::string whole = EntryBytes(a) + EntryBytes(a);
  WriteFile("empty.bin", "");
  WriteFile("odd.bin", std::string(17, 'x'));
  WriteFile("truncated.bin", whole.substr(0, whole.size() - 5));
  WriteFile("unsorted.bin", EntryBytes(b) + EntryBytes(a) + EntryBytes(b));
  std::filesystem::create_directory("dir.bin");
  struct Case {
    const char* file;
    int result;
    const char* message;
  } cases[] = {
      {"empty.bin", PolyglotEmpty, "Cannot use book empty.bin: the file is empty\n"},
      {"odd.bin", PolyglotOddSize,
       "Cannot use book odd.bin: 17 bytes are no whole number of 16-byte entries (cut short?)\n"},
      {"truncated.bin", PolyglotOddSize,
       "Cannot use book truncated.bin: 27 bytes are no whole number of 16-byte entries (cut short?)\n"},
      {"unsorted.bin", PolyglotUnsorted,
       "Cannot use book unsorted.bin: its keys are not in ascending order (entry 3)\n"},
      {"dir.bin", PolyglotIsDirectory, "Cannot use book dir.bin: it is a directory\n"},
      {"missing.bin", PolyglotCannotOpen, "Cannot open book missing.bin: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Output o = Captured([&] { return OpenPolyglotBook(c.file); });
    EXPECT_EQ(o.result, c.result) << c.file;
    EXPECT_EQ(o.err, c.message);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(PolyglotPath, "good.bin");
    EXPECT_EQ(PolyglotEntryCount, 6);
  }
  BookChoice = BestBookMove;
  EXPECT_EQ(Captured([] { return ConsultBook(0); }).result, BookOk);
  EXPECT_EQ(MoveToCoord(RootMove), std::string("d2d4"));
}

// The same through the command, which answers on standard output.
TEST_F(Polyglot, BookPolyglotCommandAnswers) {
  WriteBin("good.bin", StartBook());
  WriteFile("empty.bin", "");
  Output o = Captured([] { BookCommand("polyglot", "good.bin"); return 0; });
  EXPECT_EQ(o.out, "book now good.bin, 6 entries.\n");
  o = Captured([] { BookCommand("polyglot", "empty.bin"); return 0; });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "Cannot use book empty.bin: the file is empty\n");
  EXPECT_EQ(PolyglotPath, "good.bin");
  o = Captured([] { BookCommand("polyglot", ""); return 0; });
  EXPECT_EQ(o.out, "The syntax to use a Polyglot book is:\n\n\tbook polyglot file.bin\n\tbook polyglot off\n");
  o = Captured([] { BookCommand("polyglot", "off"); return 0; });
  EXPECT_EQ(o.out, "book now book.dat.\n");
  EXPECT_FALSE(PolyglotBookActive());
  // A protocol's book-file setting: a path, then empty for book.dat.
  EXPECT_EQ(SelectBookFile("good.bin"), PolyglotOpened);
  EXPECT_EQ(PolyglotPath, "good.bin");
  EXPECT_EQ(Captured([] { return SelectBookFile("empty.bin"); }).result, PolyglotEmpty);
  EXPECT_EQ(PolyglotPath, "good.bin");
  EXPECT_EQ(SelectBookFile(""), PolyglotOpened);
  EXPECT_FALSE(PolyglotBookActive());
}

// The listing: SAN, weight and share, best first, the illegal entry left out.
TEST_F(Polyglot, ListingBestFirstWithShares) {
  WriteBin("start.bin", StartBook());
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("start.bin"); }).result, PolyglotOpened);
  BookChoice = NoBook;
  const Output o = Captured([] { return ConsultBook(1); });
  EXPECT_EQ(o.result, BookOk);
  EXPECT_EQ(o.out,
            " Polyglot book start.bin: 6 entries.\n"
            " In this position, there are 5 book moves:\n"
            " d4      weight    40  36.4%\n"
            " e4      weight    40  36.4%\n"
            " Nf3     weight    20  18.2%\n"
            " c4      weight     5   4.5%\n"
            " b3      weight     5   4.5%\n"
            "\n");
  // A position the book does not know.
  Play({"a2a3"});
  EXPECT_EQ(Captured([] { return ConsultBook(1); }).out,
            " Polyglot book start.bin: 6 entries.\n In this position, there is no book move.\n\n");
  EXPECT_EQ(Captured([] { return ConsultBook(1); }).result, BookNoMove);
}

// best: the highest weight, the first in the file among equals; worst: the
// lowest, again the first among equals; random and prefer by weight, a
// weight 0 never in prefer; random with only weights 0 still plays.
TEST_F(Polyglot, ChoicesByWeight) {
  std::vector<PolyglotEntry> book = StartBook();
  const Key64 k = PolyglotKey();
  book.push_back({k, Word("a2a3"), 0, 0});  // listed, never to be played by weight
  WriteBin("start.bin", book);
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("start.bin"); }).result, PolyglotOpened);
  ModeFlags.store(EngineMode);  // the choice without the listing
  BookChoice = BestBookMove;
  ASSERT_EQ(ConsultBook(0), BookOk);
  EXPECT_EQ(MoveToCoord(RootMove), std::string("d2d4"));
  BookChoice = WorstBookMove;
  ASSERT_EQ(ConsultBook(0), BookOk);
  EXPECT_EQ(MoveToCoord(RootMove), std::string("a2a3"));

  for (int mode : {PreferredBookMove, AnyBookMove}) {
    BookChoice = mode;
    std::srand(7);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 2200; ++i) {
      ASSERT_EQ(ConsultBook(0), BookOk);
      ++drawn[MoveToCoord(RootMove)];
    }
    EXPECT_EQ(drawn.count("a2a3"), 0u) << mode;
    EXPECT_EQ(drawn.count("e2e5"), 0u);
    // Weights 40, 40, 20, 5, 5 of 110: about 800, 800, 400, 100, 100.
    EXPECT_NEAR(drawn["d2d4"], 800, 120) << mode;
    EXPECT_NEAR(drawn["e2e4"], 800, 120);
    EXPECT_NEAR(drawn["g1f3"], 400, 90);
    EXPECT_NEAR(drawn["c2c4"], 100, 50);
    EXPECT_NEAR(drawn["b2b3"], 100, 50);
  }

  WriteBin("zero.bin", {{k, Word("a2a3"), 0, 0}, {k, Word("h2h3"), 0, 0}});
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("zero.bin"); }).result, PolyglotOpened);
  BookChoice = PreferredBookMove;
  EXPECT_EQ(ConsultBook(0), BookNoMove);
  BookChoice = AnyBookMove;
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(ConsultBook(0), BookOk);
    seen.insert(MoveToCoord(RootMove));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a2a3", "h2h3"}));
}

// A book whose entries for a position are all illegal has no move for it.
TEST_F(Polyglot, OnlyIllegalEntriesGiveNoMove) {
  const Key64 k = PolyglotKey();
  WriteBin("bad.bin", {{k, 0x0324, 10, 0}, {k, 0x0107, 10, 0}});
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("bad.bin"); }).result, PolyglotOpened);
  BookChoice = BestBookMove;
  RootMove = 0;
  EXPECT_EQ(Captured([] { return ConsultBook(0); }).result, BookNoMove);
  EXPECT_EQ(RootMove, 0);
}

TEST(PolyglotExportWeightTest, ScaledIntoSixteenBits) {
  EXPECT_EQ(RawExportWeight(3, 2), 8);
  struct Case {
    long raw, largest;
    unsigned weight;
  } cases[] = {
      {8, 100, 8},           // small books keep their counts
      {65535, 65535, 65535},
      {131070, 131070, 65535},  // the largest becomes 65535
      {65535, 131070, 32767},
      {1, 196605, 1},        // a played move keeps a weight
      {0, 196605, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleExportWeight(c.raw, c.largest), c.weight) << c.raw;
}

// book.dat to .bin: every book move reachable from the start, keyed by the
// position it is played from, weighted 2 x wins + draws of the mover; a move
// that never scored is left out, but the walk goes on through it; a
// position reached by two move orders gives its moves once; the game on the
// board stays as it was.
TEST_F(Polyglot, ExportWalksTheBookFromTheStart) {
  using Path = std::vector<const char*>;
  const auto playPath = [](const Path& path) {
    SetStartPosition();
    for (const char* m : path) Play({m});
  };
  struct Record {
    Path path;
    int wins, losses, draws;
  } records[] = {
      {{"e2e4"}, 3, 1, 2},
      {{"e2e4", "e7e5"}, 1, 3, 2},
      {{"d2d4"}, 1, 0, 0},
      {{"d2d4", "d7d5"}, 0, 1, 0},  // lost every time
      {{"d2d4", "d7d5", "c2c4"}, 2, 0, 1},
      {{"g1f3"}, 1, 0, 0},
      {{"g1f3", "g8f6"}, 0, 0, 1},
      {{"d2d3"}, 1, 0, 0},
      {{"d2d3", "g8f6"}, 0, 0, 1},
      {{"g1f3", "g8f6", "d2d3"}, 1, 0, 0},  // also 1. d3 Nf6 2. Nf3
      {{"g1f3", "g8f6", "d2d3", "g7g6"}, 1, 0, 0},
  };
  std::string bytes = {0x42, 0x23, 0x08, 0x15, 0x03, 0, 0, 0, static_cast<char>(std::size(records))};
  for (const Record& r : records) {
    playPath(r.path);
    for (int c : {r.wins, r.losses, r.draws}) bytes += {static_cast<char>(c >> 8), static_cast<char>(c & 255)};
    for (int shift = 56; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(PositionKey >> shift & 255));
  }
  WriteFile("book.dat", bytes);

  playPath({"b1c3", "b8c6"});
  const Key64 gameKey = PositionKey;
  const int gameTop = HistoryTop;
  const Output o = Captured([] { return ExportPolyglotBook("out.bin"); });
  EXPECT_EQ(o.result, BookOk);
  EXPECT_NE(o.out.find("Exported 11 book moves of 8 positions to out.bin.\n"), std::string::npos) << o.out;
  EXPECT_EQ(PositionKey, gameKey);
  EXPECT_EQ(HistoryTop, gameTop);

  struct Expected {
    Path path;
    const char* move;
    int weight;
  } expected[] = {
      {{}, "e2e4", 8},
      {{}, "d2d4", 2},
      {{}, "g1f3", 2},
      {{}, "d2d3", 2},
      {{"e2e4"}, "e7e5", 4},
      {{"d2d4", "d7d5"}, "c2c4", 5},
      {{"g1f3"}, "g8f6", 1},
      {{"g1f3", "g8f6"}, "d2d3", 2},
      {{"d2d3"}, "g8f6", 1},
      {{"d2d3", "g8f6"}, "g1f3", 2},
      {{"g1f3", "g8f6", "d2d3"}, "g7g6", 2},
  };
  std::map<std::pair<Key64, std::uint16_t>, int> wanted, written;
  for (const Expected& e : expected) {
    playPath(e.path);
    wanted[{PolyglotKey(), Word(e.move)}] = e.weight;
  }
  const std::vector<PolyglotEntry> entries = ReadBin("out.bin");
  EXPECT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].key, entries[i].key);
  for (const PolyglotEntry& e : entries) written[{e.key, e.move}] = e.weight;
  EXPECT_EQ(written, wanted);

  // Read back, the exported book plays the heaviest move.
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("out.bin"); }).result, PolyglotOpened);
  BookChoice = BestBookMove;
  SetStartPosition();
  ASSERT_EQ(Captured([] { return ConsultBook(0); }).result, BookOk);
  EXPECT_EQ(MoveToCoord(RootMove), std::string("e2e4"));
}

// A book of random move words for the starting position (a damaged file, or
// another position's entries under the same key) makes the engine play only
// legal moves, in every mode, and lists only those.
TEST_F(Polyglot, RandomMoveWordsNeverGiveAnIllegalMove) {
  const Key64 k = PolyglotKey();
  ListLegalMoves();
  const std::vector<Move> legal = MovesOfPly(1);
  std::srand(11);
  std::vector<PolyglotEntry> book;
  for (int i = 0; i < 200; ++i)
    book.push_back(
        {k, static_cast<std::uint16_t>(std::rand() & 0xffff), static_cast<std::uint16_t>(std::rand() % 50), 0});
  book.push_back({k, Word("g2g3"), 1, 0});  // at least one legal move
  WriteBin("noise.bin", book);
  ASSERT_EQ(Captured([] { return OpenPolyglotBook("noise.bin"); }).result, PolyglotOpened);
  for (int mode : {BestBookMove, WorstBookMove, AnyBookMove, PreferredBookMove}) {
    BookChoice = mode;
    for (int i = 0; i < 20; ++i) {
      RootMove = 0;
      const Output o = Captured([] { return ConsultBook(0); });
      if (o.result != BookOk) continue;
      EXPECT_NE(std::find(legal.begin(), legal.end(), RootMove), legal.end()) << MoveToCoord(RootMove);
    }
  }
}
